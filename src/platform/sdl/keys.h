#pragma once

// Key translation on SDL: SDL's key events named as Windows names the keys,
// by the virtual-key codes the game uses.

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::sdl {

// The virtual-key code of a key, or none for a key the game never looks at.
// Letters and digits follow the keyboard layout, as virtual-key codes do;
// with Num Lock off the keypad's arrows are the arrow keys, as on Windows.
std::optional<std::uint8_t> VirtualKeyOf(const SDL_Keysym& key);

// True for a key pressed or released while Alt is held and Ctrl is not (as
// the modifiers stand once the key itself has changed). Windows sends the
// window those as system keys, which the game's window procedure leaves
// alone, so the game never hears of Alt+S or of an arrow let go under Alt.
bool IsSystemKey(const SDL_Keysym& key);

}  // namespace platform::sdl
