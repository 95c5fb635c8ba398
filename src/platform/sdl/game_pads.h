#pragma once

// Game controllers on the Linux game. A pad's controls arrive as the presses
// and releases of the keys they stand for, and read as held keys while held,
// so every rule of the keys (the fire and hyperspace latches, the Ctrl that
// starts a game) holds for them unchanged:
// - the left stick and the d-pad: left and right are Left and Right, which
//   turn, and up is Up, which thrusts;
// - the south button (A) and Start are Ctrl, which starts a game and fires;
// - the east button (B) is Down, the jump to hyperspace.
// A stick pushed past its dead zone makes one press, and let back into it one
// release. A held control does not repeat as a held key does.

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/message_pump.h"

namespace platform::sdl {

// The controls of a pad that stand for keys.
enum class PadControl : std::uint8_t {
    DpadLeft,
    DpadRight,
    DpadUp,
    StickLeft,
    StickRight,
    StickUp,
    South,
    East,
    Start,
};
inline constexpr std::size_t PadControlCount = 9;

class GamePads {
  public:
    // Starts SDL's game controller support; without it there are no pads and
    // the game is played on the keyboard. Pads plugged in already are
    // reported as plugged in, like those that come later. Called when the
    // window class is registered; Close when it goes.
    void Open();
    void Close();

    // Posts the key messages one of SDL's controller events stands for, and
    // opens and closes pads as they come and go. Other events are ignored.
    void Translate(const SDL_Event& event, MessagePump& pump);

    // True while a control of any pad that stands for this key is held.
    bool Holds(std::uint8_t virtualKey) const;

  private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        std::bitset<PadControlCount> held;
    };

    void Plugged(int deviceIndex);
    void Pulled(SDL_JoystickID id);
    static void Stick(Pad& pad, Uint8 axis, Sint16 value, MessagePump& pump);
    Pad* Find(SDL_JoystickID id);
    // Posts a press or a release when the control's state changes.
    static void Set(Pad& pad, PadControl control, bool down, MessagePump& pump);

    bool open_ = false;
    std::vector<Pad> pads_;
};

// The game's pads, read by the key state and fed by the event source.
GamePads& Pads();

}  // namespace platform::sdl
