// The X errors the Linux game lives through: a message to a window that is
// gone (what SDL's wake-up message meets when the player quits at the moment
// it is sent) passes, and every other error still ends the program as Xlib
// ends it. Each case runs in a process of its own with the window system
// started as the game starts it, and needs an X server.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/messages.h"
#include "platform/window.h"

// Xlib's macros (None, Bool, Status) would rename the test framework's own
// names, so it comes after it.
#include <X11/Xlib.h>

namespace {

enum class Exit { Survived = 0, NoWindowSystem = 3, NoConnection = 4 };

bool Unhandled(const platform::Message&) { return false; }

using Provoke = void (*)(Display* display, ::Window gone);

void MessageTo(Display* display, ::Window gone) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
}

void Map(Display* display, ::Window gone) { XMapWindow(display, gone); }

// Starts the window system, makes one error on a connection of its own with
// a window that has just been destroyed, ends the window system, and ends
// the process with Exit::Survived if it got that far.
[[noreturn]] void ProvokeAndExit(Provoke provoke) {
    if (!platform::RegisterWindowClass(Unhandled)) std::_Exit(int(Exit::NoWindowSystem));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) std::_Exit(int(Exit::NoConnection));
    const ::Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    provoke(display, gone);
    XSync(display, False);
    XCloseDisplay(display);
    platform::UnregisterWindowClass();
    std::_Exit(int(Exit::Survived));
}

class X11ErrorsTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(X11ErrorsTest, AMessageToAWindowThatIsGoneIsNoFault) {
    EXPECT_EXIT(ProvokeAndExit(MessageTo), ::testing::ExitedWithCode(int(Exit::Survived)), "");
}

TEST_F(X11ErrorsTest, AnyOtherErrorStillEndsTheProgramAsXlibDoes) {
    EXPECT_EXIT(ProvokeAndExit(Map), ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
