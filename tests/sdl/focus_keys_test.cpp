// The key events SDL makes up around a change of the keyboard focus, told
// from the user's own, over SDL's real event queue.

#include "platform/sdl/focus_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    return event;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event Motion() {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    return event;
}

const SDL_Event UpDown = Key(SDL_KEYDOWN, SDLK_UP);
const SDL_Event UpRepeat = Key(SDL_KEYDOWN, SDLK_UP, 1);
const SDL_Event UpUp = Key(SDL_KEYUP, SDLK_UP);
const SDL_Event CtrlDown = Key(SDL_KEYDOWN, SDLK_LCTRL);
const SDL_Event CtrlUp = Key(SDL_KEYUP, SDLK_LCTRL);
const SDL_Event LeftUp = Key(SDL_KEYUP, SDLK_LEFT);
const SDL_Event Lost = Window(SDL_WINDOWEVENT_FOCUS_LOST);
const SDL_Event Gained = Window(SDL_WINDOWEVENT_FOCUS_GAINED);
const SDL_Event TakeFocus = Window(SDL_WINDOWEVENT_TAKE_FOCUS);

// Events in the order they are taken; each batch is in SDL's queue at once,
// as SDL puts there what one event of the window system makes.
using Batch = std::vector<SDL_Event>;

struct FocusCase {
    const char* what;
    std::vector<Batch> batches;
    std::vector<bool> madeUp;  // one verdict per event
};

// The batches SDL 2.26 was seen to send under X11: as the focus goes, the
// releases of every held key and the focus loss; as it comes back, the focus
// gain, a press of each modifier key still down, and (from a window manager)
// the offer of the focus.
const FocusCase FocusCases[] = {
    {"thrust and fire held through a focus change",
     {{CtrlDown},
      {UpDown},
      {UpUp, CtrlUp, Lost},
      {Gained, CtrlDown, TakeFocus},
      {UpDown},
      {UpRepeat},
      {UpUp},
      {CtrlUp}},
     {false, false, true, true, false, false, true, false, false, false, false, false}},
    {"Ctrl held when the window first gets the focus, with no window manager",
     {{Gained, CtrlDown}, {CtrlUp}},
     {false, true, false}},
    {"a press after the focus gain, later, is the user's",
     {{Gained}, {CtrlDown}, {CtrlUp}},
     {false, false, false}},
    {"SDL presses only modifier keys at a focus gain",
     {{Gained, UpDown}, {UpUp}},
     {false, false, false}},
    {"a release before the focus loss, with another event between, is the user's",
     {{LeftUp, Motion(), Lost}},
     {false, false, false}},
    {"a release with the focus loss coming later is the user's",
     {{UpDown}, {UpUp}, {Lost}},
     {false, false, false}},
    {"a release with nothing behind it is the user's", {{UpDown}, {UpUp}}, {false, false}},
};

class FocusKeyFilterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(FocusKeyFilterTest, OnlyTheKeysSdlMakesUpAtAFocusChangeAreDropped) {
    for (const FocusCase& c : FocusCases) {
        SCOPED_TRACE(c.what);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        platform::sdl::FocusKeyFilter filter;
        std::vector<bool> madeUp;
        for (const Batch& batch : c.batches) {
            for (SDL_Event event : batch) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            SDL_Event event;
            while (SDL_PollEvent(&event)) madeUp.push_back(filter.MadeUp(event));
        }
        EXPECT_EQ(madeUp, c.madeUp);
    }
}

}  // namespace
