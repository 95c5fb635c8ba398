// Game controllers as keys: a virtual pad of SDL's own (no hardware) is
// plugged in, its controls moved, and the key messages the game would be
// handed are read from a message pump, with each key's state as the game
// reads it while handling the message.

#include "platform/sdl/game_pads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "support/virtual_pad_description.h"

namespace {

using platform::MessageKind;
using platform::sdl::Pads;

// These are the two ends of the Sint16 range that SDL reports for an axis.
constexpr Sint16 Full = 32767;
constexpr Sint16 FullNegative = -32768;

// The pump's events come from SDL's queue, translated by the pads alone.
class PadEvents final : public platform::EventSource {
  public:
    // The clock stands still and Wait returns at once, because only the order of messages is
    // checked here, not their timing.
    std::int64_t NowMs() override { return 0; }
    // Draining SDL's whole queue through Translate means the pump only ever holds what the pads
    // made of the events.
    void Poll(platform::MessagePump& pump) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Pads().Translate(event, pump);
    }
    void Wait(std::optional<std::int64_t>) override {}
};

// The three step kinds are a button set up or down, an axis set to a value, and the virtual pad
// detached.
struct Button {
    SDL_GameControllerButton button;
    bool down;
};
struct Axis {
    SDL_GameControllerAxis axis;
    Sint16 value;
};
struct Unplug {};
using Step = std::variant<Button, Axis, Unplug>;

// When one step makes several messages, its entry joins them with ", ", as Messages does.
struct PadCase {
    const char* what;
    std::vector<Step> steps;
    // What each step makes, one message after another as the game would see
    // them: "KeyDown 0x11 held", or "" for no message.
    std::vector<std::string> messages;
};

Button Press(SDL_GameControllerButton button) { return Button{button, true}; }
Button Release(SDL_GameControllerButton button) { return Button{button, false}; }
Axis LeftX(Sint16 value) { return Axis{SDL_CONTROLLER_AXIS_LEFTX, value}; }
Axis LeftY(Sint16 value) { return Axis{SDL_CONTROLLER_AXIS_LEFTY, value}; }

// The stick cases trace two thresholds. A press needs at least half the range: -16384 presses
// left, while -16383 does not. A release needs the dead zone: -8192 releases, while -8193 does
// not. Values in between, such as -12000, keep whatever state the key already has. The codes
// follow the case names: 0x11 is Ctrl, 0x25 left, 0x26 up, 0x27 right and 0x28 down.
const PadCase PadCases[] = {
    {"A is Ctrl",
     {Press(SDL_CONTROLLER_BUTTON_A), Release(SDL_CONTROLLER_BUTTON_A)},
     {"KeyDown 0x11 held", "KeyUp 0x11 free"}},
    {"Start is Ctrl",
     {Press(SDL_CONTROLLER_BUTTON_START), Release(SDL_CONTROLLER_BUTTON_START)},
     {"KeyDown 0x11 held", "KeyUp 0x11 free"}},
    {"B is Down",
     {Press(SDL_CONTROLLER_BUTTON_B), Release(SDL_CONTROLLER_BUTTON_B)},
     {"KeyDown 0x28 held", "KeyUp 0x28 free"}},
    {"the d-pad's left, right and up are the arrows",
     {Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
      Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
      Press(SDL_CONTROLLER_BUTTON_DPAD_UP), Release(SDL_CONTROLLER_BUTTON_DPAD_UP)},
     {"KeyDown 0x25 held", "KeyUp 0x25 free", "KeyDown 0x27 held", "KeyUp 0x27 free",
      "KeyDown 0x26 held", "KeyUp 0x26 free"}},
    {"the other buttons, the d-pad's down, the right stick and the triggers do nothing",
     {Press(SDL_CONTROLLER_BUTTON_X), Press(SDL_CONTROLLER_BUTTON_Y),
      Press(SDL_CONTROLLER_BUTTON_BACK), Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
      Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Axis{SDL_CONTROLLER_AXIS_RIGHTX, FullNegative},
      Axis{SDL_CONTROLLER_AXIS_RIGHTY, FullNegative}, Axis{SDL_CONTROLLER_AXIS_TRIGGERLEFT, Full}},
     {"", "", "", "", "", "", "", ""}},
    {"a stick pushed left past half way is one press, let back into the dead zone one release",
     {LeftX(-10000), LeftX(-16383), LeftX(-16384), LeftX(-30000), LeftX(-12000), LeftX(-8193),
      LeftX(-8192), LeftX(-12000), LeftX(0)},
     {"", "", "KeyDown 0x25 held", "", "", "", "KeyUp 0x25 free", "", ""}},
    {"a stick pushed right",
     {LeftX(16383), LeftX(16384), LeftX(Full), LeftX(8193), LeftX(8192)},
     {"", "KeyDown 0x27 held", "", "", "KeyUp 0x27 free"}},
    {"a stick swung from left to right lets go of left first",
     {LeftX(FullNegative), LeftX(Full), LeftX(0)},
     {"KeyDown 0x25 held", "KeyUp 0x25 free, KeyDown 0x27 held", "KeyUp 0x27 free"}},
    {"a stick pushed up thrusts; pushed down it does nothing",
     {LeftY(FullNegative), LeftY(Full), LeftY(0)},
     {"KeyDown 0x26 held", "KeyUp 0x26 free", ""}},
    {"a key held by two controls is free once both let go",
     {Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), LeftX(FullNegative),
      Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT), LeftX(0), Press(SDL_CONTROLLER_BUTTON_A),
      Press(SDL_CONTROLLER_BUTTON_START), Release(SDL_CONTROLLER_BUTTON_A),
      Release(SDL_CONTROLLER_BUTTON_START)},
     {"KeyDown 0x25 held", "KeyDown 0x25 held", "KeyUp 0x25 held", "KeyUp 0x25 free",
      "KeyDown 0x11 held", "KeyDown 0x11 held", "KeyUp 0x11 held", "KeyUp 0x11 free"}},
    {"a pad pulled out lets go of what it held",
     {Press(SDL_CONTROLLER_BUTTON_A), LeftY(FullNegative), LeftX(Full), Unplug{}},
     {"KeyDown 0x11 held", "KeyDown 0x26 held", "KeyDown 0x27 held",
      "KeyUp 0x27 free, KeyUp 0x26 free, KeyUp 0x11 free"}},
};

// The held or free verdict is read when the message is described, so it shows the key state the
// game sees while handling that message. In the two-controls case, "KeyUp 0x25 held" means the
// stick still holds left after the d-pad lets go.
std::string Describe(const platform::Message& message) {
    const bool held = (platform::GetAsyncKeyState(static_cast<std::uint8_t>(message.wParam)) &
                       platform::KeyDownBit) != 0;
    // The longest line, such as "KeyDown 0x11 held", fits easily in 64 bytes.
    char line[64];
    std::snprintf(line, sizeof line, "%s 0x%02x %s",
                  message.kind == MessageKind::KeyDown ? "KeyDown" : "KeyUp",
                  static_cast<unsigned>(message.wParam), held ? "held" : "free");
    return line;
}

class GamePadsTest : public ::testing::Test {
  protected:
    // The pads are closed before SDL shuts down, because they hold controllers opened through SDL.
    void TearDown() override {
        Pads().Close();
        SDL_Quit();
    }

    // Plugs a virtual pad in; the pads open it when they hear of it.
    void PlugIn() {
        // SDL_JoystickAttachVirtualEx returns the new device's index, or a negative value on
        // failure.
        const SDL_VirtualJoystickDesc description = VirtualPadDescription();
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
        // This handle belongs to the test alone: it sets the virtual pad's buttons and axes, while
        // the pads open the device on their own.
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }

    void Apply(const Step& step) {
        if (const auto* button = std::get_if<Button>(&step)) {
            SDL_JoystickSetVirtualButton(joystick_, button->button, button->down ? 1 : 0);
        } else if (const auto* axis = std::get_if<Axis>(&step)) {
            SDL_JoystickSetVirtualAxis(joystick_, axis->axis, axis->value);
        } else {
            // The handle is closed and set to null before the device is detached. The null value
            // lets the case loop tell whether a case already unplugged its pad.
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            SDL_JoystickDetachVirtual(deviceIndex_);
        }
    }

    // The messages of everything that has happened by now, one after another.
    std::string Messages() {
        std::string lines;
        source_.Poll(pump_);
        platform::Message message;
        // GetMessage is called only while NextMessageTime reports a queued message, so the loop
        // ends once the pump is empty.
        while (pump_.NextMessageTime() && pump_.GetMessage(message)) {
            lines += (lines.empty() ? "" : ", ") + Describe(message);
        }
        return lines;
    }

    // source_ must be declared before pump_, because members are built in declaration order and
    // pump_ takes source_ when it is constructed.
    PadEvents source_;
    platform::MessagePump pump_{source_};
    // The index stays -1 until PlugIn attaches a pad.
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamePadsTest, ControlsArriveAsTheKeysTheyStandFor) {
    for (const PadCase& c : PadCases) {
        SCOPED_TRACE(c.what);
        // Opening the pads, then later closing them and quitting SDL, gives each case a fresh
        // start with no keys held from the case before.
        Pads().Open();
        // Plugged in while the game runs, it works at once.
        PlugIn();
        // Plugging the pad in must make no key message by itself.
        EXPECT_EQ(Messages(), "");
        std::vector<std::string> seen;
        for (const Step& step : c.steps) {
            Apply(step);
            seen.push_back(Messages());
        }
        EXPECT_EQ(seen, c.messages);
        // A pad that the case itself did not unplug is detached here, before the pads close.
        if (joystick_ != nullptr) Apply(Unplug{});
        Pads().Close();
        SDL_Quit();
    }
}

TEST_F(GamePadsTest, APadPluggedInBeforeTheGameStartsWorks) {
    // Starting the joystick subsystem first lets the virtual pad exist before Pads().Open, so Open
    // must find a device that is already there.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    PlugIn();
    Pads().Open();
    EXPECT_EQ(Messages(), "");
    Apply(Press(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(Messages(), "KeyDown 0x11 held");
}

TEST_F(GamePadsTest, WithoutPadsNoKeyIsHeld) {
    Pads().Open();
    EXPECT_EQ(Messages(), "");
    // With no pad plugged in, none of the 256 key codes may be reported as held.
    for (int key = 0; key < 256; ++key) EXPECT_FALSE(Pads().Holds(static_cast<std::uint8_t>(key)));
}

}  // namespace
