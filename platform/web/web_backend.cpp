// The web backend: the screen on a <canvas>, keys from the page, a paced clock and WAV cues through Web Audio.
//
// The lesson's code runs on the page's only thread and blocks in its waits;
// each wait is a suspension of the program (Asyncify), so the page goes on
// painting and taking events meanwhile. The browser wakes the program a
// little late, so a delay that ends late shortens the next one by as much:
// a run of short delays keeps its nominal total. Like the window, the canvas
// is refreshed about 60 times a second while the program waits in a delay,
// and always before a key wait or a sound cue.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "i18n/catalogue.h"
#include "formats/wav_file.h"
#include "platform/web/key_values.h"
#include "graphics/words.h"

namespace {

// The page side is JavaScript inside these macros, which the C++ formatter would break.
// clang-format off
// The page's side, kept in Module.lavorelPage while a backend is attached.
// Keys are queued here by their names and taken one at a time while the
// program runs, never pushed into it while it is suspended.
EM_JS(void, attach_page, (), {
    const canvas = Module.canvas || document.querySelector('canvas');
    const context = canvas.getContext('2d', {alpha: false});
    const page = {keys: [], wake: null, canvas: canvas, context: context};
    // A key for the lesson, from the keyboard or from the page's own keys and taps.
    page.press = (key) => {
        // Browsers start sound only after a gesture of the user: the first key is one.
        if (Module.lavorelResumeAudio) Module.lavorelResumeAudio();
        if (Module.lavorelKeyPressed) Module.lavorelKeyPressed(key);
        page.keys.push(key);
        if (page.wake) {
            const wake = page.wake;
            page.wake = null;
            wake();
        }
    };
    page.onKeyDown = (event) => {
        // Shortcuts with Ctrl, Alt or Meta stay the browser's; AltGr types characters.
        const alt_gr = event.getModifierState && event.getModifierState('AltGraph');
        if ((event.ctrlKey || event.altKey || event.metaKey) && !alt_gr) return;
        if (event.key === 'F11' || event.key === 'F12') return;
        event.preventDefault();
        page.press(event.key);
    };
    window.addEventListener('keydown', page.onKeyDown);
    page.channel = new MessageChannel();
    page.channel.port1.onmessage = () => page.yielded();
    Module.lavorelPage = page;
});

EM_JS(void, detach_page, (), {
    const page = Module.lavorelPage;
    if (!page) return;
    window.removeEventListener('keydown', page.onKeyDown);
    page.channel.port1.close();
    Module.lavorelPage = null;
});

// Copies the next key's name into `out`; its length, or -1 when none is queued.
EM_JS(int, take_key_value, (char* out, int size), {
    const key = Module.lavorelPage.keys.shift();
    if (key === undefined) return -1;
    return stringToUTF8(key, out, size);
});

EM_ASYNC_JS(void, wait_for_key_value, (), {
    const page = Module.lavorelPage;
    if (page.keys.length > 0) return;
    await new Promise((resolve) => { page.wake = resolve; });
});

// Waits about `ms` milliseconds, letting the page run meanwhile. The wait's
// timers nest, and Chromium makes nested timers at least about 4 ms long: a
// shorter wait only yields once, through a message, which is not held back.
EM_ASYNC_JS(void, sleep_ms, (double ms), {
    if (ms >= 4) {
        await new Promise((resolve) => setTimeout(resolve, ms));
        return;
    }
    const page = Module.lavorelPage;
    await new Promise((resolve) => {
        page.yielded = resolve;
        page.channel.port2.postMessage(null);
    });
});

// Puts a rectangle of `rgba` (640 x 480 pixels, 4 bytes each) on the canvas.
EM_JS(void, put_pixels, (const std::uint8_t* rgba, int left, int top, int width, int height), {
    const page = Module.lavorelPage;
    // A fresh view each time: the program's memory may have grown since the last.
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    page.context.putImageData(image, 0, 0, left, top, width, height);
});

// Plays a WAV file's bytes and resolves when it has been heard; at once when
// the page has no running audio context or the file cannot be decoded.
EM_ASYNC_JS(void, play_sound, (const std::uint8_t* bytes, int size, const char* name_utf8), {
    const audio = Module.lavorelAudio;
    if (!audio || audio.state !== 'running') return;
    const name = UTF8ToString(name_utf8);
    try {
        const sounds = Module.lavorelSounds = Module.lavorelSounds || new Map();
        let sound = sounds.get(name);
        if (!sound) {
            sound = await audio.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer);
            sounds.set(name, sound);
        }
        const source = audio.createBufferSource();
        source.buffer = sound;
        source.connect(audio.destination);
        // A device that stops playing must not hold the lesson for ever.
        const give_up_ms = 2000 * sound.duration + 1000;
        await new Promise((resolve) => {
            source.onended = resolve;
            setTimeout(resolve, give_up_ms);
            source.start();
        });
    } catch (error) {
        console.warn('La Vorel: cannot play ' + name + ': ' + error);
    }
});

// Tells the page what the next wait takes, in the event log's word ("any",
// "answer", "digits", "yes-no"), whether ESC ends the lesson there, and the
// keys its bar offers (key_values.h: bar_keys); "" when the lesson has gone on
// from its wait. The page shows those keys.
EM_JS(void, page_expect, (const char* accepts_utf8, int escape_leaves, const char* keys_utf8), {
    if (!Module.lavorelExpect) return;
    const keys = UTF8ToString(keys_utf8).split('\n').filter(Boolean).map((line) => line.split('\t'));
    Module.lavorelExpect(UTF8ToString(accepts_utf8), !!escape_leaves, keys);
});

// Hands the page the words of the screen shown now, and the lesson's language.
EM_JS(void, page_words, (const char* words_utf8, const char* language_utf8), {
    if (Module.lavorelWords) Module.lavorelWords(UTF8ToString(words_utf8), UTF8ToString(language_utf8));
});

// Hands the page one answered question of the quiz, for a learning platform it reports to.
EM_JS(void, page_answered, (int question, int chosen, int correct, const char* text_utf8, double latency_ms), {
    if (Module.lavorelAnswered) {
        Module.lavorelAnswered({question: question, chosen: String.fromCharCode(chosen),
                                correct: String.fromCharCode(correct), text: UTF8ToString(text_utf8),
                                latencyMs: latency_ms});
    }
});

// Hands the page the quiz's results: right answers of those asked.
EM_JS(void, page_results, (int right, int asked), {
    if (Module.lavorelResults) Module.lavorelResults({right: right, asked: asked});
});

// Passes one event of the lesson to the page when it listens (tests and timings).
EM_JS(void, send_event, (double ms, const char* text), {
    if (Module.onLessonEvent) Module.onLessonEvent(ms, UTF8ToString(text));
});
// clang-format on

}  // namespace

namespace platform::web {
namespace {

constexpr double refresh_period_ms = 1000.0 / 60;
// A delay that ended late shortens the next one by as much, up to this.
constexpr double max_lateness_carried_ms = 50;
// Longer than any key name the browser gives ("Unidentified").
constexpr int key_value_size = 64;

// A canvas pixel for a 6-bit hardware colour: bytes red, green, blue, alpha.
std::uint32_t canvas_pixel(std::uint8_t hardware) {
    const std::uint32_t rgb = hardware_to_rgb(hardware);
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

class WebBackend final : public Backend {
public:
    WebBackend() { attach_page(); }
    ~WebBackend() override { detach_page(); }
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void present(Screen& screen) override;
    void delay(int ms, Screen& screen) override;
    int get_key(Screen& screen) override;
    void play_wav(const std::filesystem::path& file, Screen& screen) override;
    std::int64_t now_ms() const override { return static_cast<std::int64_t>(clock_ms()); }
    void record(std::string_view event) override {
        const std::string text(event);
        send_event(emscripten_get_now(), text.c_str());
    }
    void expect(Accepts accepts, bool escape_leaves) override {
        waiting_ = true;
        page_expect(std::string(accepts_name(accepts)).c_str(), escape_leaves,
                    bar_keys(accepts, escape_leaves).c_str());
    }
    void show_words(std::string_view words) override {
        page_words(std::string(words).c_str(), std::string(i18n::language()).c_str());
    }
    void quiz_answered(const QuizAnswer& answer) override {
        page_answered(answer.question, answer.chosen, answer.correct, std::string(answer.text).c_str(),
                      static_cast<double>(answer.latency_ms));
    }
    void quiz_results(int right, int asked) override { page_results(right, asked); }

private:
    double clock_ms() const { return emscripten_get_now() - start_ms_; }
    bool needs_present(const Screen& screen) const {
        return whole_canvas_ || screen.palette_changed || !screen.dirty.empty();
    }
    // Moves the codes of the next queued key, if any, into keys_.
    void take_queued_key();
    // The lesson went on from its wait: the page puts its keys away.
    void moving_on() {
        if (!waiting_) return;
        waiting_ = false;
        page_expect("", 0, "");
    }

    const double start_ms_ = emscripten_get_now();
    double last_present_ms_ = -refresh_period_ms;
    double lateness_ms_ = 0;  // how late the last delay ended
    std::deque<int> keys_;
    bool whole_canvas_ = true;  // the next present draws every pixel
    bool waiting_ = false;      // the page shows keys for a wait
    std::array<std::uint32_t, 16> colours_{};
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(screen_width * screen_height);
};

void WebBackend::present(Screen& screen) {
    last_present_ms_ = clock_ms();
    Rect changed = screen.dirty;
    if (whole_canvas_ || screen.palette_changed) {
        for (int i = 0; i < 16; ++i) colours_[i] = canvas_pixel(screen.palette[i]);
        changed = Rect{0, 0, screen_width - 1, screen_height - 1};
    }
    screen.dirty = Rect{};
    screen.palette_changed = false;
    whole_canvas_ = false;
    if (changed.empty()) return;
    for (int y = changed.top; y <= changed.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * screen_width;
        for (int x = changed.left; x <= changed.right; ++x) rgba_[row + x] = colours_[screen.pixels[row + x] & 15];
    }
    put_pixels(reinterpret_cast<const std::uint8_t*>(rgba_.data()), changed.left, changed.top,
               changed.right - changed.left + 1, changed.bottom - changed.top + 1);
}

void WebBackend::delay(int ms, Screen& screen) {
    moving_on();
    // The deadline runs from the call; presenting happens inside the delay
    // and never adds to it.
    const double deadline = clock_ms() + std::max(ms, 0) - lateness_ms_;
    double now = clock_ms();
    while (now < deadline) {
        if (needs_present(screen) && now >= last_present_ms_ + refresh_period_ms) {
            present(screen);
            now = clock_ms();
            if (now >= deadline) break;
        }
        double wake = deadline;
        if (needs_present(screen)) wake = std::min(wake, last_present_ms_ + refresh_period_ms);
        sleep_ms(wake - now);
        now = clock_ms();
    }
    lateness_ms_ = std::min(now - deadline, max_lateness_carried_ms);
}

int WebBackend::get_key(Screen& screen) {
    lateness_ms_ = 0;
    present(screen);
    while (keys_.empty()) {
        take_queued_key();
        if (keys_.empty()) wait_for_key_value();
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

void WebBackend::take_queued_key() {
    char value[key_value_size];
    while (keys_.empty()) {
        const int length = take_key_value(value, sizeof value);
        if (length < 0) return;
        const auto codes = codes_for_key_value(std::string_view(value, length));
        keys_.insert(keys_.end(), codes.begin(), codes.end());
    }
}

void WebBackend::play_wav(const std::filesystem::path& file, Screen& screen) {
    moving_on();
    lateness_ms_ = 0;
    present(screen);
    // The cue rule of every backend (formats/wav_file.h): anything else is silence.
    if (!formats::read_wav_format(file)) return;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return;
    play_sound(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
               file.filename().c_str());
}

}  // namespace

std::unique_ptr<Backend> make_web_backend() { return std::make_unique<WebBackend>(); }

}  // namespace platform::web
