// Fuzz target: the back buffer's drawing primitives with any coordinates of
// the 32-bit range, on any window size from the smallest the game accepts to
// a few hundred pixels. A run of primitives (lines, chained lines, polygons
// of any vertex count, rectangles, pixels and inverting copies from a
// stand-in of the font strip) draws into a bitmap whose pixels are an
// allocation of exactly their size, so a write beside it is caught. After
// each primitive the whole bitmap must equal what the window system's rules
// give when each of their pixels is worked out on its own, and the rectangle
// it reports, where it reports one, must be the one around the pixels it
// wrote.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_check.h"
#include "platform/drawing.h"
#include "text/glyphs.h"

namespace {

using platform::Bitmap;
using platform::MixMode;
using platform::Point;
using platform::Rect;
using Wide = __int128;

constexpr std::int32_t SmallestWindow = 48;
// Larger windows change nothing in how a primitive is clipped, only how
// long each run takes.
constexpr std::int32_t WindowSteps = 127;
// Coordinates near the window, where clipping decides most, or anywhere.
constexpr std::int32_t NearMargin = 2;
constexpr std::size_t MostVertices = 1024;
constexpr std::size_t MostPrimitives = 64;

enum class Primitive : std::uint8_t {
    Line,         // MoveToEx then LineTo
    ChainedLine,  // LineTo from where the last one ended
    Polygon,
    PolygonWithoutArea,  // Polygon's pixels, no rectangle reported
    Rectangle,
    Pixel,
    FontCopy,
    kMaxValue = FontCopy  // the last one, as FuzzedDataProvider::ConsumeEnum asks
};

// The smallest rectangle around the pixels added to it.
struct Box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool empty = true;

    void Add(std::int64_t x, std::int64_t y) { Add(Box{x, y, x + 1, y + 1, false}); }
    void Add(const Box& other) {
        if (other.empty) return;
        if (empty) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    bool Matches(const Rect& rect) const {
        if (empty) return platform::IsRectEmpty(rect);
        return rect == Rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                            static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    }
};

struct Picture {
    std::vector<std::uint8_t> pixels;
    std::int32_t size = 0;
    MixMode mode = MixMode::XorPen;

    // Adds the pixel to the box when it lies inside.
    void Plot(std::int64_t x, std::int64_t y, std::uint8_t grey, Box& touched) {
        if (x < 0 || y < 0 || x >= size || y >= size) return;
        std::uint8_t& pixel = pixels[static_cast<std::size_t>(y * size + x)];
        pixel = mode == MixMode::XorPen ? static_cast<std::uint8_t>(pixel ^ grey) : grey;
        touched.Add(x, y);
    }
};

// ceil(numerator / denominator), denominator positive.
Wide CeilDiv(Wide numerator, Wide denominator) {
    const Wide quotient = numerator / denominator;
    return numerator % denominator > 0 ? quotient + 1 : quotient;
}

// The line by the measured rule: n = max(|dx|, |dy|) pixels k = 0..n-1, the
// major coordinate moving one each pixel, the minor one
// minor0 + ceil((2 * delta * k - n) / (2 * n)). Only the pixels whose major
// coordinate lies in the window are worked out, each on its own.
Box ReferenceLine(Picture& picture, Point from, Point to, std::uint8_t grey) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return Box{};
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major0 = xMajor ? from.x : from.y;
    const std::int64_t minor0 = xMajor ? from.y : from.x;
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    Box touched;
    for (std::int64_t major = 0; major < picture.size; ++major) {
        const std::int64_t k = majorDelta > 0 ? major - major0 : major0 - major;
        if (k < 0 || k >= n) continue;
        const auto minor =
            static_cast<std::int64_t>(minor0 + CeilDiv(Wide{2} * minorDelta * k - n, Wide{2} * n));
        if (xMajor) {
            picture.Plot(major, minor, grey, touched);
        } else {
            picture.Plot(minor, major, grey, touched);
        }
    }
    return touched;
}

Box ReferencePolygon(Picture& picture, const std::vector<Point>& points, std::uint8_t grey) {
    Box touched;
    if (points.size() < 2) return touched;
    for (std::size_t i = 0; i < points.size(); ++i) {
        touched.Add(ReferenceLine(picture, points[i], points[(i + 1) % points.size()], grey));
    }
    return touched;
}

// Destination pixel (dx + i, dy + j) takes source pixel (sx + i, sy + j) for
// 0 <= i < width, 0 <= j < height, where both lie in their bitmaps: walked
// here from the source's side.
Box ReferenceCopy(Picture& picture, const Bitmap& source, std::int64_t dx, std::int64_t dy,
                  std::int64_t width, std::int64_t height, std::int64_t sx, std::int64_t sy) {
    const MixMode mode = std::exchange(picture.mode, MixMode::XorPen);
    Box touched;
    for (std::int32_t y = 0; y < source.height(); ++y) {
        for (std::int32_t x = 0; x < source.width(); ++x) {
            const std::int64_t i = x - sx;
            const std::int64_t j = y - sy;
            if (i < 0 || j < 0 || i >= width || j >= height) continue;
            picture.Plot(dx + i, dy + j, source.at(x, y), touched);
        }
    }
    picture.mode = mode;
    return touched;
}

// The font strip's size, each pixel a different grey, none of them black.
std::unique_ptr<Bitmap> MakeStrip() {
    auto strip = Bitmap::Create(FontStripWidth, GlyphHeight);
    for (std::int32_t y = 0; y < GlyphHeight; ++y) {
        for (std::int32_t x = 0; x < FontStripWidth; ++x) {
            strip->at(x, y) = static_cast<std::uint8_t>((y * FontStripWidth + x) % 255 + 1);
        }
    }
    return strip;
}

std::int32_t Coordinate(FuzzedDataProvider& input, std::int32_t size) {
    if (input.ConsumeBool())
        return input.ConsumeIntegralInRange(-NearMargin * size, (NearMargin + 1) * size);
    return input.ConsumeIntegral<std::int32_t>();
}

Point AnyPoint(FuzzedDataProvider& input, std::int32_t size) {
    const std::int32_t x = Coordinate(input, size);
    return Point{x, Coordinate(input, size)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<Bitmap> strip = MakeStrip();
    FuzzedDataProvider input(data, size);
    const std::int32_t window = SmallestWindow + 2 * input.ConsumeIntegralInRange(0, WindowSteps);
    const std::unique_ptr<Bitmap> bitmap = Bitmap::Create(window, window);
    fuzz::Require(bitmap != nullptr, "a bitmap of a window's size can be made");
    platform::DrawContext context;
    context.SelectBitmap(bitmap.get());
    Picture expected{bitmap->pixels(), window,
                     input.ConsumeBool() ? MixMode::XorPen : MixMode::CopyPen};
    context.SetMixMode(expected.mode);
    Point position{};  // where the context's last line ended

    for (std::size_t n = 0; n < MostPrimitives && input.remaining_bytes() > 0; ++n) {
        const auto grey = input.ConsumeIntegral<std::uint8_t>();
        context.SelectPen(platform::Pen{grey});
        Rect drawn;
        Box reference;
        bool areaReported = true;
        const auto primitive = input.ConsumeEnum<Primitive>();
        switch (primitive) {
            case Primitive::Line:
                position = AnyPoint(input, window);
                context.MoveToEx(position.x, position.y);
                [[fallthrough]];
            case Primitive::ChainedLine: {
                const Point to = AnyPoint(input, window);
                drawn = context.LineTo(to.x, to.y);
                reference = ReferenceLine(expected, position, to, grey);
                position = to;
                break;
            }
            case Primitive::Polygon:
            case Primitive::PolygonWithoutArea: {
                areaReported = primitive == Primitive::Polygon;
                std::vector<Point> points(
                    input.ConsumeIntegralInRange<std::size_t>(0, MostVertices));
                for (Point& p : points) p = AnyPoint(input, window);
                if (areaReported) {
                    drawn = context.Polygon(points);
                } else {
                    context.PolygonWithoutArea(points);
                }
                reference = ReferencePolygon(expected, points, grey);
                break;
            }
            case Primitive::Rectangle: {
                const Point a = AnyPoint(input, window);
                const Point b = AnyPoint(input, window);
                drawn = context.Rectangle(a.x, a.y, b.x, b.y);
                // Sorted corners; an outline of no width or height draws nothing.
                const std::int32_t l = std::min(a.x, b.x), r = std::max(a.x, b.x);
                const std::int32_t t = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
                if (l != r && t != bottom) {
                    reference = ReferencePolygon(
                        expected, {{l, t}, {r - 1, t}, {r - 1, bottom - 1}, {l, bottom - 1}}, grey);
                }
                break;
            }
            case Primitive::Pixel: {
                const Point p = AnyPoint(input, window);
                drawn = context.SetPixelV(p.x, p.y, grey);
                expected.Plot(p.x, p.y, grey, reference);
                break;
            }
            case Primitive::FontCopy: {
                const Point d = AnyPoint(input, window);
                const auto width = input.ConsumeIntegral<std::int32_t>();
                const auto height = input.ConsumeIntegral<std::int32_t>();
                const Point s = AnyPoint(input, window);
                drawn = context.BitBltInvert(d.x, d.y, width, height, *strip, s.x, s.y);
                reference = ReferenceCopy(expected, *strip, d.x, d.y, width, height, s.x, s.y);
                break;
            }
        }
        fuzz::Require(bitmap->pixels() == expected.pixels,
                      "a primitive writes exactly the pixels of its rule inside the bitmap");
        fuzz::Require(!areaReported || reference.Matches(drawn),
                      "a primitive reports the rectangle around the pixels it wrote");
    }
    return 0;
}
