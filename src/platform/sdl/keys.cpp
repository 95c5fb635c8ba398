// Key translation and the live key state on SDL.

#include "platform/sdl/keys.h"

#include <array>

#include "platform/input.h"
#include "platform/sdl/game_pads.h"

namespace platform {
namespace {

struct KeyPair {
    SDL_Keycode key;
    VirtualKey virtualKey;
};

// The keys with a code of their own; letters and digits are ranges. Both
// Ctrl keys are the one Control key of the game, and the keypad's Enter is
// Enter, as on Windows.
constexpr std::array NamedKeys{
    KeyPair{SDLK_LEFT, VirtualKey::Left},       KeyPair{SDLK_RIGHT, VirtualKey::Right},
    KeyPair{SDLK_UP, VirtualKey::Up},           KeyPair{SDLK_DOWN, VirtualKey::Down},
    KeyPair{SDLK_LCTRL, VirtualKey::Control},   KeyPair{SDLK_RCTRL, VirtualKey::Control},
    KeyPair{SDLK_ESCAPE, VirtualKey::Escape},   KeyPair{SDLK_RETURN, VirtualKey::Enter},
    KeyPair{SDLK_KP_ENTER, VirtualKey::Enter},  KeyPair{SDLK_BACKSPACE, VirtualKey::Backspace},
};

struct KeypadPair {
    SDL_Scancode scancode;
    VirtualKey virtualKey;
};

// The keypad keys that Windows names arrow keys while Num Lock is off (with
// it on they are keypad digits, which the game does not use). SDL names
// them by their digits either way, so they are told by their place.
constexpr std::array KeypadArrows{
    KeypadPair{SDL_SCANCODE_KP_4, VirtualKey::Left},
    KeypadPair{SDL_SCANCODE_KP_6, VirtualKey::Right},
    KeypadPair{SDL_SCANCODE_KP_8, VirtualKey::Up},
    KeypadPair{SDL_SCANCODE_KP_2, VirtualKey::Down},
};

constexpr std::uint8_t Code(VirtualKey key) { return static_cast<std::uint8_t>(key); }

bool NumLockOn(Uint16 modifiers) { return (modifiers & KMOD_NUM) != 0; }

bool KeyHeld(const Uint8* state, SDL_Keycode key) {
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
    return scancode != SDL_SCANCODE_UNKNOWN && state[scancode] != 0;
}

}  // namespace

std::optional<std::uint8_t> sdl::VirtualKeyOf(const SDL_Keysym& key) {
    if (!NumLockOn(key.mod)) {
        for (const KeypadPair& pair : KeypadArrows) {
            if (pair.scancode == key.scancode) return Code(pair.virtualKey);
        }
    }
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return Code(VirtualKey::LetterA) + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Code(VirtualKey::Digit0) + (sym - SDLK_0);
    for (const KeyPair& pair : NamedKeys) {
        if (pair.key == sym) return Code(pair.virtualKey);
    }
    return std::nullopt;
}

bool sdl::IsSystemKey(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) != 0 && (key.mod & KMOD_CTRL) == 0;
}

std::uint16_t GetAsyncKeyState(std::uint8_t virtualKey) {
    // SDL keeps the state of every key as of the last look at its events,
    // which the message pump takes before each message.
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    bool held = false;
    if (virtualKey >= Code(VirtualKey::LetterA) && virtualKey <= Code(VirtualKey::LetterZ)) {
        held = KeyHeld(state, SDLK_a + (virtualKey - Code(VirtualKey::LetterA)));
    } else if (virtualKey >= Code(VirtualKey::Digit0) && virtualKey <= Code(VirtualKey::Digit9)) {
        held = KeyHeld(state, SDLK_0 + (virtualKey - Code(VirtualKey::Digit0)));
    } else {
        for (const KeyPair& pair : NamedKeys) {
            if (Code(pair.virtualKey) == virtualKey && KeyHeld(state, pair.key)) held = true;
        }
        if (!NumLockOn(SDL_GetModState())) {
            for (const KeypadPair& pair : KeypadArrows) {
                if (Code(pair.virtualKey) == virtualKey && state[pair.scancode] != 0) held = true;
            }
        }
    }
    // A game controller's control holds the key it stands for.
    held = held || sdl::Pads().Holds(virtualKey);
    return held ? KeyDownBit : 0;
}

}  // namespace platform
