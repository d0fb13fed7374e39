// The window backend: the screen in an SDL2 window, keys from it, a steady clock and WAV cues.
//
// Presenting copies only what changed: the screen's dirty rectangle goes
// through the palette and the nearest-neighbour scaling straight into the
// window surface, with no renderer. The window is refreshed about 60 times a
// second while the program waits in a delay, and always before a key wait or
// a sound cue.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "i18n/catalogue.h"
#include "base/exit.h"
#include "platform/keys.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/speech.h"
#include "formats/wav_file.h"
#include "graphics/words.h"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using keys::codes_for_key;
using keys::codes_for_text;
using keys::NamedKey;

constexpr auto refresh_period = std::chrono::nanoseconds(1'000'000'000 / 60);
// How often a long delay looks at the window, so a close ends it at once.
constexpr auto event_check_period = 10ms;
// The time from a delay's deadline to the next delay (the first one's
// lateness and the drawing after it) comes off the next one, up to this.
constexpr auto max_lateness_carried = std::chrono::duration_cast<Clock::duration>(50ms);
// How often a key wait looks whether speech has been played out.
constexpr int sound_check_ms = 50;
// A delay closes the sound device once it has had nothing to play this long
// (cues that follow one another keep it), when the delay has this much time
// left: closing waits for the device's last buffers, a few milliseconds.
constexpr auto sound_rest_after = std::chrono::duration_cast<Clock::duration>(250ms);
constexpr auto sound_close_room = std::chrono::duration_cast<Clock::duration>(15ms);
std::optional<NamedKey> named_key(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_ESCAPE: return NamedKey::escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return NamedKey::enter;
    case SDLK_BACKSPACE: return NamedKey::backspace;
    case SDLK_TAB: return NamedKey::tab;
    case SDLK_F1: return NamedKey::f1;
    case SDLK_F2: return NamedKey::f2;
    case SDLK_F3: return NamedKey::f3;
    case SDLK_F4: return NamedKey::f4;
    case SDLK_F5: return NamedKey::f5;
    case SDLK_F6: return NamedKey::f6;
    case SDLK_F7: return NamedKey::f7;
    case SDLK_F8: return NamedKey::f8;
    case SDLK_F9: return NamedKey::f9;
    case SDLK_F10: return NamedKey::f10;
    case SDLK_UP: return NamedKey::up;
    case SDLK_DOWN: return NamedKey::down;
    case SDLK_LEFT: return NamedKey::left;
    case SDLK_RIGHT: return NamedKey::right;
    case SDLK_HOME: return NamedKey::home;
    case SDLK_END: return NamedKey::end;
    case SDLK_PAGEUP: return NamedKey::page_up;
    case SDLK_PAGEDOWN: return NamedKey::page_down;
    case SDLK_INSERT: return NamedKey::insert;
    case SDLK_DELETE: return NamedKey::delete_key;
    default: break;
    }
    // With Num Lock off the keypad is a second set of cursor keys; with it on,
    // its digits arrive as text.
    if (key.mod & KMOD_NUM) return std::nullopt;
    switch (key.sym) {
    case SDLK_KP_8: return NamedKey::up;
    case SDLK_KP_2: return NamedKey::down;
    case SDLK_KP_4: return NamedKey::left;
    case SDLK_KP_6: return NamedKey::right;
    case SDLK_KP_7: return NamedKey::home;
    case SDLK_KP_1: return NamedKey::end;
    case SDLK_KP_9: return NamedKey::page_up;
    case SDLK_KP_3: return NamedKey::page_down;
    case SDLK_KP_0: return NamedKey::insert;
    case SDLK_KP_PERIOD: return NamedKey::delete_key;
    default: return std::nullopt;
    }
}

// What SDL made of the file agrees with the cue rule (formats/wav_file.h).
bool plays_promptly(const SDL_AudioSpec& wav) {
    return (wav.format == AUDIO_U8 || wav.format == AUDIO_S16LSB) && (wav.channels == 1 || wav.channels == 2) &&
           wav.freq >= formats::lowest_cue_rate && wav.freq <= formats::highest_cue_rate;
}

class WindowBackend final : public Backend {
public:
    WindowBackend(SDL_Window* window, bool audio) : window_(window), audio_(audio), sound_(registered_event()) {}
    // The window lives as long as the program: its end shuts SDL down.
    ~WindowBackend() override {
        // The speaker's thread hands samples to this object: it ends first.
        speaker_.reset();
        sound_.close();
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void present(Screen& screen) override;
    void delay(int ms, Screen& screen) override;
    int get_key(Screen& screen) override;
    void play_wav(const std::filesystem::path& file, Screen& screen) override;
    bool last_cue_reached_device() const { return last_cue_reached_device_; }
    std::int64_t now_ms() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }
    void show_words(std::string_view words) override;
    // Speaks each screen's words from now on.
    void read_aloud();

private:
    // Plays the speech samples that have come since the last call.
    void play_speech();
    // Stops what is being said, and what of it is queued on the device.
    void stop_speech();
    void handle(const SDL_Event& event);
    void handle_pending();
    void on_key_down(const SDL_KeyboardEvent& key);
    [[noreturn]] void close();
    void check_open() {
        if (closed_) base::leave_program(1);
    }
    void toggle_full_screen();
    // A new SDL event type, or 0 when none is left.
    static Uint32 registered_event() {
        const Uint32 type = SDL_RegisterEvents(1);
        return type == static_cast<Uint32>(-1) ? 0 : type;
    }
    bool needs_present(const Screen& screen) const {
        return whole_window_ || screen.palette_changed || !screen.dirty.empty();
    }
    void draw(Screen& screen, SDL_Surface* surface, const Rect& rect);
    // Closes the sound device when it has nothing left to play.
    void rest_sound_when_idle();
    // Waits until `until`, handling the window meanwhile.
    void wait_handling_events(Clock::time_point until);

    SDL_Window* window_;
    bool audio_;
    bool last_cue_reached_device_ = false;
    // Paused between cues, closed at a key wait once nothing plays: an idle
    // device takes no CPU. Its idle event says speech has been played out.
    SoundDevice sound_;
    const Clock::time_point start_ = Clock::now();
    Clock::time_point last_present_{};
    // The last delay's deadline, until a key wait or a cue.
    std::optional<Clock::time_point> last_deadline_;
    std::deque<int> keys_;
    bool closed_ = false;
    bool whole_window_ = true;                      // the next present redraws every window pixel
    int windowed_width_ = 0, windowed_height_ = 0;  // the size to go back to from full screen
    Placement placement_;
    std::array<std::uint32_t, 16> colours_{};
    std::vector<std::uint32_t> scratch_;  // for window surfaces that are not 32-bit
    // Speech: the speaker's thread leaves samples here and wakes the window
    // with an event; only this thread touches the audio device.
    std::unique_ptr<Speaker> speaker_;
    std::mutex speech_mutex_;
    std::vector<std::int16_t> speech_samples_;
    std::uint64_t speech_number_ = 0;  // the utterance speech_samples_ belong to
    Uint32 speech_event_ = 0;
};

void WindowBackend::read_aloud() {
    if (!audio_ || speaker_) return;
    speech_event_ = SDL_RegisterEvents(1);
    if (speech_event_ == static_cast<Uint32>(-1)) return;
    auto opened = Speaker::open([this](const std::int16_t* samples, std::size_t count, std::uint64_t number) {
        {
            std::lock_guard lock(speech_mutex_);
            if (number != speech_number_) speech_samples_.clear();
            speech_number_ = number;
            speech_samples_.insert(speech_samples_.end(), samples, samples + count);
        }
        SDL_Event wake{};
        wake.type = speech_event_;
        SDL_PushEvent(&wake);
    });
    // Without speech the lesson goes on as it would without the option.
    if (!opened) {
        std::fprintf(stderr, "lavorel: no reading aloud: %s\n", opened.reason().c_str());
    } else {
        speaker_ = std::move(*opened);
    }
}

void WindowBackend::show_words(std::string_view words) {
    if (!speaker_) return;
    stop_speech();
    const std::string said = graphics::utterance(words);
    if (!said.empty()) speaker_->say(said, i18n::language());
}

void WindowBackend::stop_speech() {
    if (!speaker_) return;
    speaker_->stop();
    {
        std::lock_guard lock(speech_mutex_);
        speech_samples_.clear();
    }
    sound_.stop();
}

void WindowBackend::play_speech() {
    std::vector<std::int16_t> samples;
    {
        std::lock_guard lock(speech_mutex_);
        if (speech_number_ != speaker_->current()) speech_samples_.clear();
        samples.swap(speech_samples_);
    }
    if (samples.empty()) return;
    SDL_AudioSpec speech{};
    speech.freq = speaker_->sample_rate();
    speech.format = AUDIO_S16SYS;
    speech.channels = 1;
    // Through the device the cues use.
    sound_.play(speech, reinterpret_cast<const Uint8*>(samples.data()), samples.size() * sizeof(std::int16_t));
}

void WindowBackend::present(Screen& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    last_present_ = Clock::now();
    if (!surface) return;  // a window with no area: the next present tries again
    const Placement fitted = fit_picture(surface->w, surface->h);
    if (whole_window_ || screen.palette_changed || fitted != placement_) {
        placement_ = fitted;
        for (int i = 0; i < 16; ++i) {
            const std::uint32_t rgb = hardware_to_rgb(screen.palette[i]);
            colours_[i] = surface->format->BytesPerPixel == 4
                              ? SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)
                              : 0xFF000000 | rgb;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        draw(screen, surface, Rect{0, 0, screen_width - 1, screen_height - 1});
        SDL_UpdateWindowSurface(window_);
    } else if (!screen.dirty.empty()) {
        // The rectangle comes from the drawing code; only screen pixels are read.
        const Rect& d = screen.dirty;
        const Rect dirty{std::max(d.left, 0), std::max(d.top, 0), std::min(d.right, screen_width - 1),
                         std::min(d.bottom, screen_height - 1)};
        draw(screen, surface, dirty);
        const Placement changed = window_rect_for(dirty, placement_);
        if (changed.width > 0 && changed.height > 0) {
            const SDL_Rect rect{changed.left, changed.top, changed.width, changed.height};
            SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
        }
    }
    screen.dirty = Rect{};
    screen.palette_changed = false;
    whole_window_ = false;
}

void WindowBackend::draw(Screen& screen, SDL_Surface* surface, const Rect& rect) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (surface->format->BytesPerPixel == 4) {
        convert_scaled(screen, rect, placement_, colours_, static_cast<std::uint32_t*>(surface->pixels),
                       surface->pitch / 4);
    } else {
        // Other depths: convert as 32-bit first, then let SDL pack the pixels.
        scratch_.resize(static_cast<std::size_t>(surface->w) * surface->h);
        convert_scaled(screen, rect, placement_, colours_, scratch_.data(), surface->w);
        const Placement changed = window_rect_for(rect, placement_);
        if (changed.width > 0 && changed.height > 0) {
            const std::uint32_t* from = scratch_.data() + changed.top * surface->w + changed.left;
            auto* to = static_cast<std::uint8_t*>(surface->pixels) + changed.top * surface->pitch +
                       changed.left * surface->format->BytesPerPixel;
            SDL_ConvertPixels(changed.width, changed.height, SDL_PIXELFORMAT_ARGB8888, from, surface->w * 4,
                              surface->format->format, to, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowBackend::delay(int ms, Screen& screen) {
    check_open();
    // The deadline runs from the last delay's deadline, so the drawing
    // between delays does not add to the lesson's pace; presenting happens
    // inside the delay and never adds to it.
    const auto called = Clock::now();
    Clock::duration carried{};
    if (last_deadline_) carried = std::clamp(called - *last_deadline_, Clock::duration::zero(), max_lateness_carried);
    const auto deadline = called + std::chrono::milliseconds(std::max(ms, 0)) - carried;
    last_deadline_ = deadline;
    Clock::time_point now;
    for (;;) {
        handle_pending();
        now = Clock::now();
        // Even a delay with no time left shows what is due, so a lesson that
        // draws longer than its delays still moves on the screen.
        if (needs_present(screen) && now >= last_present_ + refresh_period) {
            present(screen);
            now = Clock::now();
        }
        if (now >= deadline) break;
        // A paused device still wakes every few milliseconds: one that has
        // been quiet a while is closed, when the delay has room for it.
        if (sound_.is_open() && deadline - now > sound_close_room && sound_.idle_for(sound_rest_after)) {
            sound_.close();
            continue;
        }
        auto wake = std::min(deadline, now + event_check_period);
        if (needs_present(screen)) wake = std::min(wake, last_present_ + refresh_period);
        std::this_thread::sleep_until(wake);
    }
}

int WindowBackend::get_key(Screen& screen) {
    check_open();
    last_deadline_.reset();
    handle_pending();
    present(screen);
    rest_sound_when_idle();
    while (keys_.empty()) {
        SDL_Event event;
        // Blocks in the window system until something happens: no CPU while
        // waiting. While speech plays, it also wakes to close the sound
        // device once all of it has been played.
        if (sound_.is_open()) {
            if (SDL_WaitEventTimeout(&event, sound_check_ms)) {
                handle(event);
                handle_pending();
            }
        } else if (SDL_WaitEvent(&event)) {
            handle(event);
            handle_pending();
        } else {
            std::this_thread::sleep_for(event_check_period);
        }
        rest_sound_when_idle();
        if (needs_present(screen)) present(screen);
    }
    const int key = keys_.front();
    keys_.pop_front();
    // A key stops what is still being said.
    stop_speech();
    return key;
}

void WindowBackend::play_wav(const std::filesystem::path& file, Screen& screen) {
    check_open();
    stop_speech();
    last_deadline_.reset();
    handle_pending();
    present(screen);
    last_cue_reached_device_ = false;
    if (!audio_) return;

    // Only a format the device plays promptly: at a very low rate SDL's audio
    // thread sleeps for minutes between buffers, and the window with it.
    if (!formats::read_wav_format(file)) return;
    SDL_AudioSpec wav_format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav_format, &samples, &length)) return;
    if (!plays_promptly(wav_format)) {
        SDL_FreeWAV(samples);
        return;
    }
    const bool queued = sound_.play(wav_format, samples, length);
    SDL_FreeWAV(samples);
    if (!queued) return;
    last_cue_reached_device_ = true;

    // A device that stops taking samples must not hold the lesson for ever.
    const int bytes_per_second =
        std::max(1, SDL_AUDIO_BITSIZE(wav_format.format) / 8 * wav_format.channels * wav_format.freq);
    const auto length_played = std::chrono::milliseconds(std::int64_t{length} * 1000 / bytes_per_second);
    const auto give_up = Clock::now() + 2 * length_played + 1s;
    // The cue ends when the device has played its last sample: wake when what
    // it has taken so far is played, and look again.
    while (!sound_.finished() && Clock::now() < give_up)
        wait_handling_events(std::max(sound_.played_by(), Clock::now() + 1ms));
    sound_.stop();
}

void WindowBackend::rest_sound_when_idle() {
    // Waiting for a person: a device with nothing to play is closed, so it
    // takes no CPU and writes no silence; the next sound opens it again.
    if (sound_.is_open() && sound_.finished()) sound_.close();
}

void WindowBackend::wait_handling_events(Clock::time_point until) {
    for (;;) {
        handle_pending();
        const auto now = Clock::now();
        if (now >= until) return;
        std::this_thread::sleep_until(std::min(until, now + event_check_period));
    }
}

void WindowBackend::handle_pending() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: close();
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: whole_window_ = true; break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: on_key_down(event.key); break;
    case SDL_TEXTINPUT:
        for (const int code : codes_for_text(event.text.text)) keys_.push_back(code);
        break;
    default:
        if (speaker_ && event.type == speech_event_) play_speech();
        // Speech played out: the device rests until the next sound.
        if (sound_.idle_event() != 0 && event.type == sound_.idle_event() && sound_.finished()) sound_.pause();
        break;
    }
}

void WindowBackend::on_key_down(const SDL_KeyboardEvent& key) {
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    if (enter && (key.keysym.mod & KMOD_ALT)) {
        // The window's own key: not passed to the lesson.
        if (!key.repeat) toggle_full_screen();
        return;
    }
    // Keys that type text arrive again as SDL_TEXTINPUT; only these give codes here.
    if (const auto named = named_key(key.keysym))
        for (const int code : codes_for_key(*named)) keys_.push_back(code);
}

void WindowBackend::toggle_full_screen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window_, 0);
        // A window manager gives the old size back by itself; with none the
        // window would go on with the desktop's size.
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    } else {
        SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    whole_window_ = true;
}

void WindowBackend::close() {
    closed_ = true;
    sound_.stop();
    base::leave_program(1);
}

// SDL ends a wait for events by sending its own window a client message through a second X
// connection. The message a key sends as it ends the lesson's last wait can reach the server after
// the window is gone; the BadWindow comes back when SDL closes that connection at its shutdown, and
// Xlib's default handler would end the finished lesson with status 1, as if its window had been
// closed. A message to a window that is gone is lost, and nothing more: every other X error goes on
// to the handler that was there before (Xlib's own: it says so and ends the program).
XErrorHandler x_error_handler_before = nullptr;
int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return x_error_handler_before ? x_error_handler_before(display, error) : 0;
}

// Before SDL starts its video: SDL keeps the handler it finds, chains its own to it, and puts it
// back before it closes its connections.
void handle_x_errors() {
    static const bool installed = [] {
        x_error_handler_before = XSetErrorHandler(on_x_error);
        return true;
    }();
    (void)installed;
}

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

std::string no_display_reason(const std::string& detail) { return "no display to open the window on (" + detail + ")"; }

std::string display_unreachable_reason() {
    if (!is_set("DISPLAY")) return no_display_reason("DISPLAY is not set");
    return no_display_reason(std::string("cannot open DISPLAY ") + std::getenv("DISPLAY"));
}

// Why SDL's video did not start. A driver asked for by name other than X is
// named with SDL's own reason: DISPLAY has nothing to do with it.
std::string video_failure_reason(const std::string& sdl_error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!is_set("SDL_VIDEODRIVER") || SDL_strcasecmp(driver, "x11") == 0) return display_unreachable_reason();
    return no_display_reason("the video driver \"" + std::string(driver) + "\" did not start: " + sdl_error);
}

}  // namespace

base::Result<std::unique_ptr<Backend>> make_window_backend(const WindowOptions& options) {
    // The window surface is copied to the screen by the window system; going
    // through OpenGL for it costs several milliseconds a present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!is_set("SDL_VIDEODRIVER") && !is_set("WAYLAND_DISPLAY")) {
        if (!is_set("DISPLAY")) {
            return base::Failure{display_unreachable_reason()};
        }
        // Only X is there: trying the other window systems first fills
        // standard error with their complaints.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    handle_x_errors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return base::Failure{video_failure_reason(SDL_GetError())};
    }
    // With nowhere to show a window SDL may fall back to drivers that show
    // nothing; a lesson waiting invisibly for keys would look like a hang.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return base::Failure{no_display_reason("the video driver \"" + driver + "\" shows nothing")};
    }

    // Twice the lesson's size when the desktop has room for it.
    SDL_Rect desktop{};
    const bool room =
        SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w >= 2 * screen_width && desktop.h >= 2 * screen_height;
    const int scale = room ? 2 : 1;
    SDL_Window* window =
        SDL_CreateWindow("La Vorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                         screen_height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        base::Failure failure{std::string("cannot open the window: ") + SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    SDL_StartTextInput();
    // Sound apart from the window: without it the lesson goes on in silence.
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    auto backend = std::make_unique<WindowBackend>(window, audio);
    if (options.read_aloud) backend->read_aloud();
    return std::unique_ptr<Backend>(std::move(backend));
}

bool last_cue_reached_device(const Backend& backend) {
    const auto* window = dynamic_cast<const WindowBackend*>(&backend);
    return window && window->last_cue_reached_device();
}

std::string audio_driver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

}  // namespace platform::sdl
