// The title map of Canada as source text for frame/title_map_data.h.
#include <stdexcept>

#include "art/maps/maps.h"

namespace maps {

std::string make_title_map_source(const std::filesystem::path&) {
    throw std::runtime_error("the title map is not drawn from data yet");
}

}  // namespace maps
