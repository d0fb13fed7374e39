// The backend in use, the silent default that stands in until one is installed, and the names of the kinds of wait.
#include "platform/backend.h"

#include "base/exit.h"

namespace platform {
namespace {

// No window, no keys, no sound: a wait for a key has nothing to wait for,
// so it ends the run as a key script that ran out does.
class SilentBackend final : public Backend {
public:
    void present(Screen&) override {}
    void delay(int ms, Screen&) override {
        if (ms > 0) clock_ms_ += ms;
    }
    int get_key(Screen&) override { base::leave_program(3); }
    void play_wav(const std::filesystem::path&, Screen&) override {}
    std::int64_t now_ms() const override { return clock_ms_; }

private:
    std::int64_t clock_ms_ = 0;
};

SilentBackend silent_backend;
Backend* current_backend = &silent_backend;

}  // namespace

std::string_view accepts_name(Accepts accepts) {
    switch (accepts) {
    case Accepts::any: return "any";
    case Accepts::answer: return "answer";
    case Accepts::digits: return "digits";
    case Accepts::yes_no: return "yes-no";
    }
    return "any";
}

Backend& backend() { return *current_backend; }

// A null backend puts the silent one back, so a test can undo its own.
void install_backend(Backend* backend) { current_backend = backend ? backend : &silent_backend; }

void record(std::string_view event) { current_backend->record(event); }

std::int64_t clock_ms() { return current_backend->now_ms(); }

void report_answer(const QuizAnswer& answer) { current_backend->quiz_answered(answer); }

void report_results(int right, int asked) { current_backend->quiz_results(right, asked); }

}  // namespace platform
