#pragma once

// The key events SDL makes up itself when the keyboard focus changes. As the
// window loses the keyboard SDL releases every key it holds, and as it gets
// the keyboard back SDL presses the modifier keys that are down, Ctrl among
// them. Windows sends the window no key message at either moment, and the
// game, whose thrust and latches follow every press and release, must not
// hear of them: a held thrust would stop, the fire latch would clear, and a
// Ctrl held while coming back would fire or start a game.
//
// SDL sends them in one go with the focus event they belong to, so they are
// in its queue together: the releases just before the focus loss, the
// presses (of modifier keys only) just after the focus gain.

#include <SDL.h>

namespace platform::sdl {

class FocusKeyFilter {
  public:
    // Called with every event as it is taken from SDL's queue, in order.
    // True for a key event SDL made up at a focus change, which the game must
    // not see. The events still waiting in the queue are looked at, and left
    // there.
    bool MadeUp(const SDL_Event& event);

  private:
    // The presses that were waiting behind the last focus gain.
    int madeUpPresses_ = 0;
};

}  // namespace platform::sdl
