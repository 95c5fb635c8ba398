#include "platform/sdl/game_pads.h"

#include <algorithm>
#include <array>

#include "platform/input.h"

namespace platform::sdl {
namespace {

// A stick counts as pushed once it is this far from the centre (of 32767),
// and as let go once it is back within the dead zone. The gap between the
// two keeps a stick held near the edge from making a run of presses.
constexpr int StickPressed = 16384;
constexpr int StickDeadZone = 8192;

struct ControlKey {
    PadControl control;
    VirtualKey key;
};

constexpr std::array ControlKeys{
    ControlKey{PadControl::DpadLeft, VirtualKey::Left},
    ControlKey{PadControl::DpadRight, VirtualKey::Right},
    ControlKey{PadControl::DpadUp, VirtualKey::Up},
    ControlKey{PadControl::StickLeft, VirtualKey::Left},
    ControlKey{PadControl::StickRight, VirtualKey::Right},
    ControlKey{PadControl::StickUp, VirtualKey::Up},
    ControlKey{PadControl::South, VirtualKey::Control},
    ControlKey{PadControl::East, VirtualKey::Down},
    ControlKey{PadControl::Start, VirtualKey::Control},
};
static_assert(ControlKeys.size() == PadControlCount);

struct ButtonControl {
    SDL_GameControllerButton button;
    PadControl control;
};

constexpr std::array ButtonControls{
    ButtonControl{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DpadLeft},
    ButtonControl{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DpadRight},
    ButtonControl{SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DpadUp},
    ButtonControl{SDL_CONTROLLER_BUTTON_A, PadControl::South},
    ButtonControl{SDL_CONTROLLER_BUTTON_B, PadControl::East},
    ButtonControl{SDL_CONTROLLER_BUTTON_START, PadControl::Start},
};

// The halves of the left stick's axes that stand for keys; `sign` is -1 for
// the half towards negative values (left, up). Down has none: it would be a
// jump to hyperspace made by a careless thumb.
struct StickHalf {
    SDL_GameControllerAxis axis;
    int sign;
    PadControl control;
};

constexpr std::array StickHalves{
    StickHalf{SDL_CONTROLLER_AXIS_LEFTX, -1, PadControl::StickLeft},
    StickHalf{SDL_CONTROLLER_AXIS_LEFTX, +1, PadControl::StickRight},
    StickHalf{SDL_CONTROLLER_AXIS_LEFTY, -1, PadControl::StickUp},
};

constexpr std::size_t Index(PadControl control) { return static_cast<std::size_t>(control); }

std::uint8_t KeyOf(PadControl control) {
    return static_cast<std::uint8_t>(ControlKeys[Index(control)].key);
}

// Whether a half of a stick's axis is pushed, given its value now: held
// until the stick is back in the dead zone, pressed once past StickPressed.
bool Pushed(bool held, Sint16 value, int sign) {
    const int towards = sign * static_cast<int>(value);
    return held ? towards > StickDeadZone : towards >= StickPressed;
}

}  // namespace

void GamePads::Open() {
    if (open_) return;
    open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamePads::Close() {
    if (!open_) return;
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

void GamePads::Translate(const SDL_Event& event, MessagePump& pump) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Plugged(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Pulled(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            if (pad == nullptr) break;
            for (const ButtonControl& pair : ButtonControls) {
                if (pair.button == event.cbutton.button) {
                    Set(*pad, pair.control, event.type == SDL_CONTROLLERBUTTONDOWN, pump);
                }
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = Find(event.caxis.which))
                Stick(*pad, event.caxis.axis, event.caxis.value, pump);
            break;
        default:
            break;
    }
}

bool GamePads::Holds(std::uint8_t virtualKey) const {
    for (const Pad& pad : pads_) {
        for (const ControlKey& pair : ControlKeys) {
            if (pad.held[Index(pair.control)] && KeyOf(pair.control) == virtualKey) return true;
        }
    }
    return false;
}

void GamePads::Plugged(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || Find(id) != nullptr) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    pads_.push_back(Pad{.id = id, .controller = controller, .held = {}});
}

void GamePads::Pulled(SDL_JoystickID id) {
    // SDL lets go of every button and centres every axis of a pad that is
    // pulled out before it says so, so no key stays down.
    Pad* pad = Find(id);
    if (pad == nullptr) return;
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

void GamePads::Stick(Pad& pad, Uint8 axis, Sint16 value, MessagePump& pump) {
    // Releases before presses: a stick swung from one side to the other lets
    // go of the first before it pushes the second.
    for (const bool pressing : {false, true}) {
        for (const StickHalf& half : StickHalves) {
            if (half.axis != axis) continue;
            const bool pushed = Pushed(pad.held[Index(half.control)], value, half.sign);
            if (pushed == pressing) Set(pad, half.control, pushed, pump);
        }
    }
}

GamePads::Pad* GamePads::Find(SDL_JoystickID id) {
    const auto found =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    return found != pads_.end() ? &*found : nullptr;
}

void GamePads::Set(Pad& pad, PadControl control, bool down, MessagePump& pump) {
    if (pad.held[Index(control)] == down) return;
    pad.held[Index(control)] = down;
    pump.PostInput(Message{down ? MessageKind::KeyDown : MessageKind::KeyUp, KeyOf(control)});
}

GamePads& Pads() {
    static GamePads pads;
    return pads;
}

}  // namespace platform::sdl
