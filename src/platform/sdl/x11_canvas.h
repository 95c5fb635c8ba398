#pragma once

// The window's picture on X11, kept by the game in the X server's own pixel
// format and sent with plain image requests, which the server answers with
// nothing. SDL's window surface waits for the server to finish every update
// before it returns, so each paint would put the game to sleep and wake it
// again; the game paints after nearly every frame tick, and that wait was
// half of its wakes in the attract screen.

#include <SDL.h>

#include <memory>

namespace platform::sdl {

class X11Canvas {
public:
    // The canvas of a window on X11 whose pixels hold their red, green and
    // blue in fields of a layout SDL knows (true or direct colour), written
    // as SDL's own surface writes them; null for any other window, which
    // keeps SDL's surface.
    static std::unique_ptr<X11Canvas> For(SDL_Window* window);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // The pixels, as large as the window, black at first.
    SDL_Surface& surface() { return *surface_; }
    // Sends the area of the picture to the window, without waiting.
    void Show(const SDL_Rect& area);

private:
    struct XParts;
    X11Canvas(std::unique_ptr<XParts> parts, SDL_Surface* surface);

    std::unique_ptr<XParts> parts_;
    SDL_Surface* surface_;
};

}  // namespace platform::sdl
