#pragma once

// The system's sound library (alsa-lib) reports on standard error each step
// of a failed attempt to open a sound card, as SDL looks for one on a
// machine that has none or whose card cannot be opened.

namespace platform::sdl {

// Lets such failures pass without a word: the game then runs silent, as it
// does on every platform without a sound device. Called before SDL looks for
// a sound device; does nothing where the library is not installed.
void SilenceSoundLibraryReports();

}  // namespace platform::sdl
