#pragma once

// Whole-picture scaling of the Linux game. The game is 64 pixels wide by
// design, which is a speck on a screen of many dots per inch; Windows
// enlarges a program like this one on such a screen by itself, Linux does
// not. So the window shows the back buffer enlarged by a whole factor, each
// game pixel a square of screen pixels, never smoothed. The game still draws
// its WindowSize pixels; only the window's size and place and the painting
// grow. Mouse positions stay in screen pixels, so a drag still follows the
// pointer exactly.

#include <cstdint>
#include <optional>

namespace platform::sdl {

// The factors a player may ask for on the command line.
inline constexpr int SmallestScale = 1;
inline constexpr int LargestScale = 8;

// The factor asked for on the command line (--scale), which wins over the
// desktop's. Called by main before the game starts.
void RequestScale(int factor);

// The factor for the desktop's scale as its Xft.dpi resource gives it
// ("192", "144.5"): round(dpi / 96), from 1 to LargestScale; 1 for a text
// that is no positive number.
int ScaleForDpi(const char* dpi);

// The factor a window of `size` game pixels is shown at: the one asked for,
// else the desktop's, else 1, lowered where the window would be larger than
// `largest` screen pixels. Called when the main window is made.
int ChooseScale(std::int32_t size, std::int32_t largest);

}  // namespace platform::sdl
