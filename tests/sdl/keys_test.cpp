// The Linux game's key translation: SDL's key events named as Windows names
// the keys, and the keys held under Alt that Windows sends as system keys.

#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/input.h"

namespace {

using platform::VirtualKey;

// A case gives the parts of an SDL key symbol and the virtual key expected from them, or None when
// the key must not translate.
struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<VirtualKey> expected;
};

constexpr std::optional<VirtualKey> None = std::nullopt;

// The table pins down these rules. Keypad 8, 4, 6 and 2 act as the arrows only with Num Lock off,
// while keypad 5 never translates. Keypad Enter is Enter either way. A letter follows the layout's
// symbol rather than the scancode, as the Y-scancode Z case shows. Shift changes nothing. Keypad
// 0, Alt, F1 and Space have no name.
const KeyCase KeyCases[] = {
    {"Left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, VirtualKey::Left},
    {"Right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, VirtualKey::Right},
    {"Up arrow", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, VirtualKey::Up},
    {"Down arrow", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, VirtualKey::Down},
    {"arrow with Num Lock on", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NUM, VirtualKey::Left},
    {"keypad 4, Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, VirtualKey::Left},
    {"keypad 6, Num Lock off", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, VirtualKey::Right},
    {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, VirtualKey::Up},
    {"keypad 2, Num Lock off", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, VirtualKey::Down},
    {"keypad 4, Num Lock on", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, None},
    {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, None},
    {"keypad 5, Num Lock off", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, None},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, VirtualKey::Enter},
    {"keypad Enter, Num Lock on", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM,
     VirtualKey::Enter},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, VirtualKey::Enter},
    {"left Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, VirtualKey::Control},
    {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, VirtualKey::Control},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, VirtualKey::Escape},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, VirtualKey::Backspace},
    {"A", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, VirtualKey::LetterA},
    {"S", SDL_SCANCODE_S, SDLK_s, KMOD_NONE, VirtualKey::LetterS},
    {"Z", SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, VirtualKey::LetterZ},
    // A layout's letter is the key's name, wherever the key is.
    {"Z where Y is on a US keyboard", SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, VirtualKey::LetterZ},
    {"shifted A", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, VirtualKey::LetterA},
    {"0", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, VirtualKey::Digit0},
    {"9", SDL_SCANCODE_9, SDLK_9, KMOD_NONE, VirtualKey::Digit9},
    {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, None},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, None},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, None},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, None},
};

TEST(SdlKeysTest, KeysAreNamedAsWindowsNamesThem) {
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.what);
        // Each field of SDL_Keysym is named, with unused set to zero, so the case fixes the whole
        // key.
        const SDL_Keysym key{.scancode = c.scancode, .sym = c.sym, .mod = c.mod, .unused = 0};
        const std::optional<std::uint8_t> code = platform::sdl::VirtualKeyOf(key);
        // A key that translates must give exactly the virtual key's byte. For a key that must not
        // translate, the failure message prints any code that came back.
        if (c.expected) {
            ASSERT_TRUE(code.has_value());
            EXPECT_EQ(*code, static_cast<std::uint8_t>(*c.expected));
        } else {
            EXPECT_FALSE(code.has_value()) << "code " << int(code.value_or(0));
        }
    }
}

// Each case gives only the modifier state and whether a key pressed under that state counts as a
// system key.
struct SystemKeyCase {
    const char* what;
    Uint16 mod;  // as SDL reports it with the event: after the key's own change
    bool system;
};

// What Windows (and Wine, which was watched doing it) sends: a system key
// while Alt is down and Ctrl is not.
const SystemKeyCase SystemKeyCases[] = {
    {"no modifier", KMOD_NONE, false},
    {"left Alt held", KMOD_LALT, true},
    {"right Alt held", KMOD_RALT, true},
    {"Alt and Num Lock", KMOD_LALT | KMOD_NUM, true},
    {"Alt and Shift", KMOD_LALT | KMOD_LSHIFT, true},
    {"Alt and Ctrl held (also Ctrl pressed under Alt)", KMOD_LALT | KMOD_LCTRL, false},
    {"Alt and right Ctrl", KMOD_LALT | KMOD_RCTRL, false},
    {"Ctrl alone", KMOD_LCTRL, false},
    {"Shift alone", KMOD_LSHIFT, false},
    {"Num Lock alone", KMOD_NUM, false},
};

// The key is always S, so the verdict depends only on the modifiers. It is true exactly when an
// Alt bit is set and no Ctrl bit is, whatever Shift or Num Lock add.
TEST(SdlKeysTest, KeysUnderAltWithoutCtrlAreSystemKeys) {
    for (const SystemKeyCase& c : SystemKeyCases) {
        SCOPED_TRACE(c.what);
        const SDL_Keysym key{.scancode = SDL_SCANCODE_S, .sym = SDLK_s, .mod = c.mod, .unused = 0};
        EXPECT_EQ(platform::sdl::IsSystemKey(key), c.system);
    }
}

}  // namespace
