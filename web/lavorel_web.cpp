// The lesson's entry points for the page: the whole lesson, or one routine by name, on the web backend,
// and the list of scenes by name and title.
//
// The page calls them asynchronously (they suspend at every wait) and gets
// the exit status when the run is over; each run attaches a fresh backend.
#include <emscripten.h>

#include <string>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "platform/screen.h"
#include "platform/web/web_backend.h"

namespace {

// The pictures and sounds are packed with the page into this folder.
constexpr const char* bundled_data_folder = "/data";

template <typename Run>
int run_on_page(Run run) {
    platform::add_data_folder(bundled_data_folder);
    const auto page = platform::web::make_web_backend();
    platform::install_backend(page.get());
    const int status = run();
    // The lesson's last drawing (a cleared screen) has had no wait to show it.
    page->present(platform::screen());
    platform::install_backend(nullptr);
    return status;
}

}  // namespace

extern "C" {

// The whole lesson; its exit status (0 at the normal end, 1 after ESC, 2 for a missing picture).
// The lesson's language for the runs that follow ("en", "fr"); 0 for one it does not have.
EMSCRIPTEN_KEEPALIVE int lavorel_set_language(const char* language) {
    return i18n::set_language(language ? language : "") ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lavorel_run_lesson() {
    return run_on_page([] { return run_whole_lesson(); });
}

// One routine of the lesson order by name ("show_griffon"), on a freshly
// opened screen; its exit status, or -1 for an unknown name.
EMSCRIPTEN_KEEPALIVE int lavorel_run_routine(const char* name) {
    const Routine routine = find_routine(name ? name : "");
    if (!routine) return -1;
    return run_on_page([routine] { return run_single_routine(routine); });
}

// The scenes that can be played by name, one a line: NAME, a tab, its title.
EMSCRIPTEN_KEEPALIVE const char* lavorel_scene_list() {
    static std::string list;
    list = scene_list_for_page();
    return list.c_str();
}
}
