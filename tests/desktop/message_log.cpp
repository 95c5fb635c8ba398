// za_message_log: the Linux game's window, input and message pump with a
// window procedure that prints the input messages instead of playing, one a
// line, so desktop tests can see exactly which messages the game would be
// handed. A key message comes with the key's live state as the game would
// read it while handling it ("KeyDown 0x26 held", "KeyUp 0x11 free"); a
// close request is "Close". Esc ends it, as it ends the game. The window is
// the game's: the same name, size and placement.
//
// Usage: za_message_log [PAD_COMMANDS PAD_REPLIES]: with the two pipes, a
// virtual game controller the test works through them (virtual_pad.h).

#include <cstdio>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "virtual_pad.h"

namespace {

constexpr std::int32_t WindowSize = 64;

const char* KindName(platform::MessageKind kind) {
    switch (kind) {
        case platform::MessageKind::KeyDown:
            return "KeyDown";
        case platform::MessageKind::KeyUp:
            return "KeyUp";
        case platform::MessageKind::Close:
            return "Close";
        default:
            return nullptr;
    }
}

bool LogProcedure(const platform::Message& message) {
    if (message.kind == platform::MessageKind::Paint) {
        // Nothing is drawn; the area is only marked valid again.
        platform::BeginPaint();
        platform::EndPaint();
        return true;
    }
    const char* name = KindName(message.kind);
    if (name == nullptr) return false;
    if (message.kind == platform::MessageKind::Close) {
        std::puts(name);
    } else {
        const bool held = (platform::GetAsyncKeyState(static_cast<std::uint8_t>(message.wParam)) &
                           platform::KeyDownBit) != 0;
        std::printf("%s 0x%02x %s\n", name, static_cast<unsigned>(message.wParam),
                    held ? "held" : "free");
    }
    std::fflush(stdout);
    const bool escape = message.kind == platform::MessageKind::KeyDown &&
                        message.wParam == static_cast<std::uint32_t>(platform::VirtualKey::Escape);
    if (escape || message.kind == platform::MessageKind::Close) platform::PostQuitMessage(0);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3) StartVirtualPad(argv[1], argv[2]);
    if (!platform::RegisterWindowClass(LogProcedure)) return 1;
    const platform::Point pointer = platform::GetCursorPos();
    if (!platform::CreateMainWindow(pointer.x - WindowSize / 2, pointer.y - WindowSize / 2,
                                    WindowSize)) {
        platform::UnregisterWindowClass();
        return 1;
    }
    while (platform::PumpMessage()) {
    }
    platform::DestroyMainWindow();
    platform::UnregisterWindowClass();
    return 0;
}
