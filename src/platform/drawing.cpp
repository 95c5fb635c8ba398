#include "platform/drawing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace platform {

namespace {

// The largest bitmap we agree to make: a 32768 x 32768 buffer, far beyond any
// screen. Refusing bigger sizes up front keeps a mistaken size from
// exhausting memory and keeps the size computation from overflowing.
constexpr std::size_t kMaxPixelCount = std::size_t{1} << 30;

// A line may run across the whole 32-bit coordinate range, so its step count
// and deltas take 33 bits and their products in the rounding rule take 66:
// those products are formed in 128 bits.
using Wide = __int128;

// Up to this many steps the rounding rule's products, at most 2 * steps^2,
// stay below 2^61 and are formed in 64 bits, without a 128-bit division;
// only lines across most of the 32-bit range take the wide path.
constexpr std::int64_t NarrowStepLimit = std::int64_t{1} << 30;

// ceil(numerator / denominator) for a positive denominator.
template <typename Integer>
std::int64_t CeilDiv(Integer numerator, Integer denominator) {
    Integer quotient = numerator / denominator;  // truncates towards zero
    if (numerator % denominator > 0) ++quotient;
    return static_cast<std::int64_t>(quotient);
}

// The smallest k in [first, last) for which the monotonic predicate holds
// (false for small k, true from some k on), or last when it never does.
template <typename Predicate>
std::int64_t FirstWhere(std::int64_t first, std::int64_t last, Predicate holds) {
    // Most lines are not clipped at all; they settle here without a search.
    if (first == last || holds(first)) return first;
    if (!holds(last - 1)) return last;
    // Now holds(first) is false and holds(last - 1) is true.
    ++first;
    --last;
    while (first < last) {
        const std::int64_t middle = first + (last - first) / 2;
        if (holds(middle)) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    return first;
}

// A line seen along its major axis, the one that advances by one every pixel.
// Pixel k (0 <= k < steps) sits at major0 + k * majorStep on that axis and,
// on the minor axis, at the exact line's position rounded to the nearest
// integer, exact halves going to the smaller coordinate.
struct MajorMinorLine {
    std::int64_t major0 = 0;
    std::int64_t majorStep = 1;  // +1 or -1
    std::int64_t minor0 = 0;
    std::int64_t minorDelta = 0;  // signed, |minorDelta| <= steps
    std::int64_t steps = 0;

    std::int64_t Major(std::int64_t k) const { return major0 + k * majorStep; }
    std::int64_t Minor(std::int64_t k) const {
        if (steps <= NarrowStepLimit) {
            return minor0 + CeilDiv(2 * minorDelta * k - steps, 2 * steps);
        }
        return minor0 + CeilDiv(Wide{2} * minorDelta * k - steps, Wide{2} * steps);
    }
    // The remainder of pixel k's rounding division, in [0, 2 * steps), for
    // its minor coordinate `minor`.
    std::int64_t Remainder(std::int64_t k, std::int64_t minor) const {
        if (steps <= NarrowStepLimit) {
            return 2 * steps * (minor - minor0) - (2 * minorDelta * k - steps);
        }
        return static_cast<std::int64_t>(Wide{2} * steps * (minor - minor0) -
                                         (Wide{2} * minorDelta * k - steps));
    }
};

struct KRange {
    std::int64_t first = 0;
    std::int64_t last = 0;  // exclusive
};

// The pixels k whose major coordinate lies in [0, extent): the major axis
// moves by one per pixel, so this is a plain interval.
KRange MajorRange(const MajorMinorLine& line, std::int64_t extent) {
    KRange range;
    if (line.majorStep > 0) {
        range = {-line.major0, extent - line.major0};
    } else {
        range = {line.major0 - extent + 1, line.major0 + 1};
    }
    range.first = std::max<std::int64_t>(range.first, 0);
    range.last = std::min(range.last, line.steps);
    return range;
}

// Narrows the range to the pixels whose minor coordinate lies in [0, extent).
// The minor coordinate never moves against the sign of minorDelta, so each
// bound is the first k past a threshold and a binary search finds it exactly.
KRange NarrowToMinor(const MajorMinorLine& line, KRange range, std::int64_t extent) {
    if (line.minorDelta >= 0) {
        range.first =
            FirstWhere(range.first, range.last, [&](auto k) { return line.Minor(k) >= 0; });
        range.last =
            FirstWhere(range.first, range.last, [&](auto k) { return line.Minor(k) >= extent; });
    } else {
        range.first =
            FirstWhere(range.first, range.last, [&](auto k) { return line.Minor(k) < extent; });
        range.last = FirstWhere(range.first, range.last, [&](auto k) { return line.Minor(k) < 0; });
    }
    return range;
}

// The rounding rule's division along a line of 32-bit extent, stepped one
// pixel at a time, and how the minor coordinate moves at each step (+1, 0 or
// -1). DrawSegment keeps the remainder in [0, 2 * steps), starting at `steps`
// on the start pixel, and moves the minor coordinate when it leaves that range
// below (a line going up the minor axis) or above (going down). Here a line
// going down keeps it mirrored, as 2 * steps - 1 minus DrawSegment's, so that
// both directions leave below; a step is then free of branches, since a
// line's minor steps come too irregularly to be predicted.
struct MinorStepper {
    static constexpr int SignBit = 31;

    std::int32_t remainder;
    std::int32_t denominator;
    std::int32_t numeratorStep;  // twice the minor extent, never negative
    std::int32_t direction;

    constexpr MinorStepper(std::int32_t steps, std::int32_t minorDelta)
        : remainder(minorDelta < 0 ? steps - 1 : steps),
          denominator(2 * steps),
          numeratorStep(2 * (minorDelta < 0 ? -minorDelta : minorDelta)),
          direction(minorDelta < 0 ? -1 : +1) {}

    constexpr std::int32_t Next() {
        remainder -= numeratorStep;
        // All ones when the remainder fell below 0, else 0.
        const std::int32_t moves = remainder >> SignBit;
        remainder += denominator & moves;
        return direction & moves;
    }
};

// A line's pixels relative to its start, one after another: the major axis
// moves by one each step and the minor axis as the stepper says.
class LineWalk {
public:
    constexpr LineWalk(std::int32_t dx, std::int32_t dy)
        : xMajor_((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)),
          steps_(xMajor_ ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy)),
          majorStep_(xMajor_ ? Point{dx < 0 ? -1 : 1, 0} : Point{0, dy < 0 ? -1 : 1}),
          minorUnit_(xMajor_ ? Point{0, 1} : Point{1, 0}),
          stepper_(steps_, xMajor_ ? dy : dx) {}

    constexpr std::int32_t steps() const { return steps_; }
    constexpr Point at() const { return at_; }
    constexpr void Next() {
        const std::int32_t carry = stepper_.Next();
        at_ = Point{at_.x + majorStep_.x + carry * minorUnit_.x,
                    at_.y + majorStep_.y + carry * minorUnit_.y};
    }

private:
    bool xMajor_;
    std::int32_t steps_;
    Point majorStep_;
    Point minorUnit_;
    MinorStepper stepper_;
    Point at_{};
};

// A bitmap's pixels and size as the line code reads them. The line code takes
// it by value: writing a pixel writes a byte, which C++ lets alias any object,
// so with the Bitmap itself the compiler would read its size and storage
// again after every pixel; a copy in registers cannot be aliased.
class Raster {
public:
    Raster(Bitmap& bitmap, const ShortLineOffsets& shortLineOffsets)
        : pixels_(&bitmap.at(0, 0)),
          width_(bitmap.width()),
          height_(bitmap.height()),
          shortLineOffsets_(&shortLineOffsets) {}

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    std::uint8_t& at(std::int32_t x, std::int32_t y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    const ShortLineOffsets& shortLineOffsets() const { return *shortLineOffsets_; }

private:
    std::uint8_t* pixels_;
    std::int32_t width_;
    std::int32_t height_;
    const ShortLineOffsets* shortLineOffsets_;
};

// A short line's place in the tables, by its extent on each axis.
constexpr std::size_t ShortLineIndex(std::int32_t dx, std::int32_t dy) {
    return static_cast<std::size_t>((dy + ShortLineSteps) * ShortLineSpan + dx + ShortLineSteps);
}

// Lines of up to ShortLineSteps steps are drawn by exclusive-or from a table
// of their pixels, with no loop: at the game's usual window sizes nearly
// every edge of an outline is such a line.
struct ShortLine {
    static constexpr std::uint8_t Drawn = 0xFF;  // the mask of a pixel of the line

    // Pixel k relative to the start; the slots past the line's end stay at
    // the start with a mask of 0, so drawing them changes nothing.
    std::array<std::int8_t, ShortLineSteps> x{};
    std::array<std::int8_t, ShortLineSteps> y{};
    std::array<std::uint8_t, ShortLineSteps> mask{};
    Point last{};  // the last pixel drawn
};

constexpr std::array<ShortLine, ShortLineSpan * ShortLineSpan> ShortLines = [] {
    std::array<ShortLine, ShortLineSpan * ShortLineSpan> lines{};
    for (std::int32_t dy = -ShortLineSteps; dy <= ShortLineSteps; ++dy) {
        for (std::int32_t dx = -ShortLineSteps; dx <= ShortLineSteps; ++dx) {
            ShortLine& line = lines[ShortLineIndex(dx, dy)];
            LineWalk walk(dx, dy);
            for (std::int32_t k = 0; k < walk.steps(); ++k) {
                line.x[k] = static_cast<std::int8_t>(walk.at().x);
                line.y[k] = static_cast<std::int8_t>(walk.at().y);
                line.mask[k] = ShortLine::Drawn;
                line.last = walk.at();
                walk.Next();
            }
        }
    }
    return lines;
}();

// Whether a line of this extent is in the short-line table.
constexpr bool IsShortLine(std::int32_t dx, std::int32_t dy) {
    return dx >= -ShortLineSteps && dx <= ShortLineSteps && dy >= -ShortLineSteps &&
           dy <= ShortLineSteps;
}

// The short lines' pixels as offsets from their start in a bitmap of this width.
ShortLineOffsets ShortLineOffsetsFor(std::int32_t width) {
    ShortLineOffsets offsets{};
    for (std::size_t i = 0; i < ShortLines.size(); ++i) {
        for (std::int32_t k = 0; k < ShortLineSteps; ++k) {
            offsets[i][k] = ShortLines[i].y[k] * width + ShortLines[i].x[k];
        }
    }
    return offsets;
}

// The line from `from` to `to` when both ends lie in the bitmap: then it lies
// in it whole, since every pixel sits between the ends on both axes. Nearly
// every line of the game's pictures is such a line, a few pixels long, so
// this is the rule of DrawSegment below without the search for the visible
// part, in the bitmap's own (at most 16-bit) coordinates. It is inlined into
// its callers, so an outline that needs no area skips working it out.
[[gnu::always_inline]] inline Rect DrawVisibleSegment(Raster raster, Point from, Point to,
                                                      std::uint8_t grey, MixMode mode) {
    const std::int32_t dx = to.x - from.x;
    const std::int32_t dy = to.y - from.y;
    const bool noExtent = dx == 0 && dy == 0;
    const std::ptrdiff_t rowStride = raster.width();
    std::uint8_t* const start = &raster.at(from.x, from.y);
    Point last;
    if (mode == MixMode::XorPen && IsShortLine(dx, dy)) {
        // A line of no extent has no pixels in the table, so this draws
        // nothing for it; it is tested after, where only the area depends
        // on it, and a caller that wants no area does not test it at all.
        const std::size_t index = ShortLineIndex(dx, dy);
        const ShortLine& line = ShortLines[index];
        const auto& offsets = raster.shortLineOffsets()[index];
        for (std::int32_t k = 0; k < ShortLineSteps; ++k) {
            start[offsets[k]] ^= static_cast<std::uint8_t>(grey & line.mask[k]);
        }
        if (noExtent) return Rect{};
        last = line.last;
    } else {
        if (noExtent) return Rect{};
        // Walked in the bitmap's memory: the major step and the minor unit
        // as strides.
        const std::int32_t width = dx < 0 ? -dx : dx;
        const std::int32_t height = dy < 0 ? -dy : dy;
        const bool xMajor = width >= height;
        const std::int32_t steps = xMajor ? width : height;
        const std::ptrdiff_t majorStride =
            xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -rowStride : rowStride);
        const std::ptrdiff_t minorUnit = xMajor ? rowStride : 1;
        MinorStepper stepper(steps, xMajor ? dy : dx);
        std::int32_t minorMoved = 0;
        std::uint8_t* pixel = start;
        for (std::int32_t k = 0;;) {
            CombinePixel(*pixel, grey, mode);
            if (++k == steps) break;
            const std::int32_t carry = stepper.Next();
            minorMoved += carry;
            pixel += majorStride + carry * minorUnit;
        }
        // The last pixel drawn is one major step short of the end.
        const std::int32_t majorMoved = steps - 1;
        last = xMajor ? Point{dx < 0 ? -majorMoved : majorMoved, minorMoved}
                      : Point{minorMoved, dy < 0 ? -majorMoved : majorMoved};
    }
    last = Point{from.x + last.x, from.y + last.y};
    return Rect{std::min(from.x, last.x), std::min(from.y, last.y), std::max(from.x, last.x) + 1,
                std::max(from.y, last.y) + 1};
}

// The edges of a closed outline whose corners all lie in the bitmap, so that
// every edge does too. Kept apart from the clipped case, with the mix mode
// fixed, so that its few values stay in registers.
template <MixMode Mode>
[[gnu::noinline]] void DrawInsideOutline(Raster raster, std::span<const Point> points,
                                         std::uint8_t grey) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point to = i + 1 < points.size() ? points[i + 1] : points.front();
        DrawVisibleSegment(raster, points[i], to, grey, Mode);
    }
}

// Whether a primitive works out the area it touched, for a caller that marks
// that area for repainting, or only draws its pixels.
enum class Area { Reported, Unreported };

// Up to this many steps, a line that crosses the bitmap's edge is walked
// pixel by pixel, each tested against the bitmap, rather than searched for
// its visible part: a few tests cost less than the search's divisions.
constexpr std::int64_t WalkedStepLimit = 64;

// The line from `from` to `to`, of at most WalkedStepLimit steps, with the
// pixels that fall outside the bitmap left out. The line is monotonic on both
// axes, so the pixels inside run from the first one drawn to the last one
// drawn. With the area unreported it returns an empty rectangle.
template <Area area>
Rect WalkShortSegment(Raster raster, Point from, Point to, std::uint8_t grey, MixMode mode) {
    Point first;
    Point last;
    bool drawn = false;
    const auto visit = [&](Point p) {
        if (raster.contains(p.x, p.y)) {
            CombinePixel(raster.at(p.x, p.y), grey, mode);
            if constexpr (area == Area::Reported) {
                if (!drawn) first = p;
                last = p;
                drawn = true;
            }
        }
    };
    const std::int32_t dx = to.x - from.x;
    const std::int32_t dy = to.y - from.y;
    if (IsShortLine(dx, dy)) {
        // The pixels come from the short-line table, without stepping.
        const ShortLine& line = ShortLines[ShortLineIndex(dx, dy)];
        for (std::int32_t k = 0; k < ShortLineSteps && line.mask[k] != 0; ++k) {
            visit(Point{from.x + line.x[k], from.y + line.y[k]});
        }
    } else {
        LineWalk walk(dx, dy);
        for (std::int32_t k = 0; k < walk.steps(); ++k, walk.Next()) {
            visit(Point{from.x + walk.at().x, from.y + walk.at().y});
        }
    }
    if (!drawn) return Rect{};
    return Rect{std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x) + 1,
                std::max(first.y, last.y) + 1};
}

// A line too long to walk that crosses the bitmap's edge, or reaches far
// beyond it: only its visible part is visited, found by a search.
[[gnu::noinline]] Rect DrawClippedSegment(Raster raster, Point from, Point to, std::uint8_t grey,
                                          MixMode mode) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    // Exact diagonals count as x-major; having no ties, they draw the same
    // either way.
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t width = raster.width();
    const std::int64_t height = raster.height();
    MajorMinorLine line;
    line.steps = steps;
    if (xMajor) {
        line.major0 = from.x;
        line.majorStep = dx < 0 ? -1 : 1;
        line.minor0 = from.y;
        line.minorDelta = dy;
    } else {
        line.major0 = from.y;
        line.majorStep = dy < 0 ? -1 : 1;
        line.minor0 = from.x;
        line.minorDelta = dx;
    }
    // A line whose two ends lie in the bitmap lies in it whole: every pixel
    // sits between the ends on both axes. The game's own pictures are such
    // lines but for the copies across an edge, so most lines skip the
    // search for the visible part.
    const KRange range =
        NarrowToMinor(line, MajorRange(line, xMajor ? width : height), xMajor ? height : width);
    if (range.first >= range.last) return Rect{};

    // From the first visible pixel on, the rounding rule's division is kept
    // as a quotient (the minor coordinate) and a remainder in
    // [0, denominator), updated exactly at each step in 64 bits: the closed
    // form without a division per pixel.
    std::int64_t minor = line.Minor(range.first);
    std::int64_t remainder = line.Remainder(range.first, minor);
    const std::int64_t denominator = 2 * steps;
    const std::int64_t numeratorStep = 2 * line.minorDelta;

    const std::int64_t firstMajor = line.Major(range.first);
    const std::int64_t firstMinor = minor;
    const std::ptrdiff_t rowStride = raster.width();
    const std::ptrdiff_t majorStride = xMajor ? line.majorStep : line.majorStep * rowStride;
    const std::ptrdiff_t minorUnit = xMajor ? rowStride : 1;
    std::uint8_t* pixel = xMajor ? &raster.at(static_cast<std::int32_t>(firstMajor),
                                              static_cast<std::int32_t>(firstMinor))
                                 : &raster.at(static_cast<std::int32_t>(firstMinor),
                                              static_cast<std::int32_t>(firstMajor));
    for (std::int64_t k = range.first;;) {
        CombinePixel(*pixel, grey, mode);
        if (++k == range.last) break;
        pixel += majorStride;
        remainder -= numeratorStep;
        // |minorDelta| <= steps, so one correction brings the remainder back.
        if (remainder < 0) {
            remainder += denominator;
            ++minor;
            pixel += minorUnit;
        } else if (remainder >= denominator) {
            remainder -= denominator;
            --minor;
            pixel -= minorUnit;
        }
    }

    const std::int64_t lastMajor = line.Major(range.last - 1);
    const auto [majorLow, majorHigh] = std::minmax(firstMajor, lastMajor);
    const auto [minorLow, minorHigh] = std::minmax(firstMinor, minor);
    // Every coordinate here is inside the bitmap, so it fits 32 bits.
    const auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    if (xMajor) {
        return Rect{narrow(majorLow), narrow(minorLow), narrow(majorHigh + 1),
                    narrow(minorHigh + 1)};
    }
    return Rect{narrow(minorLow), narrow(majorLow), narrow(minorHigh + 1), narrow(majorHigh + 1)};
}

// Draws the line from `from` to `to`, end pixel left out, visiting only the
// pixels that lie inside the bitmap. The common cases are inlined into the
// callers: the whole line inside, the whole line beyond one side, and a short
// line across an edge.
template <Area area>
[[gnu::always_inline]] inline Rect DrawSegment(Raster raster, Point from, Point to,
                                               std::uint8_t grey, MixMode mode) {
    if (raster.contains(from.x, from.y) && raster.contains(to.x, to.y)) {
        return DrawVisibleSegment(raster, from, to, grey, mode);
    }
    // Both ends beyond the same side of the bitmap: so is every pixel between
    // them. The copies of a shape drawn at the opposite edges are mostly such
    // lines.
    if ((from.x < 0 && to.x < 0) || (from.y < 0 && to.y < 0) ||
        (from.x >= raster.width() && to.x >= raster.width()) ||
        (from.y >= raster.height() && to.y >= raster.height())) {
        return Rect{};
    }
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (steps == 0) return Rect{};
    // Both ends are 32-bit coordinates no more than the limit apart, so every
    // pixel between them is one too.
    if (steps <= WalkedStepLimit) return WalkShortSegment<area>(raster, from, to, grey, mode);
    return DrawClippedSegment(raster, from, to, grey, mode);
}

// The closed outline through the points, each edge an independent line.
template <Area area>
Rect DrawOutline(Raster raster, std::span<const Point> points, std::uint8_t grey, MixMode mode) {
    if (points.size() < 2) return Rect{};
    // The game's outlines lie in the bitmap unless they cross its edge. When
    // the corners' box is inside, so is every corner and every edge, drawn
    // without the clipping's checks, and the pixels drawn span exactly that
    // box (each corner starts an edge, or is the same point as the next
    // corner), unless all the corners are one point and nothing is drawn.
    const Rect corners = CornersBox(points);
    if (raster.contains(corners.left, corners.top) &&
        raster.contains(corners.right, corners.bottom)) {
        if (mode == MixMode::XorPen) {
            DrawInsideOutline<MixMode::XorPen>(raster, points, grey);
        } else {
            DrawInsideOutline<MixMode::CopyPen>(raster, points, grey);
        }
        if (corners.left == corners.right && corners.top == corners.bottom) return Rect{};
        return Rect{corners.left, corners.top, corners.right + 1, corners.bottom + 1};
    }
    Rect touched;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point to = i + 1 < points.size() ? points[i + 1] : points.front();
        const Rect edge = DrawSegment<area>(raster, points[i], to, grey, mode);
        if constexpr (area == Area::Reported) touched = UnionRect(touched, edge);
    }
    return touched;
}

// The part [first, last) of 0 <= i < count whose destination (d + i) and
// source (s + i) both fall in their bitmaps, for one axis of a block copy.
KRange BlockRange(std::int64_t count, std::int64_t d, std::int64_t destinationExtent,
                  std::int64_t s, std::int64_t sourceExtent) {
    return KRange{std::max({std::int64_t{0}, -d, -s}),
                  std::min({count, destinationExtent - d, sourceExtent - s})};
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::Create(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    if (columns > kMaxPixelCount / rows) return nullptr;

    // The pixel store is a standard vector, whose allocation reports failure
    // only by throwing; that failure stays here as an empty result.
    std::vector<std::uint8_t> pixels;
    try {
        pixels.resize(columns * rows);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(width, height, std::move(pixels)));
}

Bitmap* DrawContext::SelectBitmap(Bitmap* bitmap) {
    if (bitmap) shortLineOffsets_ = ShortLineOffsetsFor(bitmap->width());
    return std::exchange(bitmap_, bitmap);
}

Pen DrawContext::SelectPen(Pen pen) { return std::exchange(pen_, pen); }

MixMode DrawContext::SetMixMode(MixMode mode) { return std::exchange(mode_, mode); }

void DrawContext::MoveToEx(std::int32_t x, std::int32_t y) { position_ = Point{x, y}; }

Rect DrawContext::LineTo(std::int32_t x, std::int32_t y) {
    const Point from = std::exchange(position_, Point{x, y});
    if (!bitmap_) return Rect{};
    return DrawSegment<Area::Reported>(Raster(*bitmap_, shortLineOffsets_), from, position_,
                                       pen_.grey, mode_);
}

Rect DrawContext::Polygon(std::span<const Point> points) {
    if (!bitmap_) return Rect{};
    return DrawOutline<Area::Reported>(Raster(*bitmap_, shortLineOffsets_), points, pen_.grey,
                                       mode_);
}

void DrawContext::PolygonWithoutArea(std::span<const Point> points) {
    if (!bitmap_) return;
    DrawOutline<Area::Unreported>(Raster(*bitmap_, shortLineOffsets_), points, pen_.grey, mode_);
}

Rect DrawContext::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom) {
    const auto [l, r] = std::minmax(left, right);
    const auto [t, b] = std::minmax(top, bottom);
    if (l == r || t == b) return Rect{};
    // r > l and b > t, so r - 1 and b - 1 cannot overflow.
    const std::array<Point, 4> corners{Point{l, t}, Point{r - 1, t}, Point{r - 1, b - 1},
                                       Point{l, b - 1}};
    return Polygon(corners);
}

Rect DrawContext::FillRect(const Rect& rect, std::uint8_t grey) {
    Rect area;
    if (!bitmap_ || !IntersectRect(area, rect, Rect{0, 0, bitmap_->width(), bitmap_->height()})) {
        return Rect{};
    }
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        std::fill_n(&bitmap_->at(area.left, y), area.right - area.left, grey);
    }
    return area;
}

Rect DrawContext::BitBltInvert(std::int32_t dx, std::int32_t dy, std::int32_t width,
                               std::int32_t height, const Bitmap& source, std::int32_t sx,
                               std::int32_t sy) {
    if (!bitmap_) return Rect{};
    const KRange columns = BlockRange(width, dx, bitmap_->width(), sx, source.width());
    const KRange rows = BlockRange(height, dy, bitmap_->height(), sy, source.height());
    if (columns.first >= columns.last || rows.first >= rows.last) return Rect{};

    // When a bitmap is copied onto itself, every source pixel must be read
    // before it is overwritten, as the window system does: walk backwards
    // when the source lies before the destination in row-major order.
    const bool backwards = &source == bitmap_ && (sy < dy || (sy == dy && sx < dx));
    const std::int64_t count = columns.last - columns.first;
    const std::uint8_t* sourceBase = source.pixels().data();
    const auto sourceWidth = static_cast<std::size_t>(source.width());
    for (std::int64_t n = 0; n < rows.last - rows.first; ++n) {
        const std::int64_t j = backwards ? rows.last - 1 - n : rows.first + n;
        std::uint8_t* destination = &bitmap_->at(static_cast<std::int32_t>(dx + columns.first),
                                                 static_cast<std::int32_t>(dy + j));
        const std::uint8_t* from = sourceBase + static_cast<std::size_t>(sy + j) * sourceWidth +
                                   static_cast<std::size_t>(sx + columns.first);
        for (std::int64_t m = 0; m < count; ++m) {
            const std::int64_t i = backwards ? count - 1 - m : m;
            destination[i] ^= from[i];
        }
    }
    const auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    return Rect{narrow(dx + columns.first), narrow(dy + rows.first), narrow(dx + columns.last),
                narrow(dy + rows.last)};
}

}  // namespace platform
