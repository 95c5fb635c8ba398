#include "platform/sdl/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace platform::sdl {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler previousHandler = nullptr;
bool installed = false;

int PassMessagesToVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// Set where Xlib notices the loss, which may be in any thread that uses the
// connection; read by the message pump and the teardown.
std::atomic<bool> displayLost = false;
std::atomic<bool> lossAnnounced = false;

using IOErrorHandler = int (*)(Display*);

// The main window's connection, and Xlib's handler for the others.
Display* watchedDisplay = nullptr;
IOErrorHandler previousIOHandler = nullptr;

// Xlib's own handler reports the failed connection on standard error. The
// game ends without a word when it loses its window's connection, as it does
// whenever it ends; any other connection still goes to Xlib's report.
int ReportOtherLostDisplays(Display* display) {
    if (display == watchedDisplay) return 0;
    return previousIOHandler != nullptr ? previousIOHandler(display) : 0;
}

// In place of Xlib's exit: the program goes on, and the call that noticed
// the loss returns.
void RememberLostDisplay(Display*, void*) { displayLost = true; }

}  // namespace

void ForgiveMessagesToVanishedWindows() {
    if (installed) return;
    previousHandler = XSetErrorHandler(PassMessagesToVanishedWindows);
    installed = true;
}

void RestoreErrorHandler() {
    if (!installed) return;
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
    installed = false;
}

void OutliveLostDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watchedDisplay = info.info.x11.display;
    const IOErrorHandler previous = XSetIOErrorHandler(ReportOtherLostDisplays);
    if (previous != ReportOtherLostDisplays) previousIOHandler = previous;
    XSetIOErrorExitHandler(watchedDisplay, RememberLostDisplay, nullptr);
}

bool DisplayLost() { return displayLost; }

bool DisplayLossNews() { return displayLost && !lossAnnounced.exchange(true); }

}  // namespace platform::sdl
