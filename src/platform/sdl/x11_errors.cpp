#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler previousHandler = nullptr;
bool installed = false;

int PassMessagesToVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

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

}  // namespace platform::sdl
