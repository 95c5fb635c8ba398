#include "soak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>

#include "app/frame_tick.h"
#include "app/main_window.h"
#include "app/object_list.h"
#include "app/timers.h"
#include "game/game_state.h"
#include "objects/saucer.h"
#include "objects/ship.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "scores/name_entry.h"
#include "sound/sound_bank.h"
#include "text/screens.h"

namespace {

using platform::VirtualKey;
namespace headless = platform::headless;

// Input is scripted one short stretch of virtual time ahead, so the script
// never holds more than a few events however long the run, and an aiming
// player can look at the field before each stretch.
constexpr std::int64_t StretchMs = 60;
// Gaps between two random input events, and the steps of a drag.
constexpr std::uint64_t LongestGapMs = 250;
constexpr std::uint64_t LongestDragStepMs = 60;
constexpr int MostDragSteps = 8;
constexpr std::int32_t LongestDragStepPixels = 12;
// Of every 100 random events: this many are the game's own keys, this many
// the keys of name entry (letters, digits, Enter, Backspace), and the rest
// start a drag when none is under way.
constexpr std::uint64_t GameKeyShare = 80;
constexpr std::uint64_t NameKeyShare = 18;
// Of the presses of a key already held, this share are repeats (as the
// keyboard's autorepeat sends them); the rest let it go.
constexpr std::uint64_t RepeatShare = 30;
// Now and then the player aims for a while: it turns toward the nearest
// asteroid and fires when facing it, so that games reach later levels. The
// other random events go on meanwhile.
constexpr std::uint64_t LongestModeMs = 8000;
constexpr std::uint64_t AimingShare = 60;
constexpr int AimedWithinDegrees = 6;
constexpr std::uint64_t Percent = 100;

// The most objects the field ever holds: a level's asteroids with their
// fragments, the ship's and the saucer's shots and the debris of what they
// hit. The longest soaks stay far below it; an object list that leaks grows
// past it within minutes of play.
constexpr std::size_t MostObjects = 400;

// The keys of play with their weights: a player fires and turns far more
// than it thrusts or jumps, and lives long enough to clear levels.
struct WeightedKey {
    VirtualKey key;
    std::uint64_t weight;
};
constexpr std::array GameKeys{WeightedKey{VirtualKey::Control, 50}, WeightedKey{VirtualKey::Left, 20},
                              WeightedKey{VirtualKey::Right, 20}, WeightedKey{VirtualKey::Up, 5},
                              WeightedKey{VirtualKey::Down, 5}};

constexpr std::uint8_t Code(VirtualKey key) { return static_cast<std::uint8_t>(key); }

// Letters (S among them, which toggles the sound), digits, Enter and Backspace.
std::uint8_t NameKey(std::uint64_t draw) {
    constexpr std::uint64_t Letters = 26;
    constexpr std::uint64_t Digits = 10;
    constexpr std::uint64_t Choices = Letters + Digits + 2;
    const std::uint64_t choice = draw % Choices;
    if (choice < Letters) return static_cast<std::uint8_t>(Code(VirtualKey::LetterA) + choice);
    if (choice < Letters + Digits) {
        return static_cast<std::uint8_t>(Code(VirtualKey::Digit0) + choice - Letters);
    }
    return choice == Letters + Digits ? Code(VirtualKey::Enter) : Code(VirtualKey::Backspace);
}

// What the run reached, and the first invariant it broke.
struct Soak {
    std::mt19937_64 random;
    std::array<bool, 256> held{};
    std::int64_t scriptedUntil = 0;
    std::int64_t nextRandomEvent = 0;
    std::int64_t dragUntil = 0;
    std::int64_t modeUntil = 0;
    bool aiming = false;

    std::int64_t ticks = 0;
    std::string broken;
    bool wasInGame = false;
    std::int32_t gameScore = 0;
    bool sawSaucer = false;
    bool sawNameEntry = false;
    bool wasSoundOn = false;

    std::int64_t games = 0;
    std::int64_t saucers = 0;
    std::int64_t nameEntries = 0;
    std::int64_t soundToggles = 0;
    std::int64_t drags = 0;
    std::size_t mostObjects = 0;
    std::int32_t bestScore = 0;
    std::int32_t highestLevel = 0;

    std::uint64_t Draw(std::uint64_t below) { return random() % below; }

    std::uint8_t GameKey() {
        std::uint64_t total = 0;
        for (const WeightedKey& k : GameKeys) total += k.weight;
        std::uint64_t draw = Draw(total);
        for (const WeightedKey& k : GameKeys) {
            if (draw < k.weight) return Code(k.key);
            draw -= k.weight;
        }
        return Code(GameKeys.front().key);
    }

    void Press(std::int64_t at, std::uint8_t key) {
        headless::ScriptKeyDown(at, key);
        held[key] = true;
    }

    // Lets go of a key that is held.
    void Release(std::int64_t at, std::uint8_t key) {
        if (!held[key]) return;
        headless::ScriptKeyUp(at, key);
        held[key] = false;
    }

    // Presses a key that is up; a held one is repeated or let go.
    void PressOrRelease(std::int64_t at, std::uint8_t key) {
        if (held[key] && Draw(Percent) >= RepeatShare) {
            Release(at, key);
        } else {
            Press(at, key);
        }
    }

    // A grab somewhere in the window, a few steps of the pointer and the
    // release; returns the time of the release. The window sits where the
    // last drag left it, since no drag starts before the last has ended and
    // been played.
    std::int64_t Drag(std::int64_t at) {
        const auto size = static_cast<std::uint64_t>(WindowSize);
        const platform::Point grab{static_cast<std::int32_t>(Draw(size)),
                                   static_cast<std::int32_t>(Draw(size))};
        platform::Point pointer{headless::WindowPosition().x + grab.x,
                                headless::WindowPosition().y + grab.y};
        headless::ScriptButtonDown(at, grab);
        const int steps = static_cast<int>(Draw(MostDragSteps)) + 1;
        for (int step = 0; step < steps; ++step) {
            at += 1 + static_cast<std::int64_t>(Draw(LongestDragStepMs));
            constexpr auto Span = static_cast<std::uint64_t>(2 * LongestDragStepPixels + 1);
            pointer.x += static_cast<std::int32_t>(Draw(Span)) - LongestDragStepPixels;
            pointer.y += static_cast<std::int32_t>(Draw(Span)) - LongestDragStepPixels;
            headless::ScriptPointerMove(at, pointer);
        }
        // Let go where the grabbed pixel now is: the window followed the pointer.
        headless::ScriptButtonUp(at, grab);
        ++drags;
        return at;
    }

    // Turns toward the nearest asteroid (across the field's wrap), and fires
    // a fresh press when the ship faces it.
    void Aim(std::int64_t at) {
        if (!Playing || GameOver || CurrentShip == nullptr) return;
        const Entity* nearest = nullptr;
        double nearestX = 0.0;
        double nearestY = 0.0;
        for (const auto& object : ObjectList) {
            if (object->kind != EntityKind::Asteroid) continue;
            const double dx = Wrapped(object->positionX - CurrentShip->positionX);
            const double dy = Wrapped(object->positionY - CurrentShip->positionY);
            if (nearest == nullptr || dx * dx + dy * dy < nearestX * nearestX + nearestY * nearestY) {
                nearest = object.get();
                nearestX = dx;
                nearestY = dy;
            }
        }
        if (nearest == nullptr) return;
        constexpr double DegreesPerRadian = 57.29577951308232;
        const int toward = static_cast<int>(std::lround(std::atan2(nearestY, nearestX) * DegreesPerRadian));
        const int half = DegreesPerTurn / 2;
        const int off = ((toward - CurrentShip->heading) % DegreesPerTurn + DegreesPerTurn + half) %
                            DegreesPerTurn - half;
        if (std::abs(off) <= AimedWithinDegrees) {
            Release(at, Code(VirtualKey::Left));
            Release(at, Code(VirtualKey::Right));
            Release(at, Code(VirtualKey::Control));
            Press(at + 1, Code(VirtualKey::Control));
        } else {
            const std::uint8_t turn = Code(off < 0 ? VirtualKey::Left : VirtualKey::Right);
            Release(at, Code(off < 0 ? VirtualKey::Right : VirtualKey::Left));
            if (!held[turn]) Press(at, turn);
        }
    }

    static double Wrapped(double d) {
        const double size = WindowSize;
        if (d > size / 2) return d - size;
        if (d < -size / 2) return d + size;
        return d;
    }

    void ScriptStretch() {
        const std::int64_t end = scriptedUntil + StretchMs;
        if (scriptedUntil >= modeUntil) {
            aiming = Draw(Percent) < AimingShare;
            modeUntil = scriptedUntil + 1 + static_cast<std::int64_t>(Draw(LongestModeMs));
        }
        if (aiming) Aim(scriptedUntil + 1);
        for (; nextRandomEvent < end;
             nextRandomEvent += 1 + static_cast<std::int64_t>(Draw(LongestGapMs))) {
            const std::int64_t at = std::max(nextRandomEvent, scriptedUntil + 1);
            const std::uint64_t kind = Draw(Percent);
            if (kind < GameKeyShare) {
                // While aiming, the aim alone works the keys of play.
                if (!aiming) PressOrRelease(at, GameKey());
            } else if (kind < GameKeyShare + NameKeyShare) {
                PressOrRelease(at, NameKey(random()));
            } else if (at >= dragUntil) {
                dragUntil = Drag(at);
            }
        }
        scriptedUntil = end;
    }

    // Keeps the first broken invariant.
    void Check(bool holds, const char* what) {
        if (!holds && broken.empty()) {
            broken = "tick " + std::to_string(ticks) + " t=" + std::to_string(headless::Now()) +
                     ": " + what;
        }
    }

    // The object a pointer names is in the list, as the live one of its kind.
    static bool InList(const Entity* object) {
        return std::any_of(ObjectList.begin(), ObjectList.end(),
                           [object](const auto& listed) { return listed.get() == object; });
    }

    void AfterTick() {
        ++ticks;
        mostObjects = std::max(mostObjects, ObjectList.size());
        Check(ObjectList.size() <= MostObjects, "the object list grew past its bound");
        Check(CurrentShip == nullptr || InList(CurrentShip), "the current ship is not in the list");
        Check(CurrentSaucer == nullptr || InList(CurrentSaucer),
              "the current saucer is not in the list");

        // A game starts from the title page or, when Enter ends a name and
        // Ctrl follows before the next tick, straight from game over.
        const bool inGame = Playing && !GameOver;
        if (inGame && !wasInGame) {
            ++games;
            gameScore = Score;
        }
        if (Playing) {
            Check(Score >= gameScore, "the score went down within a game");
            gameScore = Score;
        }
        wasInGame = inGame;
        bestScore = std::max(bestScore, Score);
        highestLevel = std::max(highestLevel, Level);

        saucers += CurrentSaucer != nullptr && !sawSaucer ? 1 : 0;
        sawSaucer = CurrentSaucer != nullptr;
        nameEntries += NameEntryActive && !sawNameEntry ? 1 : 0;
        sawNameEntry = NameEntryActive;
        soundToggles += SoundOn != wasSoundOn ? 1 : 0;
        wasSoundOn = SoundOn;
    }
};

Soak* Running = nullptr;

void ObserveTick(const platform::Message& message) {
    if (message.kind == platform::MessageKind::Timer &&
        message.wParam == static_cast<std::uint32_t>(TimerId::FrameTick)) {
        Running->AfterTick();
    }
}

// Erases what the program left on the screen the way it drew it, by
// exclusive-or: every object, the status text, and the title page while one
// shows. A pixel still lit was drawn without being erased.
std::size_t PixelsLeftAfterClearing() {
    ClearObjects();
    HideStatusText();
    if (!Playing) ShowTitlePage(TitlePage);
    const auto& pixels = BackBitmap->pixels();
    return static_cast<std::size_t>(
        std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t pixel) { return pixel != 0; }));
}

void ReportUnvisited(const Soak& soak) {
    std::string unvisited;
    if (soak.games == 0) unvisited += " game";
    if (soak.saucers == 0) unvisited += " saucer";
    if (soak.nameEntries == 0) unvisited += " name-entry";
    if (soak.soundToggles == 0) unvisited += " sound-toggle";
    if (soak.drags == 0) unvisited += " drag";
    if (!unvisited.empty()) std::printf("unvisited:%s\n", unvisited.c_str());
}

}  // namespace

bool RunSoak(const SoakOptions& options) {
    Soak soak;
    soak.random.seed(options.inputSeed);
    soak.scriptedUntil = headless::Now();
    soak.nextRandomEvent = soak.scriptedUntil + 1;
    soak.wasSoundOn = SoundOn;
    Running = &soak;
    headless::SetDispatchObserver(ObserveTick);

    bool running = true;
    while (running && soak.broken.empty() && soak.ticks < options.ticks) {
        soak.ScriptStretch();
        running = headless::RunUntil(soak.scriptedUntil);
    }
    if (running && soak.broken.empty()) {
        // Esc only now, after every scripted event: the run ends on it.
        const std::int64_t escape = std::max(soak.scriptedUntil, soak.dragUntil) + 1;
        headless::ScriptKeyDown(escape, Code(VirtualKey::Escape));
        running = headless::RunUntil(escape + StretchMs);
        soak.Check(!running, "Esc did not end the program");
    } else if (!running) {
        soak.Check(false, "the program quit before Esc");
    }
    headless::SetDispatchObserver(nullptr);
    Running = nullptr;

    std::size_t lit = 0;
    if (soak.broken.empty()) {
        lit = PixelsLeftAfterClearing();
        if (lit != 0) soak.Check(false, "pixels stayed lit after the field and the texts were erased");
    }
    std::printf("soak ticks=%lld t=%lld games=%lld saucers=%lld nameentries=%lld soundtoggles=%lld "
                "drags=%lld mostobjects=%zu bestscore=%d highestlevel=%d lit=%zu\n",
                static_cast<long long>(soak.ticks), static_cast<long long>(headless::Now()),
                static_cast<long long>(soak.games), static_cast<long long>(soak.saucers),
                static_cast<long long>(soak.nameEntries), static_cast<long long>(soak.soundToggles),
                static_cast<long long>(soak.drags), soak.mostObjects, soak.bestScore,
                soak.highestLevel, lit);
    ReportUnvisited(soak);
    if (!soak.broken.empty()) {
        std::printf("broken: %s\n", soak.broken.c_str());
        return false;
    }
    return true;
}
