// The window's sound device: one SDL audio device fed from a queue of our own, so the window knows when the
// last sample it gave has been played, and can let the device rest when nothing plays.
//
// SDL's own queue says only when its last samples went into the device's
// buffer, which is a whole buffer before they are heard. Here the device's
// callback takes the samples itself and notes when what it took will have
// been played; the buffer is a few milliseconds long.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

class SoundDevice {
public:
    using Clock = std::chrono::steady_clock;

    // `idle_event` is pushed (an SDL user event type) when the device has
    // played everything it was given; 0 pushes nothing.
    explicit SoundDevice(Uint32 idle_event = 0) : idle_event_(idle_event) {}
    ~SoundDevice() { close(); }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool is_open() const { return device_ != 0; }
    Uint32 idle_event() const { return idle_event_; }
    // Plays `bytes` of samples of `format` (rate, sample format, channels)
    // after what the device still has. A closed device is opened for that
    // format; an open one keeps its own and the samples are converted, as
    // opening another would wait for the old one's buffers. False when no
    // device can be had or the samples cannot be converted.
    bool play(const SDL_AudioSpec& format, const Uint8* samples, std::size_t bytes);
    // Drops what has not been played yet and pauses the device.
    void stop();
    // Pauses the device; what it still has waits.
    void pause();
    // Everything given has been played.
    bool finished() const { return idle_for(Clock::duration::zero()); }
    // Everything given has been played, at least `quiet` ago.
    bool idle_for(Clock::duration quiet) const;
    // When the samples the device has taken so far will have been played.
    Clock::time_point played_by() const;
    // Closes the device: it takes no CPU and writes nothing until it is opened again.
    void close();

private:
    bool open_for(const SDL_AudioSpec& format);
    void queue(const Uint8* samples, std::size_t bytes);
    static void SDLCALL fill(void* self, Uint8* stream, int length);

    const Uint32 idle_event_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
    int frame_bytes_ = 1;
    // Shared with the callback, under the device's lock.
    std::vector<Uint8> queued_;
    std::size_t taken_ = 0;          // bytes of queued_ the device has taken
    bool running_ = false;           // a run of samples is being played
    Clock::time_point run_start_{};  // when the run's first samples were taken
    std::int64_t run_frames_ = 0;    // the frames taken since then
    Clock::time_point played_by_{};
};

}  // namespace platform::sdl
