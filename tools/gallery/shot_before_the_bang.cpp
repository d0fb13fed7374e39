// lavorel-gallery-shot: the README's screens that fall between key waits: a scene as its bang is heard, or mid-animation.
//
//   lavorel-gallery-shot SCENE OUT.png      (show_hunting or show_death)
//   lavorel-gallery-shot SCENE OUT.png N    the screen as the scene's N-th delay begins
//
// The scene runs headless, any key answering its waits; the screen is written
// when the scene plays bang.wav (or at its N-th delay), and the run ends there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "base/exit.h"
#include "platform/headless/headless_backend.h"

namespace {

// Passes everything to the headless backend; at the bang it writes the screen and stops the run.
class BangShot final : public platform::Backend {
public:
    BangShot(std::string out, int at_delay)
        : inner_(std::vector<int>(64, ' ')), out_(std::move(out)), at_delay_(at_delay) {}

    void present(platform::Screen& screen) override { inner_.present(screen); }
    void delay(int ms, platform::Screen& screen) override {
        if (++delays_ == at_delay_) shoot(screen);
        inner_.delay(ms, screen);
    }
    int get_key(platform::Screen& screen) override { return inner_.get_key(screen); }
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override {
        if (at_delay_ == 0 && file.filename() == "bang.wav") shoot(screen);
        inner_.play_wav(file, screen);
    }
    std::int64_t now_ms() const override { return inner_.now_ms(); }
    void record(std::string_view event) override { inner_.record(event); }

    bool written() const { return written_; }
    const std::string& error() const { return error_; }

private:
    // Writes the screen and ends the run: status 0, or 73 when the file could not be written.
    [[noreturn]] void shoot(const platform::Screen& screen) {
        const auto written = platform::headless::write_screen_png(out_, screen);
        written_ = written.ok();
        error_ = written.reason();
        base::leave_program(written_ ? 0 : 73);
    }

    platform::headless::HeadlessBackend inner_;
    std::string out_;
    int at_delay_ = 0;  // 0: at the bang
    int delays_ = 0;
    bool written_ = false;
    std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: lavorel-gallery-shot SCENE OUT.png [DELAY]\n");
        return 64;
    }
    const int at_delay = argc == 4 ? std::atoi(argv[3]) : 0;
    if (argc == 4 && at_delay <= 0) {
        std::fprintf(stderr, "lavorel-gallery-shot: DELAY is a number from 1\n");
        return 64;
    }
    const Routine routine = find_routine(argv[1]);
    if (!routine) {
        std::fprintf(stderr, "lavorel-gallery-shot: no routine named %s\n", argv[1]);
        return 64;
    }
    platform::add_default_data_folders();
    BangShot backend(argv[2], at_delay);
    platform::install_backend(&backend);
    run_single_routine(routine);
    platform::install_backend(nullptr);
    if (!backend.written()) {
        std::fprintf(stderr, "lavorel-gallery-shot: %s\n",
                     backend.error().empty()
                         ? (at_delay ? "the scene ended before that delay" : "the scene played no bang")
                         : backend.error().c_str());
        return backend.error().empty() ? 64 : 73;
    }
    return 0;
}
