// The 16-colour graphics library the lesson draws with: initgraph, setcolor, putimage, floodfill and the rest.
//
// Everything here draws into the one in-memory screen (platform/screen.h):
// 640 x 480 colour numbers and a 16-entry palette of 6-bit hardware values.
// Coordinates are pixels, x to the right, y down, (0, 0) top left. Drawing
// outside the screen is clipped; nothing is ever written past it.
#pragma once

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };

enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1 };
enum font_names { DEFAULT_FONT = 0, SMALL_FONT = 2 };
enum text_directions { HORIZ_DIR = 0 };

constexpr int MAXCOLORS = 15;

// A palette as setallpalette takes it: `size` entries are applied (above 16
// counts as 16); a negative entry leaves that palette entry as it was.
// The text style in force, as gettextsettings gives it.
struct textsettingstype {
    int font;
    int direction;
    int charsize;
};

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

// With *driver == DETECT picks VGA in its 640 x 480, 16-colour mode and writes
// both back. Switches to a fresh graphics screen: all black, default palette,
// colour WHITE, SOLID_FILL in WHITE, DEFAULT_FONT size 1, COPY_PUT, position (0, 0).
void initgraph(int* driver, int* mode, const char* path);
// Leaves graphics for the text screen (80 x 30 cells, white on black).
void closegraph();

void clearviewport();        // whole screen to colour 0; position to (0, 0)
void setbkcolor(int color);  // colour 0 shows as the standard colour `color`
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
// Fills the 4-connected area around (x, y) up to `border`; a seed on the
// border colour fills nothing.
void floodfill(int x, int y, int border);

void moveto(int x, int y);
void lineto(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
// Degrees, counter-clockwise, 0 to the right and 90 up.
void arc(int x, int y, int start_angle, int end_angle, int radius);
void fillellipse(int x, int y, int x_radius, int y_radius);
void bar(int left, int top, int right, int bottom);  // filled, no outline
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);  // 0 outside the screen

void settextstyle(int font, int direction, int size);
void gettextsettings(textsettingstype* settings);
// Texts are UTF-8, one character a code point (see graphics/fonts.h).
void outtextxy(int x, int y, const char* text);  // left, top justified
int textheight(const char* text);
int textwidth(const char* text);

// 6 + ceil(width / 8) * 4 * height, or 0xFFFF when that reaches 65536.
unsigned imagesize(int left, int top, int right, int bottom);
// Writes width - 1 and height - 1 as little-endian 16-bit words, then each
// row as four bit planes of ceil(width / 8) bytes (plane k holds bit k of each
// pixel, leftmost pixel in the high bit). A rectangle whose block would reach
// 65536 bytes writes nothing: imagesize gives 0xFFFF for it, too small a buffer.
void getimage(int left, int top, int right, int bottom, void* bitmap);
// Draws a block by its own size words. Clipped at the bottom edge; draws
// nothing when the block would pass the right edge. XOR_PUT twice restores.
void putimage(int left, int top, const void* bitmap, int op);

void setallpalette(const palettetype* palette);
