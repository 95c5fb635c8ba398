#include "platform/sdl/focus_keys.h"

#include <algorithm>
#include <array>

namespace platform::sdl {
namespace {

// How many waiting events are looked at; more keys than this are never
// released or pressed at once.
constexpr int LookAhead = 64;

bool IsWindowEvent(const SDL_Event& event, SDL_WindowEventID id) {
    return event.type == SDL_WINDOWEVENT && event.window.event == id;
}

bool IsModifierPress(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

// The events waiting in SDL's queue behind the one just taken.
struct Waiting {
    std::array<SDL_Event, LookAhead> events;
    int count = 0;
};

void LookAtQueue(Waiting& waiting) {
    waiting.count = std::max(0, SDL_PeepEvents(waiting.events.data(), LookAhead, SDL_PEEKEVENT,
                                               SDL_FIRSTEVENT, SDL_LASTEVENT));
}

// True when the events waiting are further releases and then the focus loss:
// the releases SDL sends as the window loses the keyboard.
bool FocusLossFollows() {
    Waiting waiting;
    LookAtQueue(waiting);
    for (int i = 0; i < waiting.count; ++i) {
        if (waiting.events[i].type == SDL_KEYUP) continue;
        return IsWindowEvent(waiting.events[i], SDL_WINDOWEVENT_FOCUS_LOST);
    }
    return false;
}

// How many modifier presses wait right behind a focus gain: the keys SDL
// presses as the window gets the keyboard back.
int PressesWaiting() {
    Waiting waiting;
    LookAtQueue(waiting);
    int presses = 0;
    while (presses < waiting.count && IsModifierPress(waiting.events[presses])) ++presses;
    return presses;
}

}  // namespace

bool FocusKeyFilter::MadeUp(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && madeUpPresses_ > 0) {
        --madeUpPresses_;
        return true;
    }
    madeUpPresses_ = IsWindowEvent(event, SDL_WINDOWEVENT_FOCUS_GAINED) ? PressesWaiting() : 0;
    return event.type == SDL_KEYUP && FocusLossFollows();
}

}  // namespace platform::sdl
