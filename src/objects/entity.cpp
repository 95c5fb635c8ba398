#include "objects/entity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/main_window.h"
#include "app/object_list.h"
#include "objects/debris.h"
#include "platform/window.h"
#include "sound/sound_bank.h"

namespace {

constexpr double FieldHalf = 500.0;
constexpr double FieldSize = 1000.0;
// A world unit is WindowSize * InverseFieldSize pixels (taken as that
// product, which rounds differently from WindowSize / 1000.0).
constexpr double InverseFieldSize = 0.001;
constexpr std::uint8_t White = 255;

constexpr std::int32_t ExplosionLifeSpan = 50;
constexpr double ExplosionGrowth = 1.03;

// Which way a shape crosses an edge: +1 when a vertex lies before the field's
// start, -1 when one lies at or past its end (the last such vertex decides),
// and whether any vertex lies inside.
struct EdgeTest {
    int direction = 0;
    bool anyInside = false;
};

// The edge test on one axis, from the lowest and highest coordinate of the
// vertices there. Adding the half field keeps their order, so the extremes
// tell whether any vertex lies before the field or past it.
EdgeTest TestEdges(std::span<const WorldPoint> points, double low, double high,
                   double WorldPoint::*axis) {
    if (points.empty()) return EdgeTest{};
    const bool before = low + FieldHalf < 0;
    const bool past = high + FieldHalf >= FieldSize;
    if (!before && !past) return EdgeTest{0, true};
    if (!past) return EdgeTest{+1, high + FieldHalf >= 0};
    if (!before) return EdgeTest{-1, low + FieldHalf < FieldSize};
    // Vertices on both sides, wider than the field: every vertex decides.
    EdgeTest test;
    for (const WorldPoint& w : points) {
        const double shifted = w.*axis + FieldHalf;
        if (shifted < 0) {
            test.direction = +1;
        } else if (shifted >= FieldSize) {
            test.direction = -1;
        } else {
            test.anyInside = true;
        }
    }
    return test;
}

std::int32_t Truncate(double value) { return static_cast<std::int32_t>(value); }

// A world point's x and y, and a pixel's, in the compiler's vector types: the
// arithmetic of both coordinates is done at once.
using WorldXY = double __attribute__((vector_size(sizeof(WorldPoint))));
using PixelXY = std::int32_t __attribute__((vector_size(sizeof(platform::Point))));
static_assert(sizeof(WorldXY) == sizeof(WorldPoint) && sizeof(PixelXY) == sizeof(platform::Point));

// Writes the pixel of each point (WorldToPixel's own arithmetic, with its
// scale worked out once) and returns their corners' box, right and bottom
// inclusive; empty at the origin when there are none. The pixels are taken
// two at a time, side by side, to keep their extremes.
platform::Rect PlacePixels(std::span<const WorldPoint> points, std::span<platform::Point> pixels) {
    if (points.empty()) return platform::Rect{};
    const double scale = WindowSize * InverseFieldSize;
    const auto place = [scale](const WorldPoint& w) {
        WorldXY world;
        std::memcpy(&world, &w, sizeof world);
        // The conversion truncates towards zero, as Truncate does.
        return __builtin_convertvector((world + FieldHalf) * scale, PixelXY);
    };
    platform::PairBox box;
    const std::size_t count = points.size();
    std::size_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const platform::PointPair pair =
            __builtin_shufflevector(place(points[k]), place(points[k + 1]), 0, 1, 2, 3);
        box.Add(pair);
        std::memcpy(static_cast<void*>(&pixels[k]), &pair, sizeof pair);
    }
    if (k < count) {  // the last of an odd number, in both halves
        const PixelXY pixel = place(points[k]);
        box.Add(__builtin_shufflevector(pixel, pixel, 0, 1, 0, 1));
        std::memcpy(static_cast<void*>(&pixels[k]), &pixel, sizeof pixel);
    }
    return box.Corners();
}

// Which way the picture crosses an edge of the window on one axis, given the
// lowest and highest coordinate of its points there: +1 when a point lies
// before the window, -1 when one lies at or past its far edge, the last such
// point deciding, 0 when all lie inside.
int EdgeCrossed(std::span<const platform::Point> points, std::int32_t low, std::int32_t high,
                std::int32_t platform::Point::*axis) {
    const bool before = low < 0;
    const bool past = high >= WindowSize;
    if (before != past) return before ? +1 : -1;
    if (!before) return 0;
    // Points on both sides, wider than the window: only in a tiny one.
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        if ((*p).*axis < 0) return +1;
        if ((*p).*axis >= WindowSize) return -1;
    }
    return 0;
}

}  // namespace

std::int32_t WorldToPixel(double world) {
    return Truncate((world + FieldHalf) * (WindowSize * InverseFieldSize));
}

Entity::Entity(EntityKind entityKind, std::span<const WorldPoint> model)
    : screenPoints(model.size()),
      kind(entityKind),
      worldPoints(model.size()),
      modelPoints(model.begin(), model.end()) {}

void Entity::turn() {
    heading += spin;
    // One correction is enough: every spin is smaller than a full turn.
    if (heading >= DegreesPerTurn) {
        heading -= DegreesPerTurn;
    } else if (heading < 0) {
        heading += DegreesPerTurn;
    }
}

void Entity::placeAndWrap() {
    pictureCurrent_ = false;
    // The turn and the extremes are worked out for x and y at once, in the
    // same operations as x0 + (v cos - u sin), y0 + (v sin + u cos).
    const double cosH = CosTable[heading];
    const double sinH = SinTable[heading];
    const WorldXY origin{positionX, positionY};
    const WorldXY forward{cosH, sinH};    // taken v times
    const WorldXY sideways{-sinH, cosH};  // taken u times
    WorldXY low = WorldXY{} + std::numeric_limits<double>::infinity();
    WorldXY high = -low;
    const std::size_t count = modelPoints.size();
    for (std::size_t k = 0; k < count; ++k) {
        const WorldPoint& m = modelPoints[k];  // u sideways, v forward
        const WorldXY w = origin + (m.y * forward + m.x * sideways);
        low = w < low ? w : low;
        high = w > high ? w : high;
        worldPoints[k] = WorldPoint{w[0], w[1]};
    }
    // The bounds are the truncated extremes: truncation never reverses an
    // order, so the extreme of the truncated values is the truncated extreme.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    if (count > 0) {
        left = low[0];
        top = low[1];
        right = high[0];
        bottom = high[1];
        worldBounds =
            platform::Rect{Truncate(left), Truncate(top), Truncate(right), Truncate(bottom)};
    }
    const EdgeTest horizontal = TestEdges(worldPoints, left, right, &WorldPoint::x);
    const EdgeTest vertical = TestEdges(worldPoints, top, bottom, &WorldPoint::y);

    // The whole shape has left across an edge: it comes back at the other one.
    if (horizontal.direction != 0 && !horizontal.anyInside) {
        const int dx = horizontal.direction;
        positionX += dx * FieldSize;
        for (WorldPoint& w : worldPoints) w.x += dx * FieldSize;
        platform::OffsetRect(worldBounds, Truncate(dx * FieldSize), 0);
        platform::OffsetRect(screenBounds, dx * WindowSize, 0);
        for (platform::Point& p : screenPoints) p.x += dx * WindowSize;
    }
    if (vertical.direction != 0 && !vertical.anyInside) {
        const int dy = vertical.direction;
        positionY += dy * FieldSize;
        for (WorldPoint& w : worldPoints) w.y += dy * FieldSize;
        platform::OffsetRect(worldBounds, 0, Truncate(dy * FieldSize));
        platform::OffsetRect(screenBounds, 0, dy * WindowSize);
        for (platform::Point& p : screenPoints) p.y += dy * WindowSize;
    }
}

void Entity::update() {
    positionX += velocityX;
    positionY += velocityY;
    turn();
    placeAndWrap();
}

void Entity::toggleDraw() {
    // The first call stands for the erase half of the cycle: nothing is drawn yet.
    if (!primed) {
        primed = true;
        return;
    }

    if (!pictureCurrent_) placeOnScreen();
    drawShape();
    platform::InvalidateRect(screenBounds);

    // A debris cloud is never shown at the opposite edge.
    if (kind == EntityKind::Debris) return;

    // A shape across an edge shows at once on both sides of the field (and in
    // the opposite corner); the erase call draws the same copies.
    const auto drawCopy = [this](std::int32_t ox, std::int32_t oy) {
        for (platform::Point& p : screenPoints) p = platform::Point{p.x + ox, p.y + oy};
        drawShape();
        platform::Rect copyBounds = screenBounds;
        platform::OffsetRect(copyBounds, ox, oy);
        platform::InvalidateRect(copyBounds);
        for (platform::Point& p : screenPoints) p = platform::Point{p.x - ox, p.y - oy};
    };
    if (copyX_ != 0) drawCopy(copyX_ * WindowSize, 0);
    if (copyY_ != 0) {
        drawCopy(0, copyY_ * WindowSize);
        if (copyX_ != 0) drawCopy(copyX_ * WindowSize, copyY_ * WindowSize);
    }
}

void Entity::placeOnScreen() {
    screenBounds = PlacePixels(worldPoints, screenPoints);
    copyX_ = EdgeCrossed(screenPoints, screenBounds.left, screenBounds.right, &platform::Point::x);
    copyY_ = EdgeCrossed(screenPoints, screenBounds.top, screenBounds.bottom, &platform::Point::y);
    platform::InflateRect(screenBounds, 1, 1);
    pictureCurrent_ = true;
}

void Entity::toggleDrawInGrey(bool inGrey, int grey) {
    platform::Pen kept{};
    if (inGrey) kept = BackBufferDC.SelectPen(GreyPens[grey]);
    Entity::toggleDraw();
    if (inGrey) BackBufferDC.SelectPen(kept);
}

void Entity::drawShape() {
    if (drawsAsPoints()) {
        for (const platform::Point& p : screenPoints) BackBufferDC.SetPixelV(p.x, p.y, White);
    } else {
        // The area to paint is the object's own bounds, marked by toggleDraw.
        BackBufferDC.PolygonWithoutArea(screenPoints);
    }
}

void Entity::onDestroyed() {
    if (kind == EntityKind::Debris || kind == EntityKind::Bullet) return;
    PlayBangSound();
    AddObject(TryCreate<Debris>(*this, ExplosionLifeSpan, ExplosionGrowth));
}
