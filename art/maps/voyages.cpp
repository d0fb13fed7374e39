// The ships' positions and the GREEN seeds of the crossing scenes, as the scenes compute them.
#include "art/maps/voyages.h"

namespace maps {

std::vector<std::pair<int, int>> voyage_positions() {
    std::vector<std::pair<int, int>> at;
    // Westward: the row climbs by 2 before the frames at these columns.
    int y = 137;
    for (int x = 292; x >= 163; --x) {
        if (x == 272 || x == 252 || x == 232 || x == 212 || x == 192 || x == 172) y -= 2;
        at.emplace_back(x, y);
    }
    at.emplace_back(162, 125);
    // Eastward: the row falls by 2 after the frames at these columns.
    y = 130;
    for (int x = 160; x <= 292; ++x) {
        at.emplace_back(x, y);
        if (x == 172 || x == 192 || x == 212 || x == 252) y += 2;
    }
    at.emplace_back(293, 138);
    // The four ships.
    for (int x = 292; x >= 260; --x)
        for (int row : {137, 122, 107, 92}) at.emplace_back(x, row);
    for (int row : {122, 107, 92}) at.emplace_back(259, row);
    for (int x = 259; x <= 292; ++x) at.emplace_back(x, 137);
    for (int x = 259; x >= 229; --x)
        for (int row : {137, 122, 107}) at.emplace_back(x, row);
    y = 137;
    for (int x = 229; x >= 189; --x, ++y) {
        at.emplace_back(x, y);
        at.emplace_back(x, y - 15);
    }
    y = 139;
    for (int x = 298; x >= 208; --x) {
        at.emplace_back(x, y);
        if (x % 10 == 8 && x <= 288) y += 4;
    }
    at.emplace_back(207, 175);
    y = 177;
    for (int x = 189; x <= 280; ++x) {
        at.emplace_back(x, y);
        at.emplace_back(x + 18, y - 2);
        if (x % 10 == 9 && x >= 199) y -= 4;
    }
    y = 162;
    const int south_after[] = {187, 183, 179, 175, 172, 168, 164, 160, 157, 153, 149, 145, 142, 138, 134, 130};
    for (int x = 189; x >= 129; --x) {
        at.emplace_back(x, y);
        for (int c : south_after)
            if (x == c) ++y;
    }
    y = 178;
    for (int x = 128; x >= 114; --x) {
        at.emplace_back(x, y);
        if (x == 127 || x == 124) --y;
    }
    at.emplace_back(113, 176);
    return at;
}

std::vector<std::pair<int, int>> green_seeds() {
    return {{100, 125}, {72, 126},  {159, 125}, {103, 90},  {131, 95},  {106, 80}, {99, 76},
            {117, 73},  {121, 104}, {100, 155}, {120, 103}, {140, 186}, {154, 188}};
}

}  // namespace maps
