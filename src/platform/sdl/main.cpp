// The Linux game's entry point. Its options are the Linux build's own; the
// other arguments become the one command line the game reads its window
// size from, as on Windows.

#include <cstdio>

#include "app/program.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/scale.h"

namespace {

// A command line the program does not understand, as Linux commands report it.
constexpr int UsageErrorExitCode = 2;

}  // namespace

int main(int argc, char* argv[]) {
    using Action = platform::sdl::CommandLine::Action;
    const platform::sdl::CommandLine commandLine = platform::sdl::ParseCommandLine(argc, argv);
    switch (commandLine.action) {
        case Action::ShowHelp:
            std::fputs(platform::sdl::UsageText(), stdout);
            return 0;
        case Action::ShowVersion:
            std::puts("zumiasteroids " ZA_VERSION);
            return 0;
        case Action::Refuse:
            std::fprintf(stderr, "zumiasteroids: %s\nTry 'zumiasteroids --help'.\n",
                         commandLine.error.c_str());
            return UsageErrorExitCode;
        case Action::RunGame:
            break;
    }
    if (commandLine.scale) platform::sdl::RequestScale(*commandLine.scale);
    return ProgramMain(commandLine.gameText.c_str());
}
