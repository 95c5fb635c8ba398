// One measured run of the Linux game, for scripts/measure: starts the game
// under the X server named by DISPLAY, times it from exec to its window
// appearing, lets it settle in the attract screen, samples the processor
// time of the game and of the X server and the game's wakes, and ends the
// game the way the desktop ends it (SIGTERM, through the normal teardown).
// Prints one line:
//
//   MAP_MS START_CPU_MS GAME_CPU_PERCENT SERVER_CPU_PERCENT PEAK_RSS_MB WAKES_PER_S
//
// Processor time is the scheduler's own account of every thread
// (/proc/PID/task/*/schedstat, nanoseconds), which is exact where the
// clock-tick counts of /proc/PID/stat would be too coarse for a game that
// should use a fraction of a percent. START_CPU_MS is the game's time from
// exec to one second after its window appeared: its start-up, the sound
// bank's synthesis and one second of the attract screen. WAKES_PER_S counts
// every time a thread of the game was put back on a processor (its context
// switches).
//
// With --pace it measures instead what the game's pace costs on this
// machine by itself: a process that does nothing but sleep as the game does,
// twice in every 30 ms (for 10 ms, then for 20 ms), sampled the same way.
// Prints its CPU_PERCENT and WAKES_PER_S.
//
// Usage: zumiasteroids-measure-run SETTLE_S SAMPLE_S SERVER_PID GAME [ARG...]
//        zumiasteroids-measure-run --pace SAMPLE_S

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long a game may take to show its window before the run counts as failed.
constexpr std::chrono::seconds MapDeadline{20};
// Start-up is counted until this long after the window appeared.
constexpr std::chrono::seconds StartUpTail{1};
// How long a game may take to end after SIGTERM before it is killed.
constexpr std::chrono::seconds ExitDeadline{5};
constexpr double NanosecondsPerMillisecond = 1e6;
constexpr double NanosecondsPerSecond = 1e9;
constexpr double Percent = 100.0;
constexpr double KilobytesPerMegabyte = 1024.0;
constexpr int UsageExitCode = 2;
constexpr int FailureExitCode = 1;

// The sum over every thread of the process of what `count` reads from the
// thread's folder in /proc.
template <typename PerThread>
std::int64_t SumOverThreads(pid_t pid, PerThread count) {
    std::int64_t total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        total += count(task.path());
    }
    return total;
}

// The processor time of every thread of the process so far, in nanoseconds.
std::int64_t ProcessorNs(pid_t pid) {
    return SumOverThreads(pid, [](const std::filesystem::path& thread) {
        std::ifstream schedstat(thread / "schedstat");
        std::int64_t runNs = 0;
        return schedstat >> runNs ? runNs : 0;
    });
}

// The context switches of every thread of the process so far: the lines
// voluntary_ctxt_switches and nonvoluntary_ctxt_switches of each status.
std::int64_t ContextSwitches(pid_t pid) {
    return SumOverThreads(pid, [](const std::filesystem::path& thread) {
        constexpr std::string_view Label = "ctxt_switches:";
        std::ifstream status(thread / "status");
        std::int64_t switches = 0;
        std::string line;
        while (std::getline(status, line)) {
            const std::size_t at = line.find(Label);
            if (at != std::string::npos) {
                switches += std::strtoll(line.c_str() + at + Label.size(), nullptr, 10);
            }
        }
        return switches;
    });
}

// The largest resident set the process has had, in kilobytes.
long PeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Waits for a top-level window to be mapped; the game's is the only one.
bool WaitForMap(Display* display, Clock::time_point deadline) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

void EndGame(pid_t game) {
    kill(game, SIGTERM);
    const auto deadline = Clock::now() + ExitDeadline;
    while (Clock::now() < deadline) {
        if (waitpid(game, nullptr, WNOHANG) == game) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
}

// What a process's threads took over a sample: a share of one core and
// wakes a second.
struct Usage {
    double cpuPercent = 0.0;
    double wakesPerSecond = 0.0;
};

// Samples the processes together for `sample`, each from the same moments.
template <std::size_t Count>
std::array<Usage, Count> SampleUsage(const std::array<pid_t, Count>& pids,
                                     std::chrono::duration<double> sample) {
    std::array<std::int64_t, Count> cpuBefore{};
    std::array<std::int64_t, Count> switchesBefore{};
    for (std::size_t i = 0; i < Count; ++i) {
        cpuBefore[i] = ProcessorNs(pids[i]);
        switchesBefore[i] = ContextSwitches(pids[i]);
    }
    const Clock::time_point sampleStart = Clock::now();
    std::this_thread::sleep_for(sample);
    std::array<std::int64_t, Count> cpuNs{};
    std::array<std::int64_t, Count> switches{};
    for (std::size_t i = 0; i < Count; ++i) {
        cpuNs[i] = ProcessorNs(pids[i]) - cpuBefore[i];
        switches[i] = ContextSwitches(pids[i]) - switchesBefore[i];
    }
    const double sampledNs =
        std::chrono::duration<double, std::nano>(Clock::now() - sampleStart).count();
    std::array<Usage, Count> usage{};
    for (std::size_t i = 0; i < Count; ++i) {
        usage[i] = Usage{Percent * static_cast<double>(cpuNs[i]) / sampledNs,
                         static_cast<double>(switches[i]) * NanosecondsPerSecond / sampledNs};
    }
    return usage;
}

// The sleeps of the game's pace: two frame ticks in every 30 ms, each one
// waking from its own pause.
constexpr std::chrono::milliseconds PaceSleeps[] = {std::chrono::milliseconds{10},
                                                    std::chrono::milliseconds{20}};
// The sleeper runs this long before its sample starts.
constexpr std::chrono::seconds PaceSettle{1};

// Measures a process that only keeps the game's pace; prints its share of
// one core and its wakes a second.
int MeasurePace(std::chrono::duration<double> sample) {
    const pid_t sleeper = fork();
    if (sleeper == 0) {
        for (;;) {
            for (const auto pause : PaceSleeps) std::this_thread::sleep_for(pause);
        }
    }
    if (sleeper < 0) return FailureExitCode;
    std::this_thread::sleep_for(PaceSettle);
    const Usage pace = SampleUsage<1>({sleeper}, sample)[0];
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    std::printf("%.3f %.1f\n", pace.cpuPercent, pace.wakesPerSecond);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--pace") {
        return MeasurePace(std::chrono::duration<double>{std::atof(argv[2])});
    }
    if (argc < 5) {
        std::fputs("Usage: zumiasteroids-measure-run SETTLE_S SAMPLE_S SERVER_PID GAME [ARG...]\n"
                   "       zumiasteroids-measure-run --pace SAMPLE_S\n",
                   stderr);
        return UsageExitCode;
    }
    const std::chrono::duration<double> settle{std::atof(argv[1])};
    const std::chrono::duration<double> sample{std::atof(argv[2])};
    const auto server = static_cast<pid_t>(std::atol(argv[3]));

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("zumiasteroids-measure-run: cannot open the display\n", stderr);
        return FailureExitCode;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point started = Clock::now();
    const pid_t game = fork();
    if (game == 0) {
        close(ConnectionNumber(display));
        execv(argv[4], argv + 4);
        _exit(127);
    }
    if (game < 0) return FailureExitCode;

    if (!WaitForMap(display, started + MapDeadline)) {
        std::fputs("zumiasteroids-measure-run: the game's window never appeared\n", stderr);
        EndGame(game);
        return FailureExitCode;
    }
    const Clock::time_point mapped = Clock::now();
    XCloseDisplay(display);

    std::this_thread::sleep_until(mapped + StartUpTail);
    const std::int64_t startUpNs = ProcessorNs(game);
    std::this_thread::sleep_until(started + std::chrono::duration_cast<Clock::duration>(settle));

    const auto [gameUsage, serverUsage] = SampleUsage<2>({game, server}, sample);
    const long peakKb = PeakResidentKb(game);
    // A game that has ended (a second instance, no display) leaves nothing to read.
    const bool stillRunning = waitpid(game, nullptr, WNOHANG) == 0;
    EndGame(game);
    if (!stillRunning) {
        std::fputs("zumiasteroids-measure-run: the game ended during the sample\n", stderr);
        return FailureExitCode;
    }

    const double mapMs = std::chrono::duration<double, std::milli>(mapped - started).count();
    std::printf("%.1f %.1f %.3f %.3f %.1f %.1f\n", mapMs,
                static_cast<double>(startUpNs) / NanosecondsPerMillisecond,
                gameUsage.cpuPercent, serverUsage.cpuPercent,
                static_cast<double>(peakKb) / KilobytesPerMegabyte, gameUsage.wakesPerSecond);
    return 0;
}
