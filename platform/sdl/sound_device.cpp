// The window's sound device (sound_device.h).
#include "platform/sdl/sound_device.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::sdl {
namespace {

// A device buffer of about 2 ms: the device never holds more than that beyond
// what the callback has accounted for.
Uint16 buffer_frames_for(int rate) {
    const auto frames = std::bit_ceil(static_cast<unsigned>(std::max(rate, 1)) / 500u);
    return static_cast<Uint16>(std::clamp(frames, 32u, 4096u));
}

SoundDevice::Clock::duration frames_duration(std::int64_t frames, int rate) {
    return std::chrono::duration_cast<SoundDevice::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / std::max(rate, 1)));
}

}  // namespace

bool SoundDevice::open_for(const SDL_AudioSpec& format) {
    SDL_AudioSpec wanted{};
    wanted.freq = format.freq;
    wanted.format = format.format;
    wanted.channels = format.channels;
    wanted.samples = buffer_frames_for(format.freq);
    wanted.callback = &SoundDevice::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts for the hardware, and our samples keep their format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format_, 0);
    frame_bytes_ = std::max(1, SDL_AUDIO_BITSIZE(format_.format) / 8 * format_.channels);
    return device_ != 0;
}

bool SoundDevice::play(const SDL_AudioSpec& format, const Uint8* samples, std::size_t bytes) {
    if (!device_ && !open_for(format)) return false;
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, format_.format,
                                         format_.channels, format_.freq);
    if (needed < 0 || bytes > static_cast<std::size_t>(INT32_MAX / std::max(convert.len_mult, 1))) return false;
    if (needed == 0) {
        queue(samples, bytes);
        return true;
    }
    std::vector<Uint8> converted(bytes * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(converted.data(), samples, bytes);
    convert.buf = converted.data();
    convert.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&convert) != 0) return false;
    queue(converted.data(), static_cast<std::size_t>(convert.len_cvt));
    return true;
}

void SoundDevice::queue(const Uint8* samples, std::size_t bytes) {
    if (bytes == 0) return;
    SDL_LockAudioDevice(device_);
    queued_.insert(queued_.end(), samples, samples + bytes);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SoundDevice::stop() {
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    queued_.clear();
    taken_ = 0;
    running_ = false;
    played_by_ = Clock::now();
    SDL_UnlockAudioDevice(device_);
}

void SoundDevice::pause() {
    if (device_) SDL_PauseAudioDevice(device_, 1);
}

bool SoundDevice::idle_for(Clock::duration quiet) const {
    if (!device_) return true;
    SDL_LockAudioDevice(device_);
    const bool all_taken = taken_ == queued_.size();
    const auto played_by = played_by_;
    SDL_UnlockAudioDevice(device_);
    return all_taken && Clock::now() >= played_by + quiet;
}

SoundDevice::Clock::time_point SoundDevice::played_by() const {
    if (!device_) return Clock::now();
    SDL_LockAudioDevice(device_);
    const auto played_by = played_by_;
    SDL_UnlockAudioDevice(device_);
    return played_by;
}

void SoundDevice::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    queued_.clear();
    queued_.shrink_to_fit();
    taken_ = 0;
    running_ = false;
}

// On SDL's audio thread, with the device locked.
void SDLCALL SoundDevice::fill(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<SoundDevice*>(self);
    const std::size_t wanted = static_cast<std::size_t>(std::max(length, 0));
    const std::size_t given = std::min(wanted, device.queued_.size() - device.taken_);
    if (given > 0) {
        std::memcpy(stream, device.queued_.data() + device.taken_, given);
        device.taken_ += given;
        const auto now = Clock::now();
        if (!device.running_) {
            device.running_ = true;
            device.run_start_ = now;
            device.run_frames_ = 0;
        }
        const std::int64_t frames = static_cast<std::int64_t>(given) / device.frame_bytes_;
        device.run_frames_ += frames;
        // Played when this buffer is, and never sooner than the run's length
        // after it began: a device that takes buffers faster than it plays
        // them has not played them yet.
        device.played_by_ = std::max(now + frames_duration(frames, device.format_.freq),
                                     device.run_start_ + frames_duration(device.run_frames_, device.format_.freq));
        if (device.taken_ == device.queued_.size()) {
            // Keeps the capacity: no allocation on the audio thread.
            device.queued_.clear();
            device.taken_ = 0;
        }
    }
    std::memset(stream + given, device.format_.silence, wanted - given);
    if (given == 0 && device.running_) {
        // The device has asked for more than it was given: all of it has gone.
        device.running_ = false;
        if (device.idle_event_) {
            SDL_Event idle{};
            idle.type = device.idle_event_;
            SDL_PushEvent(&idle);
        }
    }
}

}  // namespace platform::sdl
