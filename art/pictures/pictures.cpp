// The list of pictures the generator writes.
#include "art/pictures/pictures.h"

namespace art {

const std::vector<Picture>& all_pictures() {
    static const std::vector<Picture> pictures = {
        {"hunter.bgi", 0, make_hunter},           {"deer.bgi", 188, make_deer},
        {"deaddeer.bgi", 300, make_dead_deer},    {"vorel.bgi", 160, make_explorer},
        {"deadvor.bgi", 280, make_dead_explorer}, {"fort.bgi", 0, make_fort}};
    return pictures;
}

}  // namespace art
