#include "platform/sdl/scale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::sdl {
namespace {

// The dots per inch a desktop at its normal size has: Xft.dpi is this times
// the desktop's scale.
constexpr double UnscaledDpi = 96.0;

std::optional<int> requestedScale;

// The desktop's scale, from the Xft.dpi resource that desktops set (and
// that text drawn with Xft follows), read the way Xft reads it; 1 when there
// is no X display or no such setting.
int DesktopScale() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return SmallestScale;
    const char* dpi = XGetDefault(display, "Xft", "dpi");
    // The text belongs to the connection, so it is read before closing it.
    const int scale = dpi != nullptr ? ScaleForDpi(dpi) : SmallestScale;
    XCloseDisplay(display);
    return scale;
}

}  // namespace

void RequestScale(int factor) { requestedScale = factor; }

int ScaleForDpi(const char* dpi) {
    char* end = nullptr;
    const double value = std::strtod(dpi, &end);
    if (end == dpi || !std::isfinite(value) || value <= 0.0) return SmallestScale;
    const double scale = std::round(value / UnscaledDpi);
    return static_cast<int>(
        std::clamp(scale, static_cast<double>(SmallestScale), static_cast<double>(LargestScale)));
}

int ChooseScale(std::int32_t size, std::int32_t largest) {
    const int wanted = requestedScale ? *requestedScale : DesktopScale();
    const int fits = std::max<std::int32_t>(SmallestScale, largest / std::max(size, 1));
    return std::clamp(wanted, SmallestScale, std::min(fits, LargestScale));
}

}  // namespace platform::sdl
