// The title screen's map of Canada as data: outline polylines, fill seeds and gap pixels, in screen pixels.
//
// title_map draws each polyline in RED (moveto its first point, lineto the
// rest), flood-fills LIGHTRED from every seed up to RED, then puts the gap
// pixels. Everything lies within x 82-610, y 51-366. This outline is traced
// by hand on a Lambert conformal conic projection (standard parallels 49 N
// and 77 N, central meridian 95 W) at about 14 km a pixel.
#pragma once

#include <array>
#include <iterator>

namespace title_map_data {

struct MapPoint {
    short x, y;
};
struct MapPolyline {
    const MapPoint* points;
    short count;
};
struct GapPixel {
    short x, y;
    unsigned char color;  // RED (4) or LIGHTRED (12)
};

// The mainland, closed: the Arctic coast eastward, Hudson Bay, Labrador, the Gulf, the Maritimes,
// the southern border along the Canadian shores of the Great Lakes, the Pacific coast and the
// Alaska border.
constexpr MapPoint mainland[] = {
    {212, 118}, {215, 122}, {217, 129}, {221, 129}, {224, 129}, {227, 132}, {233, 133}, {237, 133},
    {242, 131}, {243, 135}, {243, 141}, {246, 143}, {247, 139}, {252, 143}, {257, 148}, {263, 154},
    {266, 160}, {271, 166}, {279, 166}, {285, 166}, {288, 162}, {290, 166}, {295, 169}, {303, 172},
    {310, 172}, {313, 168}, {317, 170}, {319, 167}, {316, 159}, {318, 152}, {319, 145}, {321, 142},
    {323, 147}, {326, 155}, {329, 159}, {332, 163}, {336, 165}, {339, 169}, {343, 175}, {346, 167},
    {346, 158}, {350, 157}, {354, 159}, {357, 166}, {359, 173}, {355, 180}, {347, 182}, {344, 189},
    {340, 199}, {334, 204}, {329, 212}, {324, 221}, {321, 231}, {321, 239}, {327, 247}, {331, 251},
    {339, 250}, {346, 254}, {359, 261}, {374, 261}, {376, 274}, {382, 281}, {387, 286}, {392, 284},
    {393, 276}, {389, 263}, {385, 261}, {392, 254}, {394, 246}, {392, 236}, {385, 231}, {384, 221},
    {380, 215}, {378, 205}, {386, 203}, {394, 202}, {401, 206}, {408, 205}, {411, 213}, {415, 219},
    {421, 221}, {427, 214}, {427, 205}, {427, 201}, {436, 211}, {445, 215}, {453, 222}, {462, 225},
    {472, 226}, {482, 227}, {489, 233}, {487, 242}, {481, 258}, {468, 264}, {454, 273}, {447, 284},
    {443, 299}, {442, 305}, {446, 299}, {452, 287}, {461, 277}, {468, 277}, {467, 284}, {461, 287},
    {470, 286}, {475, 294}, {479, 295}, {483, 295}, {491, 291}, {489, 285}, {491, 280}, {498, 284},
    {495, 290}, {490, 299}, {486, 305}, {482, 313}, {479, 317}, {475, 313}, {478, 305}, {480, 301},
    {476, 299}, {474, 304}, {472, 306}, {468, 309}, {462, 306}, {457, 297}, {453, 297}, {450, 298},
    {448, 306}, {448, 316}, {445, 319}, {438, 322}, {429, 325}, {425, 331}, {422, 335}, {416, 337},
    {409, 341}, {407, 343}, {405, 346}, {410, 345}, {411, 347}, {405, 350}, {403, 352}, {397, 353},
    {392, 359}, {389, 357}, {392, 355}, {391, 351}, {394, 346}, {393, 339}, {394, 333}, {399, 337},
    {402, 334}, {399, 330}, {394, 327}, {386, 327}, {379, 327}, {375, 327}, {373, 321}, {371, 316},
    {362, 311}, {354, 311}, {349, 315}, {347, 318}, {340, 317}, {330, 315}, {321, 314}, {319, 312},
    {304, 312}, {288, 310}, {273, 309}, {258, 306}, {243, 302}, {228, 298}, {213, 294}, {199, 288},
    {185, 282}, {185, 279}, {184, 274}, {181, 270}, {178, 263}, {173, 258}, {175, 251}, {175, 243},
    {175, 233}, {175, 228}, {182, 221}, {179, 211}, {179, 204}, {180, 197}, {180, 186}, {171, 184},
    {171, 174}, {166, 170}, {179, 155}, {194, 138}, {212, 118},
};
// The large islands, closed.
constexpr MapPoint vancouver[] = {
    {181, 285}, {177, 282}, {174, 276}, {171, 270}, {168, 263}, {168, 258}, {172, 261}, {177, 266},
    {179, 270}, {181, 276}, {182, 281}, {181, 285},
};
constexpr MapPoint newfoundland[] = {
    {494, 273}, {493, 265}, {493, 259}, {490, 249}, {489, 241}, {492, 237}, {496, 245}, {498, 250},
    {504, 248}, {507, 245}, {514, 250}, {520, 253}, {522, 253}, {526, 259}, {521, 260}, {517, 258},
    {515, 263}, {512, 267}, {506, 265}, {498, 270}, {494, 273},
};
constexpr MapPoint baffin[] = {
    {332, 130}, {339, 127}, {347, 126}, {357, 131}, {362, 131}, {374, 139}, {384, 139}, {390, 144},
    {404, 154}, {414, 156}, {410, 163}, {407, 173}, {416, 173}, {414, 179}, {404, 185}, {416, 188},
    {421, 192}, {414, 194}, {402, 193}, {390, 189}, {380, 190}, {373, 187}, {377, 182}, {382, 177},
    {379, 165}, {374, 160}, {364, 158}, {354, 154}, {345, 154}, {340, 148}, {336, 144}, {333, 137},
    {332, 130},
};
constexpr MapPoint victoria[] = {
    {303, 162}, {294, 161}, {286, 161}, {276, 157}, {270, 154}, {265, 148}, {263, 142}, {269, 142},
    {267, 137}, {271, 132}, {277, 127}, {283, 131}, {292, 128}, {298, 132}, {303, 138}, {304, 150},
    {303, 162},
};
constexpr MapPoint banks[] = {
    {252, 125}, {255, 134}, {260, 135}, {264, 133}, {270, 128}, {276, 123}, {274, 117}, {269, 112},
    {262, 111}, {259, 117}, {252, 125},
};
constexpr MapPoint melville[] = {
    {302, 114}, {299, 117}, {291, 117}, {284, 117}, {279, 113}, {279, 106}, {287, 104}, {294, 105},
    {298, 110}, {302, 110}, {302, 114},
};
constexpr MapPoint devon[] = {
    {348, 114}, {347, 119}, {338, 122}, {328, 121}, {326, 117}, {324, 115}, {320, 112}, {317, 108},
    {320, 106}, {324, 108}, {329, 111}, {337, 112}, {344, 111}, {348, 114},
};
constexpr MapPoint ellesmere[] = {
    {348, 106}, {348, 99}, {350, 88}, {352, 81}, {354, 71}, {355, 61}, {354, 55}, {348, 53},
    {343, 52}, {337, 55}, {330, 61}, {326, 68}, {327, 74}, {333, 80}, {335, 88}, {334, 95},
    {332, 101}, {330, 107}, {336, 107}, {341, 107}, {348, 106},
};
constexpr MapPoint axel_heiberg[] = {
    {325, 72}, {328, 77}, {331, 84}, {331, 91}, {326, 95}, {321, 89}, {319, 81}, {321, 75},
    {325, 72},
};
constexpr MapPoint southampton[] = {
    {348, 184}, {355, 186}, {360, 190}, {367, 197}, {362, 199}, {356, 203}, {351, 203}, {348, 199},
    {345, 192}, {345, 187}, {348, 184},
};
// Lakes inside the mainland, closed, left white.
constexpr MapPoint lake_great_bear[] = {
    {234, 174}, {241, 178}, {249, 176}, {253, 174}, {254, 169}, {249, 164}, {243, 166}, {237, 160},
    {233, 163}, {235, 169}, {234, 174},
};
constexpr MapPoint lake_great_slave[] = {
    {245, 208}, {254, 210}, {257, 214}, {265, 211}, {271, 205}, {266, 206}, {258, 202}, {250, 204},
    {245, 205}, {245, 208},
};
constexpr MapPoint lake_winnipeg[] = {
    {311, 301}, {314, 293}, {311, 286}, {308, 276}, {304, 279}, {306, 289}, {309, 297}, {311, 301},
};
// Neighbouring shores, open, left white: the American shores of the Great Lakes, Alaska, Maine
// and Greenland.
constexpr MapPoint superior_south[] = {
    {347, 318}, {335, 329}, {344, 329}, {353, 326}, {356, 322}, {361, 329}, {372, 325}, {375, 327},
};
constexpr MapPoint michigan_huron[] = {
    {375, 327}, {378, 330}, {375, 332}, {370, 331}, {363, 334}, {360, 344}, {360, 356}, {363, 365},
    {369, 364}, {369, 355}, {368, 343}, {371, 337}, {373, 333}, {375, 332}, {383, 336}, {385, 344},
    {382, 347}, {388, 345}, {391, 351},
};
constexpr MapPoint erie_south[] = {
    {389, 357}, {388, 362}, {398, 362}, {406, 354}, {411, 347},
};
constexpr MapPoint ontario_south[] = {
    {410, 345}, {417, 342}, {423, 340}, {423, 335}, {425, 331},
};
constexpr MapPoint alaska_north[] = {
    {212, 118}, {209, 111}, {205, 106},
};
constexpr MapPoint alaska_south[] = {
    {182, 221}, {173, 222}, {174, 213}, {171, 204}, {173, 194}, {170, 189}, {168, 176}, {163, 170},
    {158, 165},
};
constexpr MapPoint maine[] = {
    {468, 309}, {463, 318}, {456, 327}, {456, 334},
};
constexpr MapPoint greenland[] = {
    {359, 57}, {360, 68}, {360, 80}, {353, 88}, {358, 94}, {367, 100}, {381, 95}, {390, 99},
    {400, 109}, {412, 118}, {423, 121}, {425, 131}, {437, 141}, {448, 151}, {465, 160}, {480, 161},
    {490, 157},
};

constexpr MapPolyline polylines[] = {
    {mainland, static_cast<short>(std::size(mainland))},
    {vancouver, static_cast<short>(std::size(vancouver))},
    {newfoundland, static_cast<short>(std::size(newfoundland))},
    {baffin, static_cast<short>(std::size(baffin))},
    {victoria, static_cast<short>(std::size(victoria))},
    {banks, static_cast<short>(std::size(banks))},
    {melville, static_cast<short>(std::size(melville))},
    {devon, static_cast<short>(std::size(devon))},
    {ellesmere, static_cast<short>(std::size(ellesmere))},
    {axel_heiberg, static_cast<short>(std::size(axel_heiberg))},
    {southampton, static_cast<short>(std::size(southampton))},
    {lake_great_bear, static_cast<short>(std::size(lake_great_bear))},
    {lake_great_slave, static_cast<short>(std::size(lake_great_slave))},
    {lake_winnipeg, static_cast<short>(std::size(lake_winnipeg))},
    {superior_south, static_cast<short>(std::size(superior_south))},
    {michigan_huron, static_cast<short>(std::size(michigan_huron))},
    {erie_south, static_cast<short>(std::size(erie_south))},
    {ontario_south, static_cast<short>(std::size(ontario_south))},
    {alaska_north, static_cast<short>(std::size(alaska_north))},
    {alaska_south, static_cast<short>(std::size(alaska_south))},
    {maine, static_cast<short>(std::size(maine))},
    {greenland, static_cast<short>(std::size(greenland))},
};

// One seed inside each land region, in the order of the closed land polylines above.
constexpr std::array<MapPoint, 11> seeds = {{
    {252, 233},  // mainland
    {175, 270},  // vancouver
    {507, 256},  // newfoundland
    {394, 165},  // baffin
    {288, 145},  // victoria
    {266, 121},  // banks
    {287, 111},  // melville
    {337, 117},  // devon
    {341, 69},  // ellesmere
    {325, 83},  // axel_heiberg
    {354, 195},  // southampton
}};

// Pixels put after the fills; std::array, so that the list may be empty.
constexpr std::array<GapPixel, 0> gap_pixels = {};

}  // namespace title_map_data
