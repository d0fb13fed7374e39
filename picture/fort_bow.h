// Where the bow lies in fort.bgi: the lines the fort defence erases when the arrow is shot and
// the string it draws instead, shared by the picture's drawing (art/) and the scene.
#pragma once

namespace fort_bow {

struct Line {
    int x1, y1, x2, y2;
};

// The bent string, from the upper tip to the nock and on to the lower tip.
inline constexpr Line bent_string_top{227, 293, 214, 320};
inline constexpr Line bent_string_bottom{214, 320, 227, 347};
// The resting arrow: its shaft and the head's stroke.
inline constexpr Line arrow_shaft{215, 320, 244, 320};
inline constexpr Line arrow_head{242, 314, 244, 319};
// The string after the shot, straight between the bow's tips.
inline constexpr Line released_string{227, 291, 227, 345};

}  // namespace fort_bow
