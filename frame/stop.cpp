// Stopping the lesson on a fault: the reason on the text screen, one key, the status.
#include "frame/stop.h"

#include <string>

#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"

void stop_lesson(std::string_view reason, int status) {
    closegraph();
    graphics::print_text_screen("ShowBGI> " + std::string(reason) + ".\n");
    graphics::print_text_screen(_("ShowBGI> Press any key to abort"));
    try {
        getch();
    } catch (const base::ProgramExit&) {
    }
    base::leave_program(status);
}
