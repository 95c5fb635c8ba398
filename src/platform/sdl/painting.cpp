// Painting on SDL: the back buffer's greys are converted to the window
// surface's pixel format, enlarged by the window's scale, and only the pixels
// of the repainted area that changed are converted and sent to the screen;
// a paint that changes nothing sends nothing.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace platform {
namespace {

constexpr int GreyLevels = 256;

// The window surface's pixel value of each grey, worked out once for the
// surface's format so that painting is a table look-up per pixel.
class GreyPixels {
public:
    void PrepareFor(const SDL_PixelFormat& format) {
        if (format.format == format_) return;
        for (int grey = 0; grey < GreyLevels; ++grey) {
            const auto level = static_cast<Uint8>(grey);
            values_[grey] = SDL_MapRGB(&format, level, level, level);
        }
        format_ = format.format;
    }
    Uint32 operator[](std::uint8_t grey) const { return values_[grey]; }

private:
    std::array<Uint32, GreyLevels> values_{};
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
};

GreyPixels greyPixels;
// The area PaintFromBitmap drew, for EndPaint to show.
SDL_Rect paintedArea{};

// One row of the area, each grey written `scale` times side by side:
// whole-word pixels of 1, 2 or 4 bytes.
template <typename Pixel>
void CopyRow(const std::uint8_t* from, Uint8* to, int count, int scale) {
    auto* pixel = reinterpret_cast<Pixel*>(to);
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<Pixel>(greyPixels[from[i]]);
        for (int copy = 0; copy < scale; ++copy) *pixel++ = value;
    }
}

// One row of 3-byte pixels, stored byte by byte in the surface's byte order.
void CopyPackedRow(const std::uint8_t* from, Uint8* to, int count, int scale) {
    for (int i = 0; i < count; ++i) {
        const Uint32 value = greyPixels[from[i]];
        const Uint8 low = value & 0xFF, middle = (value >> 8) & 0xFF, high = (value >> 16) & 0xFF;
        for (int copy = 0; copy < scale; ++copy, to += 3) {
            to[0] = SDL_BYTEORDER == SDL_LIL_ENDIAN ? low : high;
            to[1] = middle;
            to[2] = SDL_BYTEORDER == SDL_LIL_ENDIAN ? high : low;
        }
    }
}

// The back buffer's pixel (x, y) and those after it in its row.
const std::uint8_t* PixelsFrom(const Bitmap& bitmap, std::int32_t x, std::int32_t y) {
    return bitmap.pixels().data() + static_cast<std::size_t>(y) * bitmap.width() +
           static_cast<std::size_t>(x);
}

// Copies pixels first..last-1 of row y of the back buffer to the surface,
// each game pixel a square of scale by scale surface pixels: the row is
// drawn once and the screen rows below it that show the same game row are
// copies of it.
void CopySpan(const Bitmap& source, std::int32_t y, std::int32_t first, std::int32_t last,
              int scale, SDL_Surface& surface) {
    const int bytesPerPixel = surface.format->BytesPerPixel;
    const int count = last - first;
    const auto rowBytes = static_cast<std::size_t>(count * scale * bytesPerPixel);
    const std::uint8_t* from = PixelsFrom(source, first, y);
    Uint8* to = static_cast<Uint8*>(surface.pixels) +
                static_cast<std::ptrdiff_t>(y) * scale * surface.pitch +
                static_cast<std::ptrdiff_t>(first) * scale * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            CopyRow<Uint8>(from, to, count, scale);
            break;
        case 2:
            CopyRow<Uint16>(from, to, count, scale);
            break;
        case 3:
            CopyPackedRow(from, to, count, scale);
            break;
        default:
            CopyRow<Uint32>(from, to, count, scale);
            break;
    }
    for (int copy = 1; copy < scale; ++copy) {
        std::memcpy(to + copy * surface.pitch, to, rowBytes);
    }
}

// Copies the whole area to the surface, and to the record of what it shows
// where there is one. Returns the area.
Rect CopyArea(const Bitmap& source, const Rect& area, int scale, SDL_Surface& surface,
              Bitmap* shown) {
    const auto count = static_cast<std::size_t>(area.right - area.left);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        CopySpan(source, y, area.left, area.right, scale, surface);
        if (shown != nullptr) {
            std::memcpy(&shown->at(area.left, y), PixelsFrom(source, area.left, y), count);
        }
    }
    return area;
}

// Whether eight pixels of two rows are alike.
constexpr std::int32_t WordPixels = sizeof(std::uint64_t);
bool SameWord(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t wordA = 0;
    std::uint64_t wordB = 0;
    std::memcpy(&wordA, a, sizeof wordA);
    std::memcpy(&wordB, b, sizeof wordB);
    return wordA == wordB;
}

// Copies to the surface only the pixels of the area that differ from what it
// shows, row by row from the first changed pixel to the last, and returns
// the smallest rectangle holding them (empty when nothing changed). Most
// ticks move the objects by less than a pixel, so most paints copy nothing.
Rect CopyChanges(const Bitmap& source, const Rect& area, int scale, SDL_Surface& surface,
                 Bitmap& shown) {
    const std::int32_t count = area.right - area.left;
    Rect changed;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* now = PixelsFrom(source, area.left, y);
        std::uint8_t* was = &shown.at(area.left, y);
        if (std::memcmp(now, was, static_cast<std::size_t>(count)) == 0) continue;
        // The rows differ somewhere, so both searches stop inside them; equal
        // stretches are passed over eight pixels at a time.
        std::int32_t first = 0;
        while (first + WordPixels <= count && SameWord(now + first, was + first)) {
            first += WordPixels;
        }
        while (now[first] == was[first]) ++first;
        std::int32_t last = count;
        while (last - WordPixels >= first &&
               SameWord(now + last - WordPixels, was + last - WordPixels)) {
            last -= WordPixels;
        }
        while (now[last - 1] == was[last - 1]) --last;
        CopySpan(source, y, area.left + first, area.left + last, scale, surface);
        std::memcpy(was + first, now + first, static_cast<std::size_t>(last - first));
        changed = UnionRect(changed, Rect{area.left + first, y, area.left + last, y + 1});
    }
    return changed;
}

}  // namespace

void PaintFromBitmap(const Bitmap& backBuffer, const Rect& area) {
    sdl::MainWindowState& mainWindow = sdl::MainWindow();
    if (mainWindow.window == nullptr) return;
    // The surface lives as long as the window keeps its size; asking for it
    // again costs nothing then.
    SDL_Surface* surface = SDL_GetWindowSurface(mainWindow.window);
    if (surface == nullptr) return;
    const int scale = mainWindow.scale;
    Rect clipped;
    const Rect reachable{0, 0, std::min(backBuffer.width(), surface->w / scale),
                         std::min(backBuffer.height(), surface->h / scale)};
    if (!IntersectRect(clipped, area, reachable)) return;

    greyPixels.PrepareFor(*surface->format);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // What the surface shows is known from the first paint on it: the window
    // opens black. A surface made again (or no memory for the record) gets
    // the whole area.
    const bool known = mainWindow.shown != nullptr && mainWindow.shownSurface == surface &&
                       mainWindow.shown->width() == backBuffer.width() &&
                       mainWindow.shown->height() == backBuffer.height();
    Rect sent;
    if (known) {
        sent = CopyChanges(backBuffer, clipped, scale, *surface, *mainWindow.shown);
    } else {
        const bool first = mainWindow.shownSurface == nullptr;
        mainWindow.shown = Bitmap::Create(backBuffer.width(), backBuffer.height());
        mainWindow.shownSurface = surface;
        if (first && mainWindow.shown) {
            sent = CopyChanges(backBuffer, clipped, scale, *surface, *mainWindow.shown);
        } else {
            sent = CopyArea(backBuffer, clipped, scale, *surface, mainWindow.shown.get());
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The window system lost the picture: the whole area goes to the screen.
    if (mainWindow.exposed) {
        sent = clipped;
        mainWindow.exposed = false;
    }
    paintedArea = SDL_Rect{sent.left * scale, sent.top * scale, (sent.right - sent.left) * scale,
                           (sent.bottom - sent.top) * scale};
}

void EndPaint() {
    SDL_Window* window = sdl::MainWindow().window;
    if (window != nullptr && paintedArea.w > 0) {
        SDL_UpdateWindowSurfaceRects(window, &paintedArea, 1);
    }
    paintedArea = SDL_Rect{};
}

}  // namespace platform
