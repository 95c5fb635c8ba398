#pragma once

// Errors the X server reports to the game, and the loss of the server
// itself.
//
// Xlib ends a program on any error it is not told to expect, and SDL hands
// every error on to the handler that was in place when it started. One kind
// is no fault at all: SDL wakes its own wait for events with a message to the
// window, sent on a second connection, and when the player quits at that
// moment the window can be gone by the time the server reads the message.
// Xlib would then end the game with 1 as it closes, before the scores are
// saved.
//
// When the connection to the server breaks (the server ends, or the desktop
// session with it), Xlib likewise ends the program with 1 at once, in the
// middle of whatever call noticed it, and the scores are lost.

#include <SDL.h>

namespace platform::sdl {

// Puts up the handler that lets a message to a window that is gone pass,
// and hands every other error on as before. Called before SDL starts, so
// that SDL passes errors on to it until SDL has ended.
void ForgiveMessagesToVanishedWindows();

// Puts back the handler that was there before. Called once SDL has ended.
void RestoreErrorHandler();

// Lets the game outlive the loss of the main window's X connection: Xlib
// then leaves every later call on it at once instead of ending the program.
// Called once the window exists.
void OutliveLostDisplay(SDL_Window* window);

// True once the connection has been lost. The window and SDL's video are
// then left as they are at the end: closing them would wait for ever for
// the server's answer.
bool DisplayLost();

// True once, the first time it is asked after the connection was lost.
// Asked on every pass of the message pump, which then ends the game as the
// desktop's close request does.
bool DisplayLossNews();

}  // namespace platform::sdl
