#include "platform/sdl/x11_canvas.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/sdl/x11_errors.h"

namespace platform::sdl {

struct X11Canvas::XParts {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
};

namespace {

// The bits each pixel of this depth takes in an image, or 0.
int BitsPerPixel(Display& display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(&display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats != nullptr) XFree(formats);
    return bits;
}

}  // namespace

std::unique_ptr<X11Canvas> X11Canvas::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto parts = std::make_unique<XParts>();
    parts->display = info.info.x11.display;
    parts->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(parts->display, parts->window, &attributes) == 0 ||
        attributes.visual == nullptr ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
        return nullptr;
    }
    const Visual& visual = *attributes.visual;
    const int bits = BitsPerPixel(*parts->display, attributes.depth);
    const Uint32 format = SDL_MasksToPixelFormatEnum(
        bits, static_cast<Uint32>(visual.red_mask), static_cast<Uint32>(visual.green_mask),
        static_cast<Uint32>(visual.blue_mask), 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, bits, format);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // Rows padded to 32 bits, as SDL pads its surfaces' rows.
    constexpr int RowPadBits = 32;
    parts->image = XCreateImage(parts->display, attributes.visual,
                                static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                                static_cast<char*>(surface->pixels), static_cast<unsigned>(width),
                                static_cast<unsigned>(height), RowPadBits, surface->pitch);
    if (parts->image == nullptr || parts->image->bits_per_pixel != bits) {
        if (parts->image != nullptr) {
            parts->image->data = nullptr;  // the surface's
            XDestroyImage(parts->image);
        }
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // SDL writes each pixel in this machine's byte order; Xlib turns it into
    // the server's where the two differ.
    parts->image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    parts->gc = XCreateGC(parts->display, parts->window, 0, nullptr);
    return std::unique_ptr<X11Canvas>(new X11Canvas(std::move(parts), surface));
}

X11Canvas::X11Canvas(std::unique_ptr<XParts> parts, SDL_Surface* surface)
    : parts_(std::move(parts)), surface_(surface) {}

X11Canvas::~X11Canvas() {
    parts_->image->data = nullptr;  // the surface's
    XDestroyImage(parts_->image);
    // Without the X server there is nothing to free there.
    if (!DisplayLost()) XFreeGC(parts_->display, parts_->gc);
    SDL_FreeSurface(surface_);
}

void X11Canvas::Show(const SDL_Rect& area) {
    if (DisplayLost() || area.w <= 0 || area.h <= 0) return;
    XPutImage(parts_->display, parts_->window, parts_->gc, parts_->image, area.x, area.y, area.x,
              area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    // Out now: the game may sleep before it next talks to the server.
    XFlush(parts_->display);
}

}  // namespace platform::sdl
