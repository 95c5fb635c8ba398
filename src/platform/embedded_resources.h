#pragma once

// The resource files embedded into the sdl and headless executables (the
// Windows build has them as program resources instead).

#include <cstddef>

namespace platform {

// resources/font.bmp: the font strip, bitmap resource 101.
extern const unsigned char FontStripBmp[];
extern const std::size_t FontStripBmpSize;

// resources/siren.wav: the saucer's siren, "WAVE" resource 107.
extern const unsigned char SirenWav[];
extern const std::size_t SirenWavSize;

// resources/zumiasteroids-48.bmp: the program icon's 48-pixel picture, which
// the Linux game sets on its window (Windows takes icon resource 1).
extern const unsigned char WindowIconBmp[];
extern const std::size_t WindowIconBmpSize;

}  // namespace platform
