#pragma once

// The game controller the tests plug in: SDL's virtual joystick with every
// button and axis of a game controller, so SDL maps it as one.

#include <SDL.h>

inline SDL_VirtualJoystickDesc VirtualPadDescription() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Virtual pad";
    return pad;
}
