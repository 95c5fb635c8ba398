#pragma once

// The Linux game's command line. The game itself reads one window size from
// the text of its command line, as on Windows; the Linux build adds the
// options a Linux user expects of a command (words that begin with "--"),
// which are taken off before the game sees the rest.

#include <optional>
#include <string>

namespace platform::sdl {

struct CommandLine {
    enum class Action {
        RunGame,      // start the game with `gameText`
        ShowHelp,     // --help: print the usage and end with 0
        ShowVersion,  // --version: print the version and end with 0
        Refuse,       // a word the command does not know: `error` says which
    };
    Action action = Action::RunGame;
    // The arguments that are not options, joined by single spaces: the text
    // the game reads its window size from.
    std::string gameText;
    // --scale=N: how many screen pixels each game pixel takes on either axis.
    std::optional<int> scale;
    // Why the command line was refused, as one line for standard error.
    std::string error;
};

// Reads the arguments after the program's name. Called by main.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The text that --help prints: usage, keys and files.
const char* UsageText();

}  // namespace platform::sdl
