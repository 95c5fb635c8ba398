#pragma once

// What the files of the SDL backend share about the one main window. Only
// this folder includes SDL.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/drawing.h"
#include "platform/geometry.h"

namespace platform::sdl {

struct MainWindowState {
    SDL_Window* window = nullptr;
    // Where the game last placed the window. Window moves are the game's own
    // (the drag), so this is known without asking the window system, whose
    // answer lags behind a move that is still on its way.
    Point position{};
    // The window's side in game pixels, and the screen pixels each game
    // pixel takes on either axis. Positions on the screen and in the window
    // are in screen pixels.
    std::int32_t size = 0;
    int scale = 1;
    // Set by SetCapture: the pointer is then followed on every pass of the
    // message pump.
    bool captured = false;
    // The greys the window surface shows, in game pixels, so that a paint
    // converts and sends only the pixels that changed; made at the first
    // paint, on the surface it was made for. The surface opens black.
    std::unique_ptr<Bitmap> shown;
    SDL_Surface* shownSurface = nullptr;
    // Set when the window system has lost what the window showed: the next
    // paint sends its whole area again, changed or not.
    bool exposed = false;
};

// The main window; window == nullptr while there is none.
MainWindowState& MainWindow();

}  // namespace platform::sdl
