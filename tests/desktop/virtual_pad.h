#pragma once

// A game controller for the desktop tests, with no hardware: SDL's virtual
// joystick, plugged into the running program and worked by the test through
// a pair of named pipes, the way xdotool works the keyboard. A thread reads
// one command a line from COMMANDS, carries it out, waits until the
// program's SDL has taken it in, and answers "ok" (or "error: why") on
// REPLIES:
//   plug                     plugs the pad in (once the game listens for pads)
//   press NAME, release NAME a, b, x, start, or the d-pad's left, right, up, down
//   stick AXIS VALUE         leftx, lefty or rightx, at -32768..32767
//   pull                     pulls the pad out

// Starts the thread; the pipes are opened by it, COMMANDS first.
void StartVirtualPad(const char* commands, const char* replies);
