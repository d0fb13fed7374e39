// fort.bgi: a palisade fort at night on the right, a drawn bow on the left.
#include "art/pictures/pictures.h"
#include "platform/graphics.h"

namespace art {

picture_file::Image make_fort() {
    open_canvas(0);
    return capture(platform::Rect{0, 0, 639, 479}, {});
}

}  // namespace art
