// The Linux game's whole-picture scale: asked for on the command line, or
// taken from the desktop's Xft.dpi setting, and never so large that the
// window could not be made.

#include "platform/sdl/scale.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/command_line.h"

namespace {

using platform::sdl::ChooseScale;
using platform::sdl::CommandLine;
using platform::sdl::ScaleForDpi;

// A text as the desktop's Xft.dpi setting might hold it, and the whole scale ScaleForDpi is
// expected to give for it.
struct DpiCase {
    const char* dpi;
    int scale;
};

// The boundaries sit halfway between multiples of 96: 143.9 still gives 1 and 144 (1.5 × 96) gives
// 2, and 240 (2.5 × 96) gives 3, so a half rounds up. 2000 stops at 8, a number followed by text
// such as "192 dpi" still counts, and zero, negative, empty, non-numeric, nan and inf texts all
// give 1.
const DpiCase DpiCases[] = {
    {"96", 1},   {"72", 1},  {"120", 1},  {"143.9", 1}, {"144", 2},  {"192", 2},     {"191.9", 2},
    {"240", 3},  {"288", 3}, {"96.0", 1}, {"768", 8},   {"2000", 8}, {"192 dpi", 2}, {"0", 1},
    {"-192", 1}, {"abc", 1}, {"", 1},     {"nan", 1},   {"inf", 1},
};

TEST(ScaleTest, TheDesktopsDpiGivesTheNearestWholeScale) {
    for (const DpiCase& c : DpiCases) {
        EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << "Xft.dpi: " << c.dpi;
    }
}

// RequestScale stores the scale that later ChooseScale calls start from, so each block depends on
// the request before it. The expected results are the largest scale, at most the request, whose
// product with the first argument stays within the second: 5460 × 3 = 16380 fits, 5462 × 3 = 16386
// does not and falls to 2; 4096 × 8 is too large but 4096 × 4 = 16384 fits exactly; at 10000 only
// 1 fits.
TEST(ScaleTest, AScaleAskedForIsLoweredOnlyWhereTheWindowWouldBeTooLarge) {
    constexpr std::int32_t Largest = 16384;
    platform::sdl::RequestScale(3);
    EXPECT_EQ(ChooseScale(64, Largest), 3);
    EXPECT_EQ(ChooseScale(5460, Largest), 3);
    EXPECT_EQ(ChooseScale(5462, Largest), 2);
    platform::sdl::RequestScale(8);
    EXPECT_EQ(ChooseScale(2048, Largest), 8);
    EXPECT_EQ(ChooseScale(4096, Largest), 4);
    EXPECT_EQ(ChooseScale(10000, Largest), 1);
    EXPECT_EQ(ChooseScale(Largest, Largest), 1);
    platform::sdl::RequestScale(1);
    EXPECT_EQ(ChooseScale(64, Largest), 1);
}

struct CommandLineCase {
    std::vector<const char*> words;
    CommandLine::Action action;
    const char* gameText;
    std::optional<int> scale;
    const char* error;
};

constexpr auto Run = CommandLine::Action::RunGame;
constexpr auto Refuse = CommandLine::Action::Refuse;

// Words that are not options go through as the game's text, "-5" included. --scale takes its
// number after = or as the next word, and the last one given wins; only plain digits from 1 to 8
// pass, so "+2", "2.5" and an empty value are refused, a --scale with nothing after it has its own
// message, and --scales=2 is unknown rather than taken as --scale.
const CommandLineCase CommandLineCases[] = {
    {{}, Run, "", std::nullopt, ""},
    {{"100"}, Run, "100", std::nullopt, ""},
    {{"-5"}, Run, "-5", std::nullopt, ""},
    {{"--scale=3"}, Run, "", 3, ""},
    {{"--scale=1", "200"}, Run, "200", 1, ""},
    {{"200", "--scale=8"}, Run, "200", 8, ""},
    {{"--scale", "2", "100"}, Run, "100", 2, ""},
    {{"--scale=2", "--scale=4"}, Run, "", 4, ""},
    {{"--help"}, CommandLine::Action::ShowHelp, "", std::nullopt, ""},
    {{"--version"}, CommandLine::Action::ShowVersion, "", std::nullopt, ""},
    {{"--scale=0"}, Refuse, "", std::nullopt, "invalid scale '0': give a whole number from 1 to 8"},
    {{"--scale=9"}, Refuse, "", std::nullopt, "invalid scale '9': give a whole number from 1 to 8"},
    {{"--scale=2.5"},
     Refuse,
     "",
     std::nullopt,
     "invalid scale '2.5': give a whole number from 1 to 8"},
    {{"--scale=+2"},
     Refuse,
     "",
     std::nullopt,
     "invalid scale '+2': give a whole number from 1 to 8"},
    {{"--scale="}, Refuse, "", std::nullopt, "invalid scale '': give a whole number from 1 to 8"},
    {{"--scale", "big"},
     Refuse,
     "",
     std::nullopt,
     "invalid scale 'big': give a whole number from 1 to 8"},
    {{"100", "--scale"}, Refuse, "", std::nullopt, "--scale needs a whole number from 1 to 8"},
    {{"--scales=2"}, Refuse, "", std::nullopt, "unknown option '--scales=2'"},
};

TEST(CommandLineTest, TheScaleOptionIsReadAndTheRestIsTheGames) {
    for (const CommandLineCase& c : CommandLineCases) {
        // ParseCommandLine takes argc and argv, so the program's name goes first as argv[0] and
        // the case's words follow.
        std::vector<const char*> argv{"zumiasteroids"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const CommandLine line =
            platform::sdl::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string words;
        for (const char* word : c.words) words += std::string(word) + " ";
        SCOPED_TRACE("command line: " + words);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.gameText, c.gameText);
        EXPECT_EQ(line.scale, c.scale);
        EXPECT_EQ(line.error, c.error);
    }
}

}  // namespace
