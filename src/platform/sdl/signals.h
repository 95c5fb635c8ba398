#pragma once

// The signals that ask a program to end: SIGINT (Ctrl+C in the terminal),
// SIGTERM (kill, or the session ending) and SIGHUP (the terminal the game
// was started from closing). Each ends the game as the desktop's close
// request does, through the normal teardown that saves the scores, and the
// game exits with 0.

namespace platform::sdl {

// Catches the three signals, each only where the game was started with its
// default action: a signal that whoever started the game set to be ignored
// (nohup, or a shell script starting it in the background) stays ignored.
// Called as SDL starts; they stay caught to the end of the run, so a signal
// that comes during the teardown cannot cut the save short.
void CatchEndingSignals();

// Lets a write past the file size limit (ulimit -f) fail instead of ending
// the game: the sound server's client library, which SDL tries at start-up,
// writes files of its own, and the score file's save checks its writes.
void IgnoreFileSizeSignal();

// True once after one of them came. Asked on every pass of the message pump.
bool EndingSignalCame();

}  // namespace platform::sdl
