// The window system on SDL: starting the video subsystem (the window class),
// the one borderless main window, its moves and its cursor.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/embedded_resources.h"
#include "platform/input.h"
#include "platform/message_pump.h"
#include "platform/sdl/event_source.h"
#include "platform/sdl/game_pads.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/x11_errors.h"
#include "platform/window.h"

namespace platform {
namespace {

// SDL refuses larger windows on every platform (X11 itself stops at 32767).
constexpr std::int32_t LargestWindowSize = 16384;

sdl::MainWindowState mainWindow;
SDL_Cursor* arrowCursor = nullptr;

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A user who names a video driver in SDL_VIDEODRIVER gets it.
bool DriverNamedByUser() { return Named("SDL_VIDEODRIVER"); }

// Which drivers SDL may try. Left to itself it tries each it has in turn, and
// the Wayland library writes a line of its own on standard error where it
// finds no Wayland display; so a desktop that names no Wayland display gets
// X11 alone, and where no display is named at all there is nothing to try.
// False then.
bool ChooseVideoDriver() {
    if (DriverNamedByUser() || Named("WAYLAND_DISPLAY")) return true;
    if (!Named("DISPLAY")) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

// When no display can be reached SDL falls back on its own to drivers that
// show nothing to anyone; for the game that means there is no display.
bool OnADesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name = driver;
    const bool invisible = name == "offscreen" || name == "dummy";
    return !invisible || DriverNamedByUser();
}

// The game ends without a word when it has no window. Started from a shell on
// Linux, it says why in one line.
void SayThereIsNoDisplay() {
    if (Named("DISPLAY") || Named("WAYLAND_DISPLAY")) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zumiasteroids: the display cannot be reached, so the window cannot "
                             "open (DISPLAY=%s)\n", display != nullptr ? display : "");
    } else {
        std::fputs("zumiasteroids: there is no display to open the window on (DISPLAY is not "
                   "set)\n", stderr);
    }
}

// The program icon on the window, for the desktop's window lists, switchers
// and pagers, which show it even for a window kept off the taskbar. A window
// without it is still the game's, so a failure here changes nothing else.
void SetWindowIcon(SDL_Window* window) {
    SDL_RWops* stream = SDL_RWFromConstMem(WindowIconBmp, static_cast<int>(WindowIconBmpSize));
    if (stream == nullptr) return;
    SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

sdl::MainWindowState& sdl::MainWindow() { return mainWindow; }

bool RegisterWindowClass(WindowProcedure procedure) {
    if (!ChooseVideoDriver()) {
        SayThereIsNoDisplay();
        return false;
    }
    // The window surface is drawn by the processor. Left to itself SDL would
    // re-create the window to draw through OpenGL, which changes its X id
    // and slows the first picture down by a quarter of a second.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click is a click, also the one that gives the window the focus: SDL
    // would otherwise drop a press that it handles within 10 ms of the focus
    // change, as it does when both wait while the game is busy.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window system itself keeps sending a window every mouse event from
    // a press until its release. SDL's own capture on top of that is undone
    // whenever the pointer leaves the window, and undoing it ends the window
    // system's too, so a drag that outran its window would miss the release.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // A small desktop game has no reason to keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGINT, SIGTERM and SIGHUP are the game's own, the same for all three
    // and for the whole run (SDL would catch two of them, until it ends).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl::CatchEndingSignals();
    sdl::IgnoreFileSizeSignal();
    sdl::ForgiveMessagesToVanishedWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        sdl::RestoreErrorHandler();
        SayThereIsNoDisplay();
        return false;
    }
    if (!OnADesktop()) {
        SDL_Quit();
        sdl::RestoreErrorHandler();
        SayThereIsNoDisplay();
        return false;
    }
    sdl::Pads().Open();
    sdl::SetWindowProcedure(procedure);
    return true;
}

void UnregisterWindowClass() {
    sdl::SetWindowProcedure(nullptr);
    sdl::Pads().Close();
    if (arrowCursor != nullptr) {
        SDL_FreeCursor(arrowCursor);
        arrowCursor = nullptr;
    }
    // With the X server gone SDL cannot end its video, which waits for the
    // server to confirm that the window has gone; the process is about to
    // end, and the system frees what is left.
    if (!sdl::DisplayLost()) SDL_Quit();
    sdl::RestoreErrorHandler();
}

bool CreateMainWindow(std::int32_t left, std::int32_t top, std::int32_t size) {
    if (size <= 0 || size > LargestWindowSize) return false;
    // An enlarged window grows about the centre of the square the game asked
    // for, so it still opens centred on the pointer.
    const int scale = sdl::ChooseScale(size, LargestWindowSize);
    const std::int32_t screenSize = size * scale;
    const std::int32_t growth = (screenSize - size) / 2;
    const Point position{left - growth, top - growth};
    // No border, no caption and no taskbar entry. The title is never shown,
    // but the window system keeps it, and it names the window for tools.
    constexpr Uint32 Flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window = SDL_CreateWindow(WindowClassName, position.x, position.y, screenSize,
                                          screenSize, Flags);
    if (window == nullptr) return false;
    sdl::OutliveLostDisplay(window);
    SetWindowIcon(window);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        SDL_DestroyWindow(window);
        return false;
    }
    // The window opens black, the class background, until the first paint.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    // A program the user starts makes its new window the active one, so the
    // first Ctrl reaches the game. A window manager keeps the window where it
    // is unless asked; this asks, with the desktop's standard activation
    // request, and gives the window the keyboard where there is no manager.
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);

    mainWindow = sdl::MainWindowState{};
    mainWindow.window = window;
    mainWindow.position = position;
    mainWindow.size = size;
    mainWindow.scale = scale;
    Pump().SetClientSize(size);
    return true;
}

void DestroyMainWindow() {
    if (mainWindow.window == nullptr) return;
    if (mainWindow.captured) ReleaseCapture();
    // Without the X server there is no window left to close (see
    // UnregisterWindowClass).
    if (!sdl::DisplayLost()) SDL_DestroyWindow(mainWindow.window);
    mainWindow = sdl::MainWindowState{};
    Pump().SetClientSize(0);
    // The window's timers end with it.
    Pump().KillAllTimers();
}

void SetWindowPos(std::int32_t left, std::int32_t top) {
    if (mainWindow.window == nullptr) return;
    SDL_SetWindowPosition(mainWindow.window, left, top);
    mainWindow.position = Point{left, top};
}

Point ClientToScreen(Point client) {
    return Point{client.x + mainWindow.position.x, client.y + mainWindow.position.y};
}

void SetArrowCursor() {
    if (arrowCursor != nullptr) return;
    arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrowCursor != nullptr) SDL_SetCursor(arrowCursor);
}

}  // namespace platform
