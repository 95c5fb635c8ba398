#include "platform/sdl/command_line.h"

#include <string_view>
#include <utility>

namespace platform::sdl {
namespace {

CommandLine Answer(CommandLine::Action action, std::string error = {}) {
    CommandLine answer;
    answer.action = action;
    answer.error = std::move(error);
    return answer;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") return Answer(CommandLine::Action::ShowHelp);
        if (word == "--version") return Answer(CommandLine::Action::ShowVersion);
        // A negative number is the game's (it gives the smallest window);
        // only words with two dashes are options.
        if (word.starts_with("--")) {
            return Answer(CommandLine::Action::Refuse,
                          "unknown option '" + std::string(word) + "'");
        }
        if (!result.gameText.empty()) result.gameText += ' ';
        result.gameText += word;
    }
    return result;
}

const char* UsageText() {
    return R"(Usage: zumiasteroids [SIZE]
       zumiasteroids --help | --version

A small arcade game in a tiny borderless window: steer a ship across a
wrap-around field, shoot the drifting asteroids apart, jump through
hyperspace, meet the flying saucer, and put your name in the high-score table.

SIZE is the window's side in pixels: at least 48 (smaller numbers give 48),
rounded down to even; 64 without a number. The window opens centred on the
mouse pointer; drag it with the left mouse button.

Keys:
  Ctrl           start a game on the title screen; fire in a game
  Left, Right    turn
  Up             thrust
  Down           hyperspace
  S              sound off and on
  0-9, A-Z       type your name into the high-score table (S toggles the
  Backspace,     sound instead)
  Enter
  Esc            quit, at any time

Files:
  astscore.dat   the high-score table, in the current directory; the menu
                 entry's command, zumiasteroids-menu, starts the game in
                 $XDG_DATA_HOME/zumiasteroids (~/.local/share/zumiasteroids)
  $XDG_RUNTIME_DIR/ZUMIASTEROIDS_3941.lock, or without a runtime directory
  /tmp/ZUMIASTEROIDS_3941-UID.lock
                 held while the game runs: a second start ends at once

Options:
  --help         print this text and end
  --version      print the version and end
)";
}

}  // namespace platform::sdl
