// The window tests' private X server and their X11 view of the lesson window.
#include "tests/support/x_display.h"

#include "tests/support/child_process.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

// Starts an Xvfb server for the test process and looks at or acts on windows through short-lived
// connections of its own. start_x_server must succeed first: it fills in the display name that
// open_display uses and the environment that started programs read. The window functions open a
// connection, do their work and close it, so window ids, and not connections, are what callers
// carry from one call to the next. X errors from these connections go to a process-wide counter
// instead of ending the process, so a vanished window shows up as a zero, an empty result or a
// higher count.
extern char** environ;

namespace test_support {
namespace {

// The reason of the first failed start. It is not cleared again, so it also marks that a start was
// tried and failed.
std::string problem;

// Walks the folders between colons. With "/bin:/usr/bin" (13 characters) start goes 0, 5, 14: min
// turns the npos of the last search into 13, and 14 ends the loop. An empty entry leaves a
// relative path, so it means the current folder.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const auto candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The Xvfb this test program started; stopped when the program ends.
struct XServer {
    pid_t pid = 0;
    std::string display;
    ~XServer() {
        // kill with pid 0 would signal this process's whole group, so a server that was not
        // started must leave pid at 0.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

XServer server;

// unique_ptr skips its deleter for null, so a failed XOpenDisplay needs no check here.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A window can go away between finding it and using it (SDL may make its window anew while it
// sets up its renderer): Xlib's default handler would end the whole test process on that
// BadWindow, so errors are counted instead, and the callers that care look again.
std::atomic<int> x_errors{0};
int count_x_error(Display*, XErrorEvent*) {
    ++x_errors;
    return 0;
}

DisplayHandle open_display() {
    // The static's initializer runs once, before the first connection. Later calls therefore do
    // not put this handler back over one that other code has installed since.
    static const auto installed = XSetErrorHandler(count_x_error);
    (void)installed;
    return DisplayHandle(XOpenDisplay(server.display.c_str()));
}

// Depth first, the window itself before its children; the first match ends the search. 0 means no
// match, and also a window that went away before XQueryTree could read it.
unsigned long find_named(Display* display, Window window, const char* name) {
    char* window_name = nullptr;
    if (XFetchName(display, window, &window_name) && window_name) {
        const bool match = std::strcmp(window_name, name) == 0;
        XFree(window_name);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    unsigned long found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_named(display, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

bool xvfb_installed() { return on_path("Xvfb"); }

std::string start_x_server() {
    if (!server.display.empty()) return server.display;
    // A failed start is not tried again: later callers get the empty answer at once and can still
    // read the first reason.
    if (!problem.empty()) return {};
    if (!xvfb_installed()) {
        problem = "Xvfb is not installed (Debian package xvfb)";
        return {};
    }
    // Xvfb picks a free display itself and writes its number to the pipe
    // once it accepts connections. Without -noreset it would start over, and
    // refuse connections meanwhile, whenever its last client leaves: between
    // two windows of one test.
    int ready[2];
    if (pipe(ready) != 0) {
        problem = "no pipe for Xvfb";
        return {};
    }
    // Xvfb must inherit the write end, under the number passed after -displayfd; the read end is
    // closed in it on exec.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(ready[1]);
    const char* arguments[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                               "1600x1200x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, Xvfb holds the write end, and the read below sees end of file if Xvfb
    // exits early, instead of waiting out the timeout.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        // posix_spawnp returns the error number and leaves the pid unspecified on failure; 0 keeps
        // the destructor from signalling a stranger.
        server.pid = 0;
        problem = "Xvfb did not start";
        return {};
    }
    // The number comes a byte at a time up to the newline: "99\n" gives display ":99". The 20
    // seconds are allowed per byte, not for the whole number.
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        problem = "Xvfb gave no display number";
        return {};
    }
    server.display = ":" + number;
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!open_display()) {
        problem = "Xvfb does not answer on " + server.display;
        // An empty display sends later calls to the stored problem. The pid stays, so the process
        // is still stopped at the end.
        server.display.clear();
        return {};
    }
    return server.display;
}

const std::string& x_server_problem() { return problem; }

unsigned long find_lesson_window() {
    const auto display = open_display();
    if (!display) return 0;
    return find_named(display.get(), DefaultRootWindow(display.get()), "La Vorel");
}

Grab grab_window(unsigned long window) {
    Grab grab;
    const auto display = open_display();
    XWindowAttributes attributes{};
    if (!display || !XGetWindowAttributes(display.get(), window, &attributes)) return grab;
    // XGetImage fails when part of the window lies off the screen, or when it shrank or went away
    // after its size was read. The grab then stays empty, with size 0 x 0, and the caller can try
    // again.
    XImage* image = XGetImage(display.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return grab;
    grab.width = attributes.width;
    grab.height = attributes.height;
    grab.pixels.resize(static_cast<std::size_t>(grab.width) * grab.height);
    // The test server is 24-bit true colour: a pixel value is 0xRRGGBB.
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x)
            grab.pixels[static_cast<std::size_t>(y) * grab.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return grab;
}

void resize_window(unsigned long window, int width, int height) {
    const auto display = open_display();
    if (!display) return;
    // At the top left, so that the whole window is on the screen to be grabbed.
    XMoveResizeWindow(display.get(), window, 0, 0, width, height);
    XSync(display.get(), False);
}

void focus_window(unsigned long window) {
    const auto display = open_display();
    if (!display) return;
    // Key presses go to the window with the focus. A window that is not yet viewable makes this an
    // X error, which is counted, and the focus stays where it was.
    XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
    XSync(display.get(), False);
}

void window_size(unsigned long window, int& width, int& height) {
    width = height = 0;
    const auto display = open_display();
    XWindowAttributes attributes{};
    if (!display || !XGetWindowAttributes(display.get(), window, &attributes)) return;
    width = attributes.width;
    height = attributes.height;
}

void ask_window_to_close(unsigned long window) {
    const auto display = open_display();
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // XSendEvent merely queues the request, and a BadWindow comes back later. The count is read
    // before sending and compared after XSync, when the server's answer has arrived.
    const int errors_before = x_errors;
    event.xclient.window = window;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XSync(display.get(), False);
    if (x_errors == errors_before) return;
    // The window found earlier is gone: the lesson's window is the one of that name now.
    const unsigned long now = find_named(display.get(), DefaultRootWindow(display.get()), "La Vorel");
    // The same id found again means the counted error came from elsewhere, as the counter is
    // shared by the whole process; a second message would ask the window to close twice.
    if (now == 0 || now == window) return;
    event.xclient.window = now;
    XSendEvent(display.get(), now, False, NoEventMask, &event);
    XSync(display.get(), False);
}

int x_errors_counted() { return x_errors; }

// The server answers with BadWindow, which raises x_errors as long as count_x_error is still the
// process's handler.
void send_message_to_no_window() {
    const auto display = open_display();
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 8;
    event.xclient.window = XAllocID(display.get());  // an id of this connection's, no window's
    XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
    XSync(display.get(), False);
}

void map_no_window() {
    const auto display = open_display();
    if (!display) return;
    XMapWindow(display.get(), XAllocID(display.get()));
    XSync(display.get(), False);
}

void add_key_symbol(const char* name) {
    const auto display = open_display();
    if (!display) return;
    const KeySym symbol = XStringToKeysym(name);
    // Nothing to do for a name X does not know, or for a symbol some key already gives.
    if (symbol == NoSymbol || XKeysymToKeycode(display.get(), symbol) != 0) return;
    int first = 0, last = 0, per_code = 0;
    XDisplayKeycodes(display.get(), &first, &last);
    KeySym* map = XGetKeyboardMapping(display.get(), first, last - first + 1, &per_code);
    // Looks from the highest code down for one without symbols. The map holds per_code entries for
    // each code from first on: with first 8 and per_code 7, code 255 starts at 247 * 7 = 1729.
    // With no free code, the keyboard stays as it is.
    for (int code = last; code >= first; --code) {
        const KeySym* symbols = map + (code - first) * per_code;
        if (std::all_of(symbols, symbols + per_code, [](KeySym s) { return s == NoSymbol; })) {
            // The same symbol plain and shifted, so the state of Shift does not change what is
            // typed.
            KeySym both[2] = {symbol, symbol};
            XChangeKeyboardMapping(display.get(), code, 2, both, 1);
            break;
        }
    }
    XFree(map);
    XSync(display.get(), False);
}

int run_program(const std::vector<std::string>& arguments) {
    return run_child(arguments, ChildOptions().on_path()).status;
}

bool press_keys(const std::vector<std::string>& key_names) {
    std::vector<std::string> arguments = {"xdotool", "key", "--delay", "5"};
    // All names go into one xdotool call, which types them in order, 5 ms apart. It finds the
    // server by the DISPLAY that start_x_server set.
    arguments.insert(arguments.end(), key_names.begin(), key_names.end());
    return run_program(arguments) == 0;
}

// The thread may run before this constructor returns, so thread_ has to stay the last member,
// after the mutex, condition and flags it uses. A cancel that comes before the wait is seen too,
// as wait_for tests the flag first.
CloseLater::CloseLater(unsigned long window, std::chrono::milliseconds after)
    : thread_([this, window, after] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_for(lock, after, [this] { return cancelled_; })) return;
          // Stored before the message goes out, so sent() is not later than the close itself.
          sent_ = std::chrono::steady_clock::now().time_since_epoch().count();
          ask_window_to_close(window);
      }) {}

// Before the time is up, this cancels the close; once the close has begun, it waits for it to
// finish. The lock must be released before join, since the thread needs the mutex to leave its
// wait.
CloseLater::~CloseLater() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

}  // namespace test_support
