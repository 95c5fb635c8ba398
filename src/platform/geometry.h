#pragma once

// Points and rectangles as the window system measures them, and the few
// rectangle helpers the game uses. Right and bottom are exclusive.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace platform {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// These run for every line and every object drawn, so they are inline.

// True when the rectangle holds no pixel (right <= left or bottom <= top).
inline bool IsRectEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Grows the rectangle by dx on the left and right and by dy on top and bottom.
inline void InflateRect(Rect& r, std::int32_t dx, std::int32_t dy) {
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
}

// Moves the rectangle by (dx, dy).
inline void OffsetRect(Rect& r, std::int32_t dx, std::int32_t dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// The overlap of a and b; returns false, with out set empty, when they share
// no pixel (rectangles that only touch along an edge do not overlap).
inline bool IntersectRect(Rect& out, const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) {
        out = Rect{};
        return false;
    }
    out = r;
    return true;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect UnionRect(const Rect& a, const Rect& b) {
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Two points side by side (x, y, x, y) in one of the compiler's vector types,
// so that the extremes of an outline's points are kept two at a time.
using PointPair = std::int32_t __attribute__((vector_size(2 * sizeof(Point))));
static_assert(sizeof(PointPair) == 2 * sizeof(Point));

// The running extremes of points added two at a time.
class PairBox {
public:
    void Add(PointPair p) {
        low_ = p < low_ ? p : low_;
        high_ = p > high_ ? p : high_;
    }
    // The corners' box of the points added, right and bottom inclusive.
    Rect Corners() const {
        return Rect{std::min(low_[0], low_[2]), std::min(low_[1], low_[3]),
                    std::max(high_[0], high_[2]), std::max(high_[1], high_[3])};
    }

private:
    PointPair low_ = PointPair{} + std::numeric_limits<std::int32_t>::max();
    PointPair high_ = PointPair{} + std::numeric_limits<std::int32_t>::min();
};

// The corners' box of the points, right and bottom inclusive; empty at the
// origin when there are none.
inline Rect CornersBox(std::span<const Point> points) {
    if (points.empty()) return Rect{};
    PairBox box;
    std::size_t k = 0;
    for (; k + 2 <= points.size(); k += 2) {
        PointPair pair;
        std::memcpy(&pair, &points[k], sizeof pair);
        box.Add(pair);
    }
    // The last of an odd number, in both halves.
    if (k < points.size()) box.Add(PointPair{points[k].x, points[k].y, points[k].x, points[k].y});
    return box.Corners();
}

// True when left <= x < right and top <= y < bottom.
inline bool PtInRect(const Rect& r, Point p) {
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

}  // namespace platform
