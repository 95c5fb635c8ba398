// za_title_mask SIZE PAGE OUT.pgm: the back buffer of a SIZE-pixel game
// showing title page PAGE over an empty field, written as a PGM image. The
// desktop tests compare the real window's text with it. PAGE may also be
// "entry=SCORE": the game-over text of a game that ended with SCORE, good
// enough for the table, asking for a name with none typed yet.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/frame_tick.h"
#include "app/main_window.h"
#include "app/object_list.h"
#include "app/program.h"
#include "game/game_state.h"
#include "platform/headless/headless.h"
#include "scores/name_entry.h"
#include "text/screens.h"
#include "trace.h"

namespace {

constexpr std::string_view NameEntryPage = "entry=";

void ShowNameEntry(std::int32_t score) {
    Score = score;
    ScoreToBeat = score - 1;
    GameOver = true;
    NameEntryActive = true;
    PlayerName[0] = '\0';
    StatusCounter = 1;  // shown, as from the tick after the game ended
    DrawStatusText();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: za_title_mask SIZE PAGE|entry=SCORE OUT.pgm\n");
        return 2;
    }
    platform::headless::Reset();
    if (!StartUp(argv[1])) return 1;
    ClearObjects();
    ClearBackBuffer();
    const std::string_view page = argv[2];
    if (page.starts_with(NameEntryPage)) {
        ShowNameEntry(std::atoi(argv[2] + NameEntryPage.size()));
    } else {
        ShowTitlePage(std::atoi(argv[2]));
    }
    const bool written = WritePgm(*BackBitmap, argv[3]);
    TearDown();
    return written ? 0 : 1;
}
