#pragma once

// Errors the X server reports to the game. Xlib ends a program on any error
// it is not told to expect, and SDL hands every error on to the handler that
// was in place when it started. One kind is no fault at all: SDL wakes its
// own wait for events with a message to the window, sent on a second
// connection, and when the player quits at that moment the window can be
// gone by the time the server reads the message. Xlib would then end the
// game with 1 as it closes, before the scores are saved.

namespace platform::sdl {

// Puts up the handler that lets a message to a window that is gone pass,
// and hands every other error on as before. Called before SDL starts, so
// that SDL passes errors on to it until SDL has ended.
void ForgiveMessagesToVanishedWindows();

// Puts back the handler that was there before. Called once SDL has ended.
void RestoreErrorHandler();

}  // namespace platform::sdl
