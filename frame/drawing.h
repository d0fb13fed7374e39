// Drawing helpers the scenes share: points joined by straight strokes, and a sprite shown for a
// moment with XOR puts.
#pragma once

#include <initializer_list>
#include <span>

#include "frame/image_block.h"
#include "graphics/console.h"
#include "graphics/graphics.h"

struct Point {
    int x, y;
};

// Joins the points in order with lines in the current colour; a closed shape
// repeats its first point at the end.
inline void polyline(std::span<const Point> points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
}

inline void polyline(std::initializer_list<Point> points) {
    polyline(std::span<const Point>(points.begin(), points.size()));
}

// One frame of an XOR animation: `sprite` put with XOR at (x, y), `ms` of
// delay, and put again, which gives back exactly what lay under it.
inline void flash_sprite(const ImageBlock& sprite, int x, int y, int ms) {
    putimage(x, y, sprite.get(), XOR_PUT);
    delay(ms);
    putimage(x, y, sprite.get(), XOR_PUT);
}

// The same frame for the sprite at several places at once, put in the order given.
inline void flash_sprite(const ImageBlock& sprite, std::initializer_list<Point> places, int ms) {
    for (const Point& at : places) putimage(at.x, at.y, sprite.get(), XOR_PUT);
    delay(ms);
    for (const Point& at : places) putimage(at.x, at.y, sprite.get(), XOR_PUT);
}
