/*
 * Drives an SDL virtual joystick inside the running program from a detached thread. The thread
 * reads one command a line from a pipe and writes one answer a line to another. VirtualPad turns
 * each command into an SDL call. It then polls the program's own view of the joystick every
 * millisecond, for up to five seconds, until that view matches. It answers "ok" or an error. Plug
 * must come first: every other command except pull is refused while joystick_ is null.
 */
#include "virtual_pad.h"

#include <SDL.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "support/virtual_pad_description.h"

namespace {

// How long the program may take to take a change in: SDL reads the pads
// whenever the program looks at its events, at every frame tick at least.
constexpr Uint32 NoticeTimeoutMs = 5000;
constexpr Uint32 LookEveryMs = 1;

// Pairs a command word with the SDL button or axis constant it stands for.
struct Named {
    std::string_view name;
    int index;
};

constexpr std::array Buttons{
    Named{"a", SDL_CONTROLLER_BUTTON_A},
    Named{"b", SDL_CONTROLLER_BUTTON_B},
    Named{"x", SDL_CONTROLLER_BUTTON_X},
    Named{"start", SDL_CONTROLLER_BUTTON_START},
    Named{"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    Named{"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    Named{"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    Named{"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
};

constexpr std::array Axes{
    Named{"leftx", SDL_CONTROLLER_AXIS_LEFTX},
    Named{"lefty", SDL_CONTROLLER_AXIS_LEFTY},
    Named{"rightx", SDL_CONTROLLER_AXIS_RIGHTX},
};

// Gives -1 for a word not in the table, which the caller reports as an error.
template <typename Table>
int Find(const Table& table, std::string_view name) {
    for (const Named& entry : table) {
        if (entry.name == name) return entry.index;
    }
    return -1;
}

// Waits until `done` holds; false when the program never got there.
template <typename Condition>
bool Await(Condition done) {
    const Uint32 start = SDL_GetTicks();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right even when SDL_GetTicks wraps past its
        // Uint32 range.
        if (SDL_GetTicks() - start > NoticeTimeoutMs) return false;
        SDL_Delay(LookEveryMs);
    }
    return true;
}

class VirtualPad {
  public:
    // Carries out one command; the answer for the test.
    std::string Do(const std::string& line) {
        std::istringstream words(line);
        std::string verb, name;
        int value = 0;
        words >> verb;
        if (verb == "plug") return Plug();
        if (verb == "pull") return Pull();
        if (joystick_ == nullptr) return "error: no pad is plugged in";
        if (verb == "press" || verb == "release") {
            words >> name;
            const int button = Find(Buttons, name);
            if (button < 0) return "error: no button " + name;
            const Uint8 state = verb == "press" ? SDL_PRESSED : SDL_RELEASED;
            SDL_JoystickSetVirtualButton(joystick_, button, state);
            // Reading the state back through the program's SDL shows whether it has taken the
            // change in. Setting the state alone does not show that.
            return Await([&] { return SDL_JoystickGetButton(joystick_, button) == state; })
                       ? "ok"
                       : "error: the program did not take in the button";
        }
        // A stick command needs both a name and an integer; a missing or unreadable value falls
        // through to the "cannot read" answer.
        if (verb == "stick" && words >> name >> value) {
            const int axis = Find(Axes, name);
            if (axis < 0) return "error: no axis " + name;
            SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
            return Await([&] { return SDL_JoystickGetAxis(joystick_, axis) == value; })
                       ? "ok"
                       : "error: the program did not take in the stick";
        }
        return "error: cannot read '" + line + "'";
    }

  private:
    std::string Plug() {
        if (joystick_ != nullptr) return "error: the pad is plugged in already";
        // The program starts SDL's game controllers as its window class is
        // registered; a pad is plugged into a running program.
        if (!Await([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; })) {
            return "error: the program never listened for pads";
        }
        const SDL_VirtualJoystickDesc pad = VirtualPadDescription();
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        if (index < 0) return std::string("error: ") + SDL_GetError();
        // The instance id is kept because device indices can shift while pads come and go. Pull
        // therefore finds the device again by this id.
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        // Ready once the program has opened it: only then do its controls
        // reach the program.
        if (!Await([this] { return SDL_GameControllerFromInstanceID(id_) != nullptr; })) {
            return "error: the program did not open the pad";
        }
        // The thread opens its own handle only after the program has opened the pad. This handle
        // is what the press and stick commands set and read.
        joystick_ = SDL_JoystickOpen(index);
        return joystick_ != nullptr ? "ok" : std::string("error: ") + SDL_GetError();
    }

    std::string Pull() {
        if (joystick_ == nullptr) return "error: no pad is plugged in";
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // The index is searched anew, since the index from Plug may no longer name this device.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
        }
        return Await([this] { return SDL_GameControllerFromInstanceID(id_) == nullptr; })
                   ? "ok"
                   : "error: the program did not close the pad";
    }

    // Null means no pad is plugged in; Plug sets it and Pull clears it.
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace

void StartVirtualPad(const char* commands, const char* replies) {
    // The paths are copied into the lambda because the detached thread may outlive the caller's
    // strings.
    std::thread([commandPath = std::string(commands), replyPath = std::string(replies)] {
        // Opening a named pipe for reading waits for a writer, so the test must open COMMANDS for
        // writing before the thread gets on to REPLIES.
        std::ifstream in(commandPath);
        std::ofstream out(replyPath);
        VirtualPad pad;
        // std::endl flushes each answer, so the test can read it at once. The thread ends when the
        // command pipe reaches its end.
        std::string line;
        while (std::getline(in, line)) out << pad.Do(line) << std::endl;
    }).detach();
}
