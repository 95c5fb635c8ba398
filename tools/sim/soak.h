#pragma once

// Long random play: the whole program driven by seeded random input for a
// given number of frame ticks, with the program's invariants checked after
// every tick. Same seeds, same run.

#include <cstdint>

struct SoakOptions {
    std::uint64_t inputSeed = 0;  // seeds the random input (the game has its own seed)
    std::int64_t ticks = 0;       // frame ticks to play before Esc
};

// Plays the soak on a program that has started. Prints one summary line, and
// a line for the first broken invariant or for any kind of play the run never
// reached ("unvisited: ..."). Returns false when an invariant broke; the
// program is then left as it was, for the caller's teardown.
bool RunSoak(const SoakOptions& options);
