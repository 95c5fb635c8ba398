// What a frame tick costs, and its parts, on the headless backend: the real
// program started as for play, its field filled with N asteroids and debris
// clouds, then the whole tick, collision detection alone, and the raster
// primitives the pictures are made of.
//
// Usage: zumiasteroids-bench [--size=PIXELS] [benchmark options]
// The window size is 64 unless --size names another; Google Benchmark's own
// options (--benchmark_filter=..., --benchmark_min_time=...) follow.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_tick.h"
#include "app/main_window.h"
#include "app/object_list.h"
#include "app/program.h"
#include "app/random.h"
#include "objects/asteroid.h"
#include "objects/collision.h"
#include "objects/debris.h"
#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "text/font.h"

namespace {

// The game's asteroids: pieces of 50..99 mass, fully faded in.
constexpr std::int32_t SmallestPiece = 50;
constexpr int PieceChoices = 50;
constexpr std::uint8_t White = 255;
// An explosion's cloud, as the game makes it: 50 updates at most, growing 3%.
constexpr std::int32_t CloudLifeSpan = 50;
constexpr double CloudGrowth = 1.03;
// The field is made again this often, before the clouds have thinned out,
// so every measured tick sees the same number of objects.
constexpr int TicksPerField = 25;
constexpr std::uint32_t FieldSeed = 1;

// The field: half asteroids, half debris clouds of asteroids.
void FillField(int objects) {
    ClearObjects();
    for (int i = 0; i < objects; ++i) {
        const std::int32_t size = SmallestPiece + rng::rand() % PieceChoices;
        Asteroid asteroid(nullptr, false, size, RandomSpawnPoint(), White);
        if (i % 2 == 0) {
            AddObject(std::make_unique<Asteroid>(nullptr, false, size, RandomSpawnPoint(), White));
        } else {
            AddObject(std::make_unique<Debris>(asteroid, CloudLifeSpan, CloudGrowth));
        }
    }
    // One tick primes, places and draws every object.
    FrameTick();
}

void WholeTick(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    // The same fields in every run, whatever else runs before, so that two
    // builds are measured on the same work.
    rng::srand(FieldSeed);
    FillField(objects);
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks == TicksPerField) {
            state.PauseTiming();
            FillField(objects);
            ticks = 0;
            state.ResumeTiming();
        }
        FrameTick();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
// A fixed number of ticks, about a second's work each, for the same reason.
BENCHMARK(WholeTick)->Arg(10)->Iterations(200000);
BENCHMARK(WholeTick)->Arg(100)->Iterations(20000);
BENCHMARK(WholeTick)->Arg(1000)->Iterations(2000);

void Collisions(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    FillField(objects);
    for (auto _ : state) DetectCollisions();
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(Collisions)->Arg(10)->Arg(100)->Arg(1000);

// A paint of the whole window from the back buffer (the headless window's copy).
void PaintWholeWindow(benchmark::State& state) {
    for (auto _ : state) {
        platform::InvalidateRect(platform::Rect{0, 0, WindowSize, WindowSize});
        PaintWindow();
    }
}
BENCHMARK(PaintWholeWindow);

// The raster primitives, on a bitmap of the window's size by exclusive-or.
// Each case draws its picture twice, so the bitmap is black again after
// every iteration.
struct RasterCase {
    const char* name;
    std::array<platform::Point, 2> line;
};

class Raster {
  public:
    Raster() : bitmap_(platform::Bitmap::Create(WindowSize, WindowSize)) {
        dc_.SelectBitmap(bitmap_.get());
        dc_.SetMixMode(platform::MixMode::XorPen);
    }
    platform::DrawContext& dc() { return dc_; }

  private:
    std::unique_ptr<platform::Bitmap> bitmap_;
    platform::DrawContext dc_;
};

void DrawLineTwice(benchmark::State& state, platform::Point from, platform::Point to) {
    Raster raster;
    for (auto _ : state) {
        for (int copy = 0; copy < 2; ++copy) {
            raster.dc().MoveToEx(from.x, from.y);
            benchmark::DoNotOptimize(raster.dc().LineTo(to.x, to.y));
        }
    }
}

void ShortLine(benchmark::State& state) { DrawLineTwice(state, {20, 20}, {23, 21}); }
BENCHMARK(ShortLine);

void LongLine(benchmark::State& state) {
    DrawLineTwice(state, {1, 2}, {WindowSize - 2, WindowSize - 9});
}
BENCHMARK(LongLine);

// Starts and ends off the bitmap, as the copy of a shape across an edge does.
void ClippedLine(benchmark::State& state) { DrawLineTwice(state, {-5, 10}, {WindowSize + 3, 20}); }
BENCHMARK(ClippedLine);

// Coordinates near the 32-bit limits, which take the rasteriser's exact path.
void HugeLine(benchmark::State& state) { DrawLineTwice(state, {-2000000000, 7}, {2000000000, 30}); }
BENCHMARK(HugeLine);

// An asteroid's outline: twelve short edges.
void AsteroidPolygon(benchmark::State& state) {
    Raster raster;
    std::vector<platform::Point> outline;
    const platform::Point centre{WindowSize / 2, WindowSize / 2};
    const int radius = WindowSize / 16 + 1;
    for (int k = 0; k < 12; ++k) {
        const int degrees = k * 30;
        outline.push_back(platform::Point{centre.x + static_cast<int>(radius * CosTable[degrees]),
                                          centre.y + static_cast<int>(radius * SinTable[degrees])});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(raster.dc().Polygon(outline));
        benchmark::DoNotOptimize(raster.dc().Polygon(outline));
    }
}
BENCHMARK(AsteroidPolygon);

void Pixel(benchmark::State& state) {
    Raster raster;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raster.dc().SetPixelV(30, 31, White));
        benchmark::DoNotOptimize(raster.dc().SetPixelV(30, 31, White));
    }
}
BENCHMARK(Pixel);

// A line of status text, copied from the font strip by inverting copies.
void Text(benchmark::State& state) {
    Raster raster;
    platform::Bitmap* kept = BackBufferDC.SelectBitmap(raster.dc().bitmap());
    for (auto _ : state) {
        DrawString(2, 2, "LEVEL 10");
        DrawString(2, 2, "LEVEL 10");
    }
    BackBufferDC.SelectBitmap(kept);
}
BENCHMARK(Text);

// The window size asked for with --size=N, taken out of the arguments.
std::string TakeSizeOption(int& argc, char* argv[]) {
    constexpr const char* Option = "--size=";
    std::string size = "64";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], Option, std::strlen(Option)) == 0) {
            size = argv[i] + std::strlen(Option);
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    return size;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string size = TakeSizeOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The program keeps its score file in the current directory: a folder
    // of the benchmark's own, gone afterwards.
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("zumiasteroids-bench-" + std::to_string(getpid()));
    std::filesystem::create_directory(directory);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);

    platform::headless::Reset();
    int exitCode = 1;
    if (StartUp(size.c_str())) {
        benchmark::AddCustomContext("window size", std::to_string(WindowSize));
        benchmark::RunSpecifiedBenchmarks();
        TearDown();
        exitCode = 0;
    }
    benchmark::Shutdown();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
    return exitCode;
}
