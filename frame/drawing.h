// Drawing helper the scenes share: points joined by straight strokes.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/graphics.h"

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
