// What a paint of the Linux game's window costs: the back buffer's greys
// converted to the window surface's pixels and handed to SDL, on SDL's
// dummy video driver (a window surface in memory, no display needed).
//
// Usage: zumiasteroids-paint-bench [benchmark options]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/drawing.h"
#include "platform/window.h"

namespace {

constexpr std::int32_t Left = 0;
constexpr std::int32_t Top = 0;

bool IgnoreMessages(const platform::Message&) { return true; }

// Two pictures that differ in every pixel; painting them by turns makes
// every paint a whole new picture.
struct Pictures {
    std::unique_ptr<platform::Bitmap> first;
    std::unique_ptr<platform::Bitmap> second;

    explicit Pictures(std::int32_t size)
        : first(platform::Bitmap::Create(size, size)),
          second(platform::Bitmap::Create(size, size)) {
        for (std::int32_t y = 0; y < size; ++y) {
            for (std::int32_t x = 0; x < size; ++x) {
                first->at(x, y) = static_cast<std::uint8_t>(x ^ y);
                second->at(x, y) = static_cast<std::uint8_t>(~(x ^ y));
            }
        }
    }
};

void Paint(benchmark::State& state, bool changing) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    if (!platform::CreateMainWindow(Left, Top, size)) {
        state.SkipWithError("no window");
        return;
    }
    Pictures pictures(size);
    const platform::Rect whole{0, 0, size, size};
    bool second = false;
    for (auto _ : state) {
        platform::PaintFromBitmap(second ? *pictures.second : *pictures.first, whole);
        platform::EndPaint();
        if (changing) second = !second;
    }
    platform::DestroyMainWindow();
}

// Every pixel changed since the last paint.
void PaintNewPicture(benchmark::State& state) { Paint(state, true); }
BENCHMARK(PaintNewPicture)->Arg(64)->Arg(400);

// The same picture again, as when the objects moved by less than a pixel.
void PaintSamePicture(benchmark::State& state) { Paint(state, false); }
BENCHMARK(PaintSamePicture)->Arg(64)->Arg(400);

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A window surface in memory: no display is needed, and none is used.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!platform::RegisterWindowClass(IgnoreMessages)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    platform::UnregisterWindowClass();
    benchmark::Shutdown();
    return 0;
}
