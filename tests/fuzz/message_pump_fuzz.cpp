// Fuzz target: the message pump's window timers and queue under any run of
// timer sets and kills, posted input and quits, invalidations, pauses and
// jumps of the clock (forward: an event source's clock never goes back), and
// waits that end early. A plain model of the window
// system's rules follows along, and every message retrieved is checked
// against it: a posted quit ends the loop at once and for good; input comes
// first, in the order it was posted; then paint while part of the window is
// invalid; then a timer message only for a timer that runs and has elapsed
// since it was set or last answered, the one that elapsed first (by id when
// at the same moment); and the pump waits only when nothing is due, until
// the next elapse of a running timer, or for input when none runs.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "platform/message_pump.h"

namespace {

using platform::Message;
using platform::MessageKind;
using platform::Rect;

// Timer ids the game uses run from 0 to 8; a few more meet no game timer.
constexpr std::uint32_t LastTimerId = 11;
constexpr std::int32_t LargestClient = 1024;
constexpr std::int64_t LongestPause = 100;
constexpr std::int64_t LongestJump = std::int64_t{1} << 32;
constexpr std::size_t MostSteps = 256;
// The virtual key of the input a wait for input brings in the end.
constexpr std::uint32_t WakeKey = 0xFF;

enum class Step : std::uint8_t {
    SetTimer,
    KillTimer,
    KillAllTimers,
    PostQuit,
    PostInput,
    InputLater,  // input that arrives while the clock runs on
    QuitLater,   // a close request that arrives while the clock runs on
    Invalidate,
    Sleep,
    ClockJump,
    NextMessageTime,
    GetMessage,
    kMaxValue = GetMessage  // the last one, as FuzzedDataProvider::ConsumeEnum asks
};

// What the window system's rules say the pump holds.
struct Model {
    struct Timer {
        std::int64_t setAt = 0;
        std::int64_t period = 0;
        // Every elapse up to this moment is answered (or dropped by a reset).
        std::int64_t answeredTo = 0;

        // The first point of the timer's grid after `moment`.
        std::int64_t ElapseAfter(std::int64_t moment) const {
            return setAt + ((moment - setAt) / period + 1) * period;
        }
        std::int64_t NextElapse() const { return ElapseAfter(answeredTo); }
    };

    std::map<std::uint32_t, Timer> timers;
    std::deque<std::uint32_t> input;  // the keys of posted input, oldest first
    Rect invalid;
    std::int32_t client = 0;
    bool quit = false;

    bool TimerDue(std::int64_t now) const {
        return std::any_of(timers.begin(), timers.end(),
                           [now](const auto& t) { return t.second.NextElapse() <= now; });
    }
    std::optional<std::int64_t> NextElapse() const {
        std::optional<std::int64_t> next;
        for (const auto& [id, t] : timers) {
            if (!next || t.NextElapse() < *next) next = t.NextElapse();
        }
        return next;
    }
};

Message KeyMessage(std::uint32_t key) { return Message{MessageKind::KeyDown, key, 0}; }

// A virtual clock and input that arrives at set moments, with checks of
// every wait the pump asks for.
class ScriptedSource final : public platform::EventSource {
  public:
    ScriptedSource(Model& model, FuzzedDataProvider& input) : model_(model), input_(input) {}

    std::int64_t NowMs() override { return now; }

    void Poll(platform::MessagePump& pump) override {
        while (!arrivals_.empty() && arrivals_.front().at <= now) {
            const Arrival arrival = arrivals_.front();
            arrivals_.pop_front();
            if (arrival.quit) {
                pump.PostQuit();
                model_.quit = true;
            } else {
                pump.PostInput(KeyMessage(arrival.key));
                model_.input.push_back(arrival.key);
            }
        }
        if (wakeWaiting_) {
            wakeWaiting_ = false;
            pump.PostInput(KeyMessage(WakeKey));
            model_.input.push_back(WakeKey);
        }
    }

    void Wait(std::optional<std::int64_t> deadline) override {
        fuzz::Require(!model_.quit && model_.input.empty() && platform::IsRectEmpty(model_.invalid),
                      "the pump waits only with no quit, input or paint to hand out");
        fuzz::Require(!model_.TimerDue(now), "the pump waits only with no timer elapsed");
        fuzz::Require(deadline == model_.NextElapse(),
                      "the pump waits until the next elapse of a running timer, or for input");
        std::optional<std::int64_t> wake = deadline;
        if (!arrivals_.empty() && (!wake || arrivals_.front().at < *wake)) {
            wake = arrivals_.front().at;
        }
        if (!wake) {
            // Only input ends this wait; some comes.
            wakeWaiting_ = true;
            return;
        }
        // A wait may end early, and the clock may not have moved at all.
        if (input_.ConsumeBool()) {
            now += input_.ConsumeIntegralInRange<std::int64_t>(0, *wake - now);
        } else {
            now = *wake;
        }
    }

    void Arrive(std::int64_t at, std::uint32_t key, bool quit) {
        const Arrival arrival{at, key, quit};
        // Later arrivals at the same moment come after the earlier ones.
        const auto place =
            std::upper_bound(arrivals_.begin(), arrivals_.end(), arrival,
                             [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
        arrivals_.insert(place, arrival);
    }

    std::int64_t now = 0;

  private:
    struct Arrival {
        std::int64_t at = 0;
        std::uint32_t key = 0;
        bool quit = false;
    };

    Model& model_;
    FuzzedDataProvider& input_;
    std::deque<Arrival> arrivals_;
    bool wakeWaiting_ = false;
};

void CheckRetrieved(platform::MessagePump& pump, Model& model, bool got, const Message& message,
                    std::int64_t now) {
    if (!got) {
        fuzz::Require(model.quit, "the loop ends only on a quit");
        return;
    }
    fuzz::Require(!model.quit, "a posted quit comes before any other message");
    if (!model.input.empty()) {
        fuzz::Require(message.kind == MessageKind::KeyDown && message.wParam == model.input.front(),
                      "input comes before paint and timers, in the order it was posted");
        model.input.pop_front();
        return;
    }
    if (!platform::IsRectEmpty(model.invalid)) {
        fuzz::Require(message.kind == MessageKind::Paint, "paint comes before timers");
        fuzz::Require(pump.BeginPaint() == model.invalid,
                      "paint is for the invalid area, within the window");
        model.invalid = Rect{};
        return;
    }
    fuzz::Require(message.kind == MessageKind::Timer, "with nothing else to hand out, a timer");
    const auto timer = model.timers.find(message.wParam);
    fuzz::Require(timer != model.timers.end(), "no timer message for a timer that is stopped");
    const std::int64_t since = timer->second.NextElapse();
    fuzz::Require(since <= now, "a timer message only after an elapse not yet answered");
    for (const auto& [id, other] : model.timers) {
        const std::int64_t otherSince = other.NextElapse();
        fuzz::Require(
            otherSince > now || std::pair(since, message.wParam) <= std::pair(otherSince, id),
            "timer messages come in the order their timers elapsed, by id at the same moment");
    }
    // One message answers every elapse up to now: missed ones coalesce.
    timer->second.answeredTo = now;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Model model;
    ScriptedSource source(model, input);
    platform::MessagePump pump(source);
    model.client = input.ConsumeIntegralInRange(0, LargestClient);
    pump.SetClientSize(model.client);
    std::uint32_t nextKey = 0;

    for (std::size_t n = 0; n < MostSteps && input.remaining_bytes() > 0; ++n) {
        const Step step = input.ConsumeEnum<Step>();
        switch (step) {
            case Step::SetTimer: {
                const auto id = input.ConsumeIntegralInRange<std::uint32_t>(0, LastTimerId);
                const auto period = input.ConsumeIntegral<std::uint32_t>();
                pump.SetTimer(id, period);
                const std::int64_t given = std::max(period, platform::MinimumTimerPeriodMs);
                model.timers[id] = Model::Timer{source.now, given, source.now};
                break;
            }
            case Step::KillTimer: {
                const auto id = input.ConsumeIntegralInRange<std::uint32_t>(0, LastTimerId);
                pump.KillTimer(id);
                model.timers.erase(id);
                break;
            }
            case Step::KillAllTimers:
                pump.KillAllTimers();
                model.timers.clear();
                break;
            case Step::PostQuit:
                pump.PostQuit();
                model.quit = true;
                break;
            case Step::PostInput:
                pump.PostInput(KeyMessage(nextKey));
                model.input.push_back(nextKey++);
                break;
            case Step::InputLater:
            case Step::QuitLater: {
                const bool quit = step == Step::QuitLater;
                source.Arrive(
                    source.now + input.ConsumeIntegralInRange<std::int64_t>(0, LongestPause),
                    nextKey++, quit);
                break;
            }
            case Step::Invalidate: {
                const std::int32_t reach = 2 * LargestClient;
                Rect rect;
                rect.left = input.ConsumeIntegralInRange(-reach, reach);
                rect.top = input.ConsumeIntegralInRange(-reach, reach);
                rect.right = input.ConsumeIntegralInRange(-reach, reach);
                rect.bottom = input.ConsumeIntegralInRange(-reach, reach);
                pump.Invalidate(rect);
                Rect clipped;
                if (platform::IntersectRect(clipped, rect,
                                            Rect{0, 0, model.client, model.client})) {
                    model.invalid = platform::UnionRect(model.invalid, clipped);
                }
                break;
            }
            case Step::Sleep:
                source.now += input.ConsumeIntegralInRange<std::int64_t>(0, LongestPause);
                break;
            case Step::ClockJump:
                source.now += input.ConsumeIntegralInRange<std::int64_t>(0, LongestJump);
                break;
            case Step::NextMessageTime: {
                std::optional<std::int64_t> expected = model.NextElapse();
                if (model.quit || !model.input.empty() || !platform::IsRectEmpty(model.invalid) ||
                    model.TimerDue(source.now)) {
                    expected = source.now;
                }
                fuzz::Require(
                    pump.NextMessageTime() == expected,
                    "the next message's time is now when one is due, else the next elapse");
                break;
            }
            case Step::GetMessage: {
                Message message;
                const bool got = pump.GetMessage(message);
                CheckRetrieved(pump, model, got, message, source.now);
                break;
            }
        }
        for (std::uint32_t id = 0; id <= LastTimerId; ++id) {
            const auto timer = model.timers.find(id);
            const bool runs = timer != model.timers.end();
            fuzz::Require(pump.TimerActive(id) == runs &&
                              pump.TimerPeriod(id) == (runs ? timer->second.period : 0),
                          "a timer runs from its set to its kill, at its period of at least 10 ms");
        }
    }
    return 0;
}
