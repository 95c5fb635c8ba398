// za_pad_game: the Linux game itself with a virtual game controller that the
// test works through two named pipes (virtual_pad.h).
//
// Usage: za_pad_game PAD_COMMANDS PAD_REPLIES [ARG...]: the arguments after
// the pipes are the game's command line.

#include <cstdio>
#include <string>

#include "app/program.h"
#include "virtual_pad.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: za_pad_game PAD_COMMANDS PAD_REPLIES [ARG...]\n");
        return 2;
    }
    StartVirtualPad(argv[1], argv[2]);
    std::string commandLine;
    for (int i = 3; i < argc; ++i) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    return ProgramMain(commandLine.c_str());
}
