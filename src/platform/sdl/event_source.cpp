// The message pump's event source on SDL: the monotonic clock, SDL's events
// turned into window messages, and the waiting of an idle game.

#include "platform/sdl/event_source.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/input.h"
#include "platform/message_pump.h"
#include "platform/sdl/drag_follower.h"
#include "platform/sdl/focus_keys.h"
#include "platform/sdl/game_pads.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/pointer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/x11_errors.h"
#include "platform/window.h"

namespace platform {
namespace {

// While the mouse is captured the pointer is looked at at least this often,
// so a drag keeps up with a pointer that makes no events.
constexpr int CapturedPollMs = 10;
constexpr int WaitForever = -1;
// While the X connection brings nothing, SDL is still asked this often for
// what reaches it otherwise: a game controller plugged in, a focus change it
// holds back for a moment, an event of another thread. (A signal to end is
// the game's own, looked at on every pass.)
constexpr std::int64_t QuietAskMs = 100;

class SdlEventSource final : public EventSource {
public:
    std::int64_t NowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // Asking SDL for its events runs through much of SDL and Xlib and costs
    // several system calls (the X connection is read until it has nothing,
    // the game controllers' hotplug is looked at), and the pump asks on
    // every pass, several times a frame tick. So on X11, with no game
    // controller to read, SDL is asked only where something can have come:
    // after a wait that ended early, when the X connection has brought
    // something, and now and then for what comes otherwise. A wait that ran
    // out its time with nothing on the X connection has nothing for the pass
    // right after it, and the connection is read at most once a millisecond
    // between waits: the passes of one frame tick and its paint follow each
    // other within that.
    void Poll(MessagePump& pump) override {
        const std::int64_t now = NowMs();
        bool ask = true;
        if (SDL_NumJoysticks() == 0 && !sdl::DisplayLost()) {
            if (Display* display = X11Display()) {
                ask = lastWait_ == WaitEnd::Woken ||
                      (lastWait_ == WaitEnd::NotWaited &&
                       (now - lastAskedMs_ >= QuietAskMs ||
                        (now != lastLookedMs_ && Look(*display, now))));
            }
        }
        lastWait_ = WaitEnd::NotWaited;
        if (ask) {
            lastAskedMs_ = now;
            lastLookedMs_ = now;
            SDL_Event event;
            while (SDL_PollEvent(&event)) Translate(event, pump);
        }
        // A signal to end, and the loss of the X server, end the game as the
        // desktop's close request does.
        if (sdl::EndingSignalCame() || sdl::DisplayLossNews()) {
            pump.PostInput(Message{MessageKind::Close});
        }
        drag_.Poll(pump);
    }

    void Wait(std::optional<std::int64_t> deadline) override {
        int timeout = WaitForever;
        if (deadline) {
            timeout = static_cast<int>(std::clamp<std::int64_t>(*deadline - NowMs(), 0, INT_MAX));
        }
        if (sdl::MainWindow().captured) {
            timeout = timeout == WaitForever ? CapturedPollMs : std::min(timeout, CapturedPollMs);
        }
        if (timeout == 0) return;
        lastWait_ = WaitEnd::Woken;
        if (timeout != WaitForever && SDL_NumJoysticks() == 0 && !sdl::DisplayLost()) {
            if (Display* display = X11Display()) {
                lastWait_ = WaitOnX11(*display, timeout);
                return;
            }
        }
        // Returns when an event arrives or the time is up, leaving the event
        // for the next Poll.
        SDL_WaitEventTimeout(nullptr, timeout);
    }

    void Handled(const Message& message) { drag_.Handled(message); }

private:
  // How the last wait ended, for the pass of the pump after it.
  enum class WaitEnd : std::uint8_t { NotWaited, Quiet, Woken };

  // The X connection of the main window, when it is on X11.
  static Display* X11Display() {
      SDL_Window* window = sdl::MainWindow().window;
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
          info.subsystem != SDL_SYSWM_X11) {
          return nullptr;
      }
      return info.info.x11.display;
  }

  // Whether the X connection has brought events, read now.
  bool Look(Display& display, std::int64_t now) {
      lastLookedMs_ = now;
      return XEventsQueued(&display, QueuedAfterReading) > 0;
  }

  // On X11, and with no game controller to read, the game's input comes
  // through the X connection alone (SDL's own wake-ups too), so a wait is
  // one look at what Xlib has already read and one poll of the socket,
  // where SDL's wait would first ask for every event twice over.
  static WaitEnd WaitOnX11(Display& display, int timeout) {
      // Requests still buffered go out before the game sleeps.
      if (XEventsQueued(&display, QueuedAfterFlush) > 0) return WaitEnd::Woken;
      pollfd connection{ConnectionNumber(&display), POLLIN, 0};
      // Interrupted by a signal, it ends early, and the signal's event is
      // fetched next.
      return poll(&connection, 1, timeout) == 0 ? WaitEnd::Quiet : WaitEnd::Woken;
  }

    void Translate(const SDL_Event& event, MessagePump& pump) {
        if (focusKeys_.MadeUp(event)) return;
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Keys under Alt are system keys, which the game leaves
                // alone. Auto-repeat arrives as further presses, as on Windows.
                if (sdl::IsSystemKey(event.key.keysym)) break;
                if (const auto key = sdl::VirtualKeyOf(event.key.keysym)) {
                    const MessageKind kind =
                        event.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp;
                    pump.PostInput(Message{kind, *key});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    drag_.Pressed(Point{event.button.x, event.button.y}, pump);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    drag_.Released(releasedAt_, Point{event.button.x, event.button.y}, pump);
                    releasedAt_.reset();
                }
                break;
            case SDL_SYSWMEVENT:
                // The window system's own release event comes just before
                // SDL's, and it tells where on the screen it happened.
                if (const auto released = sdl::LeftReleaseOnScreen(*event.syswm.msg)) {
                    releasedAt_ = released;
                }
                break;
            case SDL_MOUSEMOTION:
                // While the button is down the drag follower reports the pointer.
                if (drag_.buttonDown()) break;
                pump.PostInput(Message{MessageKind::MouseMove,
                                       (event.motion.state & SDL_BUTTON_LMASK) != 0
                                           ? MouseLeftButton
                                           : 0u,
                                       MakePointParam(event.motion.x, event.motion.y)});
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    const std::int32_t size = sdl::MainWindow().size;
                    sdl::MainWindow().exposed = true;
                    InvalidateRect(Rect{0, 0, size, size});
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    pump.PostInput(Message{MessageKind::Close});
                }
                break;
            case SDL_QUIT:
                // The desktop's close request.
                pump.PostInput(Message{MessageKind::Close});
                break;
            default:
                sdl::Pads().Translate(event, pump);
                break;
        }
    }

    sdl::FocusKeyFilter focusKeys_;
    sdl::DragFollower drag_;
    std::optional<Point> releasedAt_;
    WaitEnd lastWait_ = WaitEnd::NotWaited;
    std::int64_t lastAskedMs_ = 0;
    // When the X connection was last read for events.
    std::int64_t lastLookedMs_ = 0;
};

SdlEventSource& Source() {
    static SdlEventSource source;
    return source;
}

WindowProcedure gameProcedure = nullptr;

// Hands each message to the game, and lets the drag follower know.
bool WatchedProcedure(const Message& message) {
    const bool handled = gameProcedure(message);
    Source().Handled(message);
    return handled;
}

}  // namespace

void sdl::SetWindowProcedure(WindowProcedure procedure) {
    gameProcedure = procedure;
    Pump().SetProcedure(procedure != nullptr ? WatchedProcedure : nullptr);
}

MessagePump& Pump() {
    static MessagePump pump(Source());
    return pump;
}

}  // namespace platform
