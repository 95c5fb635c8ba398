/*
 * Reads the program's arguments into a CommandLine and supplies the usage text. Arguments are
 * taken left to right. "--help" and "--version" end the reading at once, as does any refusal.
 * "--scale" must carry a checked whole number, and every other word is joined into the game's own
 * text. An answer therefore reflects only the words before the one that ended the reading.
 */
#include "platform/sdl/command_line.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/sdl/scale.h"

namespace platform::sdl {
namespace {

constexpr std::string_view ScaleOption = "--scale";
constexpr std::string_view ScaleOptionAndValue = "--scale=";

// An answer carries only the action and the error; any scale or game text read before it is
// dropped.
CommandLine Answer(CommandLine::Action action, std::string error = {}) {
    CommandLine answer;
    answer.action = action;
    answer.error = std::move(error);
    return answer;
}

// A scale is a whole number from SmallestScale to LargestScale, nothing else.
std::optional<int> ReadScale(std::string_view text) {
    int value = 0;
    // from_chars takes no leading sign "+" or space, so such text fails here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "3x" reads 3 but stops before 'x'. "--scale="
    // alone gives empty text, which from_chars also refuses.
    if (error != std::errc{} || end != text.data() + text.size() || value < SmallestScale ||
        value > LargestScale) {
        return std::nullopt;
    }
    return value;
}

std::string ScaleRange() {
    return "a whole number from " + std::to_string(SmallestScale) + " to " +
           std::to_string(LargestScale);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Answered as soon as it is met, so "--scale=0 --help" is refused before the help is
        // reached.
        if (word == "--help") return Answer(CommandLine::Action::ShowHelp);
        if (word == "--version") return Answer(CommandLine::Action::ShowVersion);
        // The scale, as --scale=N or as --scale N.
        if (word == ScaleOption || word.starts_with(ScaleOptionAndValue)) {
            std::string_view value;
            // A word that is not exactly "--scale" must start with "--scale=", so the value is
            // whatever follows the '='.
            if (word != ScaleOption) {
                value = word.substr(ScaleOptionAndValue.size());
            } else if (i + 1 < argc) {
                // The next word is taken as the value whatever it is, so "--scale --help" is
                // refused as an invalid scale.
                value = argv[++i];
            } else {
                return Answer(CommandLine::Action::Refuse, "--scale needs " + ScaleRange());
            }
            // A later scale option replaces an earlier one.
            result.scale = ReadScale(value);
            if (!result.scale) {
                return Answer(CommandLine::Action::Refuse,
                              "invalid scale '" + std::string(value) + "': give " + ScaleRange());
            }
            // Skips the game-text step, so a scale's value never joins the game text.
            continue;
        }
        // A negative number is the game's (it gives the smallest window);
        // only words with two dashes are options.
        if (word.starts_with("--")) {
            return Answer(CommandLine::Action::Refuse,
                          "unknown option '" + std::string(word) + "'");
        }
        // Words are joined with single spaces: "-100" then "7" gives "-100 7".
        if (!result.gameText.empty()) result.gameText += ' ';
        result.gameText += word;
    }
    return result;
}

// The raw literal has static storage, so the pointer stays valid for the whole run.
const char* UsageText() {
    return R"(Usage: zumiasteroids [--scale=N] [SIZE]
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

Game controller (plugged in before or during a game):
  left stick or d-pad: left and right turn, up thrusts
  A (south) or Start   as Ctrl: start a game, fire
  B (east)             as Down: hyperspace
  A name for the high-score table is typed on the keyboard.

Files:
  astscore.dat   the high-score table, in the current directory; the menu
                 entry's command, zumiasteroids-menu, starts the game in
                 $XDG_DATA_HOME/zumiasteroids (~/.local/share/zumiasteroids)
  $XDG_RUNTIME_DIR/ZUMIASTEROIDS_3941.lock, or without a runtime directory
  /tmp/ZUMIASTEROIDS_3941-UID.lock
                 held while the game runs: a second start ends at once

Options:
  --scale=N      show each of the game's pixels as N by N screen pixels
                 (N from 1 to 8); without it the desktop's scale (the
                 Xft.dpi setting divided by 96, rounded), else 1
  --help         print this text and end
  --version      print the version and end
)";
}

}  // namespace platform::sdl
