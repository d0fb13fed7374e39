// Speech for the window through espeak-ng, linked as a library (no program is run): one thread synthesises, the sink plays.
#include "platform/sdl/speech.h"

#include <espeak-ng/speak_lib.h>

namespace platform::sdl {
namespace {

// espeak-ng keeps one synthesiser for the process; its callback finds the
// speaker through this.
Speaker* the_speaker = nullptr;

// The synthesiser is started once and lives as long as the process:
// espeak-ng 1.51's espeak_Terminate can wait for ever on a thread of its own.
// Its sample rate, or 0 when it cannot start.
int start_synthesiser() {
    static const int rate = [] {
        // Samples come back in pieces of about 100 ms, so a stop is heard at once.
        const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        return started > 0 ? started : 0;
    }();
    return rate;
}

// The voice for a language tag: espeak-ng names its voices by language ("en", "fr").
std::string voice_for(std::string_view language) {
    const auto dash = language.find('-');
    return std::string(language.substr(0, dash));
}

}  // namespace

base::Result<std::unique_ptr<Speaker>> Speaker::open(Sink sink) {
    if (the_speaker) return base::Failure{"speech is already open"};
    const int rate = start_synthesiser();
    if (rate <= 0) return base::Failure{"espeak-ng cannot start (are its voices, espeak-ng-data, installed?)"};
    return std::unique_ptr<Speaker>(new Speaker(std::move(sink), rate));
}

Speaker::Speaker(Sink sink, int sample_rate) : sink_(std::move(sink)), sample_rate_(sample_rate) {
    the_speaker = this;
    espeak_SetSynthCallback(
        [](short* samples, int count, espeak_EVENT* events) { return Speaker::on_samples(samples, count, events); });
    thread_ = std::thread([this] { run(); });
}

Speaker::~Speaker() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        ++wanted_;
    }
    wake_.notify_one();
    thread_.join();
    the_speaker = nullptr;
}

std::uint64_t Speaker::say(std::string_view text, std::string_view language) {
    std::uint64_t number;
    {
        std::lock_guard lock(mutex_);
        number = ++wanted_;
        pending_ = Utterance{std::string(text), std::string(language), number};
    }
    wake_.notify_one();
    return number;
}

void Speaker::stop() {
    std::lock_guard lock(mutex_);
    ++wanted_;
    pending_.reset();
}

std::uint64_t Speaker::current() const {
    std::lock_guard lock(mutex_);
    return wanted_;
}

void Speaker::run() {
    std::string voice;
    for (;;) {
        Utterance next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || pending_; });
            if (closing_) return;
            next = std::move(*pending_);
            pending_.reset();
        }
        const std::string wanted_voice = voice_for(next.language);
        if (wanted_voice != voice) {
            // An unknown language keeps the voice it had.
            if (espeak_SetVoiceByName(wanted_voice.c_str()) == EE_OK)
                voice = wanted_voice;
            else if (voice.empty() && espeak_SetVoiceByName("en") == EE_OK)
                voice = "en";
        }
        // The utterance's number rides along as user data, so the callback
        // can tell a stale one and stop it.
        auto number = next.number;
        espeak_Synth(next.text.c_str(), next.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &number);
    }
}

int Speaker::on_samples(short* samples, int count, void* events) {
    Speaker* speaker = the_speaker;
    const auto* event = static_cast<const espeak_EVENT*>(events);
    if (!speaker || !event || !event->user_data) return 1;
    const auto number = *static_cast<const std::uint64_t*>(event->user_data);
    // 1 tells espeak-ng to stop: the learner has moved on.
    if (number != speaker->current()) return 1;
    if (samples && count > 0)
        speaker->sink_(reinterpret_cast<const std::int16_t*>(samples), static_cast<std::size_t>(count), number);
    return 0;
}

}  // namespace platform::sdl
