// Speech for the window: espeak-ng turns a screen's words into samples on a thread of its own.
//
// The lesson never waits for it: say() and stop() return at once, and the
// samples go to a sink that the window backend plays through its audio
// device. Kept apart from SDL: only samples leave this file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/result.h"

namespace platform::sdl {

class Speaker {
public:
    // Gets each piece of an utterance's samples, 16-bit mono at sample_rate(),
    // with the utterance's number; called on the speaker's thread.
    using Sink = std::function<void(const std::int16_t* samples, std::size_t count, std::uint64_t utterance)>;

    // A speaker that gives its samples to `sink`; the reason when espeak-ng or
    // its voices cannot be had.
    static base::Result<std::unique_ptr<Speaker>> open(Sink sink);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    int sample_rate() const { return sample_rate_; }
    // Starts saying `text` in `language` (a BCP 47 tag, "en"), stopping what
    // was still being said. Returns the utterance's number.
    std::uint64_t say(std::string_view text, std::string_view language);
    // Stops what is being said; what it still gives the sink is stale.
    void stop();
    // The number of the utterance that is wanted now; samples of any other are stale.
    std::uint64_t current() const;

private:
    Speaker(Sink sink, int sample_rate);
    void run();
    static int on_samples(short* samples, int count, void* events);

    Sink sink_;
    const int sample_rate_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t wanted_ = 0;  // the utterance wanted now
    struct Utterance {
        std::string text;
        std::string language;
        std::uint64_t number;
    };
    std::optional<Utterance> pending_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace platform::sdl
