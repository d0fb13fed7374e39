// Drawing helpers the first expedition's scenes share: points joined by straight strokes.
#pragma once

#include <initializer_list>

#include "platform/graphics.h"

namespace first_expedition {

struct Point {
    int x, y;
};

// Joins the points in order with lines in the current colour; a closed shape
// repeats its first point at the end.
inline void polyline(std::initializer_list<Point> points) {
    const Point* previous = nullptr;
    for (const Point& point : points) {
        if (previous) line(previous->x, previous->y, point.x, point.y);
        previous = &point;
    }
}

}  // namespace first_expedition
