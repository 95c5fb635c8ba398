#include "platform/sdl/signals.h"

#include <signal.h>

#include <csignal>

namespace platform::sdl {
namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Set by the handler and read by the message pump. A handler may do little
// more than this safely: the pump, which is not interrupted in the middle of
// anything, turns it into the close request.
volatile std::sig_atomic_t signalCame = 0;

extern "C" void RememberEndingSignal(int) { signalCame = 1; }

}  // namespace

void CatchEndingSignals() {
    for (const int number : EndingSignals) {
        struct sigaction inherited {};
        if (sigaction(number, nullptr, &inherited) != 0 || inherited.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction caught {};
        caught.sa_handler = RememberEndingSignal;
        sigemptyset(&caught.sa_mask);
        // The game's own calls carry on after the signal, as under SDL's
        // handlers; a wait for events runs to its end, which the frame
        // tick's timer keeps within a few milliseconds.
        caught.sa_flags = SA_RESTART;
        sigaction(number, &caught, nullptr);
    }
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool EndingSignalCame() {
    if (signalCame == 0) return false;
    signalCame = 0;
    return true;
}

}  // namespace platform::sdl
