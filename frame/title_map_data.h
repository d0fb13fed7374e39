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
    {209, 119}, {213, 124}, {214, 130}, {218, 131}, {222, 130}, {225, 133}, {230, 135}, {235, 135},
    {240, 133}, {241, 136}, {241, 143}, {244, 145}, {246, 141}, {250, 145}, {255, 150}, {261, 156},
    {265, 162}, {269, 168}, {278, 168}, {283, 168}, {287, 164}, {289, 168}, {294, 172}, {303, 174},
    {310, 175}, {313, 170}, {317, 172}, {319, 169}, {316, 161}, {317, 154}, {318, 147}, {320, 143},
    {323, 149}, {326, 157}, {329, 161}, {332, 165}, {335, 167}, {339, 172}, {343, 178}, {346, 169},
    {346, 160}, {350, 159}, {354, 162}, {358, 168}, {359, 175}, {355, 182}, {347, 184}, {344, 192},
    {339, 202}, {334, 207}, {329, 215}, {324, 224}, {321, 235}, {320, 242}, {327, 251}, {331, 255},
    {339, 254}, {346, 258}, {359, 265}, {374, 265}, {377, 278}, {383, 286}, {388, 291}, {393, 289},
    {394, 281}, {390, 267}, {386, 265}, {393, 258}, {395, 249}, {392, 239}, {386, 234}, {385, 224},
    {380, 218}, {378, 207}, {387, 206}, {395, 204}, {403, 209}, {409, 208}, {412, 216}, {417, 222},
    {422, 224}, {428, 217}, {428, 208}, {429, 204}, {438, 214}, {447, 218}, {455, 225}, {464, 228},
    {475, 229}, {485, 230}, {492, 237}, {490, 246}, {483, 261}, {470, 268}, {456, 277}, {449, 289},
    {445, 303}, {443, 310}, {448, 304}, {454, 291}, {463, 281}, {470, 281}, {469, 288}, {464, 292},
    {472, 291}, {477, 299}, {481, 299}, {486, 299}, {494, 295}, {491, 289}, {494, 284}, {501, 288},
    {498, 294}, {493, 304}, {489, 309}, {484, 318}, {482, 322}, {477, 318}, {480, 309}, {483, 306},
    {479, 304}, {476, 309}, {474, 311}, {470, 314}, {464, 311}, {459, 301}, {455, 302}, {452, 302},
    {450, 310}, {449, 321}, {447, 324}, {439, 327}, {430, 330}, {426, 337}, {423, 340}, {418, 343},
    {410, 346}, {408, 348}, {406, 351}, {411, 351}, {412, 353}, {406, 355}, {404, 358}, {398, 358},
    {393, 365}, {390, 363}, {392, 361}, {392, 357}, {395, 352}, {394, 344}, {395, 338}, {400, 342},
    {403, 340}, {400, 335}, {395, 332}, {387, 332}, {380, 333}, {376, 332}, {374, 326}, {371, 321},
    {363, 316}, {354, 316}, {349, 320}, {348, 323}, {340, 322}, {330, 320}, {321, 318}, {319, 317},
    {303, 317}, {287, 315}, {272, 313}, {256, 311}, {241, 307}, {226, 303}, {211, 298}, {196, 292},
    {182, 286}, {182, 284}, {181, 279}, {178, 274}, {175, 267}, {170, 262}, {171, 255}, {172, 246},
    {172, 236}, {172, 231}, {178, 224}, {175, 214}, {176, 207}, {177, 200}, {177, 188}, {168, 187},
    {168, 176}, {163, 172}, {176, 157}, {191, 140}, {209, 119},
};
// The large islands, closed.
constexpr MapPoint vancouver[] = {
    {178, 290}, {174, 286}, {170, 280}, {168, 274}, {164, 267}, {165, 261}, {169, 265}, {174, 270},
    {176, 274}, {178, 281}, {179, 286}, {178, 290},
};
constexpr MapPoint newfoundland[] = {
    {496, 277}, {496, 269}, {496, 263}, {493, 252}, {492, 245}, {495, 241}, {499, 248}, {501, 253},
    {507, 252}, {510, 249}, {518, 254}, {523, 256}, {526, 256}, {529, 263}, {525, 264}, {520, 262},
    {518, 267}, {515, 271}, {509, 269}, {500, 274}, {496, 277},
};
constexpr MapPoint baffin[] = {
    {331, 131}, {339, 128}, {347, 127}, {357, 132}, {362, 133}, {375, 141}, {384, 141}, {391, 146},
    {405, 156}, {415, 158}, {412, 165}, {408, 175}, {417, 175}, {415, 182}, {405, 188}, {418, 191},
    {423, 195}, {415, 197}, {403, 196}, {391, 192}, {381, 193}, {374, 190}, {378, 184}, {383, 179},
    {380, 167}, {374, 162}, {365, 160}, {354, 156}, {345, 156}, {340, 149}, {336, 146}, {333, 139},
    {331, 131},
};
constexpr MapPoint victoria[] = {
    {302, 164}, {293, 163}, {285, 163}, {274, 159}, {268, 156}, {263, 150}, {262, 144}, {267, 143},
    {265, 139}, {270, 133}, {276, 129}, {282, 132}, {291, 130}, {297, 134}, {302, 140}, {303, 151},
    {302, 164},
};
constexpr MapPoint banks[] = {
    {250, 126}, {253, 135}, {258, 136}, {263, 134}, {268, 129}, {274, 124}, {273, 118}, {268, 114},
    {261, 112}, {258, 118}, {250, 126},
};
constexpr MapPoint melville[] = {
    {301, 115}, {298, 119}, {290, 118}, {283, 118}, {277, 114}, {278, 107}, {286, 105}, {293, 106},
    {297, 111}, {301, 111}, {301, 115},
};
constexpr MapPoint devon[] = {
    {348, 115}, {347, 121}, {338, 123}, {328, 123}, {325, 119}, {323, 116}, {319, 113}, {317, 109},
    {319, 107}, {324, 109}, {329, 112}, {336, 113}, {344, 112}, {348, 115},
};
constexpr MapPoint ellesmere[] = {
    {348, 107}, {348, 100}, {350, 89}, {352, 81}, {354, 71}, {355, 61}, {354, 55}, {348, 53},
    {343, 52}, {337, 55}, {330, 61}, {325, 69}, {327, 75}, {332, 81}, {334, 88}, {334, 96},
    {331, 102}, {329, 108}, {336, 108}, {341, 108}, {348, 107},
};
constexpr MapPoint axel_heiberg[] = {
    {324, 72}, {328, 77}, {330, 85}, {331, 92}, {326, 95}, {321, 89}, {318, 82}, {321, 75},
    {324, 72},
};
constexpr MapPoint southampton[] = {
    {348, 186}, {355, 189}, {361, 193}, {368, 199}, {363, 202}, {356, 205}, {351, 206}, {348, 201},
    {345, 195}, {345, 190}, {348, 186},
};
// Lakes inside the mainland, closed, left white.
constexpr MapPoint lake_great_bear[] = {
    {232, 176}, {239, 180}, {247, 178}, {251, 176}, {252, 171}, {247, 166}, {241, 168}, {235, 162},
    {231, 165}, {233, 171}, {232, 176},
};
constexpr MapPoint lake_great_slave[] = {
    {243, 211}, {252, 213}, {255, 217}, {263, 214}, {270, 208}, {264, 209}, {256, 205}, {249, 207},
    {243, 208}, {243, 211},
};
constexpr MapPoint lake_winnipeg[] = {
    {311, 305}, {313, 298}, {310, 290}, {307, 280}, {304, 284}, {305, 294}, {308, 301}, {311, 305},
};
// Neighbouring shores, open, left white: the American shores of the Great Lakes, Alaska, Maine
// and Greenland.
constexpr MapPoint superior_south[] = {
    {348, 323}, {335, 334}, {344, 335}, {353, 331}, {356, 327}, {361, 334}, {373, 330}, {376, 332},
};
constexpr MapPoint michigan_huron[] = {
    {376, 332}, {378, 335}, {376, 337}, {371, 336}, {363, 339}, {360, 350}, {361, 362},
};
constexpr MapPoint michigan_huron_1[] = {
    {370, 360}, {368, 349}, {372, 343}, {374, 338}, {376, 337}, {383, 341}, {386, 350}, {383, 353},
    {389, 350}, {392, 357},
};
constexpr MapPoint erie_south[] = {
    {407, 360}, {412, 353},
};
constexpr MapPoint ontario_south[] = {
    {411, 351}, {419, 348}, {424, 345}, {425, 340}, {426, 337},
};
constexpr MapPoint alaska_north[] = {
    {209, 119}, {207, 112}, {203, 107},
};
constexpr MapPoint alaska_south[] = {
    {178, 224}, {170, 225}, {171, 216}, {167, 207}, {170, 197}, {167, 191}, {165, 178}, {160, 172},
    {154, 167},
};
constexpr MapPoint maine[] = {
    {470, 314}, {465, 323}, {458, 332}, {458, 340},
};
constexpr MapPoint greenland[] = {
    {359, 57}, {360, 68}, {361, 80}, {354, 89}, {358, 95}, {368, 101}, {382, 96}, {391, 100},
    {401, 110}, {413, 119}, {424, 123}, {427, 133}, {438, 143}, {450, 152}, {468, 162}, {483, 163},
    {492, 159},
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
    {michigan_huron_1, static_cast<short>(std::size(michigan_huron_1))},
    {erie_south, static_cast<short>(std::size(erie_south))},
    {ontario_south, static_cast<short>(std::size(ontario_south))},
    {alaska_north, static_cast<short>(std::size(alaska_north))},
    {alaska_south, static_cast<short>(std::size(alaska_south))},
    {maine, static_cast<short>(std::size(maine))},
    {greenland, static_cast<short>(std::size(greenland))},
};

// One seed inside each land region, in the order of the closed land polylines above.
constexpr std::array<MapPoint, 11> seeds = {{
    {249, 236},  // mainland
    {173, 277},  // vancouver
    {511, 260},  // newfoundland
    {395, 167},  // baffin
    {287, 147},  // victoria
    {265, 121},  // banks
    {285, 112},  // melville
    {331, 118},  // devon
    {340, 70},  // ellesmere
    {324, 83},  // axel_heiberg
    {354, 197},  // southampton
}};

// Pixels put after the fills; std::array, so that the list may be empty.
constexpr std::array<GapPixel, 0> gap_pixels = {};

}  // namespace title_map_data
