// Painting the Linux game's window, read back from the X server: a paint
// shows the back buffer's greys; a paint that changes no pixel sends nothing,
// so what the window shows stays as it was; and after the window system has
// lost the picture (an exposure), the next paint sends its whole area again,
// changed or not. Needs an X server.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/drawing.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

// Xlib's macros (None, Bool, Status) would rename the test framework's own
// names, so it comes after it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using platform::Bitmap;
using platform::Rect;

constexpr std::int32_t Size = 16;
constexpr std::uint8_t Grey = 0x80;
constexpr unsigned long Red = 0xFF0000;

bool Unhandled(const platform::Message&) { return false; }

class PaintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::RegisterWindowClass(Unhandled));
        ASSERT_TRUE(platform::CreateMainWindow(0, 0, Size));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(platform::sdl::MainWindow().window, &info), SDL_TRUE);
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        display_ = info.info.x11.display;
        window_ = info.info.x11.window;
        backBuffer_ = Bitmap::Create(Size, Size);
        ASSERT_NE(backBuffer_, nullptr);
    }
    void TearDown() override {
        platform::DestroyMainWindow();
        platform::UnregisterWindowClass();
    }

    void Paint(const Rect& area) {
        platform::PaintFromBitmap(*backBuffer_, area);
        platform::EndPaint();
        XSync(display_, False);
    }

    // The window's pixel, as 0xRRGGBB.
    unsigned long Shown(int x, int y) {
        XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel & 0xFFFFFF;
    }

    // Paints the window's own pixels red behind the game's back, as another
    // window's picture stays where nothing repaints it.
    void Scribble() {
        GC gc = XCreateGC(display_, window_, 0, nullptr);
        XSetForeground(display_, gc, Red);
        XFillRectangle(display_, window_, gc, 0, 0, Size, Size);
        XFreeGC(display_, gc);
        XSync(display_, False);
    }

    Display* display_ = nullptr;
    ::Window window_ = 0;
    std::unique_ptr<Bitmap> backBuffer_;
};

TEST_F(PaintingTest, SendsChangedPixelsOnlyAndEverythingAfterAnExposure) {
    const Rect whole{0, 0, Size, Size};
    backBuffer_->at(3, 4) = Grey;
    backBuffer_->at(10, 12) = 0xFF;
    Paint(whole);
    EXPECT_EQ(Shown(3, 4), 0x808080u);
    EXPECT_EQ(Shown(10, 12), 0xFFFFFFu);
    EXPECT_EQ(Shown(0, 0), 0u);

    // Nothing changed: nothing is sent, and the scribble stays.
    Scribble();
    Paint(whole);
    EXPECT_EQ(Shown(3, 4), Red);

    // One pixel changed: that pixel is sent.
    backBuffer_->at(5, 5) = Grey;
    Paint(whole);
    EXPECT_EQ(Shown(5, 5), 0x808080u);
    EXPECT_EQ(Shown(3, 4), Red);

    // The window system lost the picture: all of it goes again.
    platform::sdl::MainWindow().exposed = true;
    Paint(whole);
    EXPECT_EQ(Shown(3, 4), 0x808080u);
    EXPECT_EQ(Shown(10, 12), 0xFFFFFFu);
    EXPECT_EQ(Shown(0, 0), 0u);
    EXPECT_EQ(Shown(5, 5), 0x808080u);
}

}  // namespace
