// StateMachine: the one small machine every character job runs on (customers, the workers, the
// onboarding, the player's modes).
//
// A job declares its states as an `enum class` whose values run 0..N-1, with their names in an
// array right beside it (the snapshot and the log read them there):
//
//     enum class States { Idle, Walking };
//     inline constexpr StateNames<States, 2> kStateNames = {"Idle", "Walking"};
//
// The owner's per-frame step holds one `switch (machine.Current())` with one private step function
// per state and a `default` that asserts. `SetState` is the only way to change state: it runs the
// owner's exit hook for the state being left, then its enter hook for the new one, and resets the
// time spent in the state, so every entry does what it must (animation, timers) in one place.
//
// A SetState called from inside an exit or enter hook is not nested: it is applied once the
// running change has finished both hooks, so an enter hook never runs after its state was left.
//
// What a character is doing is kept apart from what its navigation request is doing: the machine
// holds the activity; the movement component holds the request (none, pending, moving, arrived,
// failed) and the job's step reads it. A state never stands for "the agent is on its way".
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace game {

template <typename State, std::size_t N>
using StateNames = std::array<std::string_view, N>;

// The name of a state, or "?" for a value outside the table.
template <typename State, std::size_t N>
constexpr std::string_view StateName(const StateNames<State, N>& names, State state) {
    const auto index = static_cast<std::size_t>(state);
    return index < N ? names[index] : std::string_view("?");
}

template <typename Owner, typename State, std::size_t N>
class StateMachine {
  public:
    using Hook = void (Owner::*)(State);

    // `owner` outlives the machine (it is usually the component holding it). Either hook may be
    // null. The machine starts in `initial` without running its enter hook: a job that needs its
    // first state entered calls SetState once it is set up.
    StateMachine(Owner& owner_, const StateNames<State, N>& names_, State initial, Hook exitHook_ = nullptr,
                 Hook enterHook_ = nullptr)
        : owner(&owner_),
          names(&names_),
          current(initial),
          previous(initial),
          exitHook(exitHook_),
          enterHook(enterHook_) {}

    State Current() const { return current; }
    State Previous() const { return previous; }
    bool Is(State state) const { return current == state; }
    std::string_view CurrentName() const { return StateName(*names, current); }
    // Seconds spent in the current state, as counted by Tick.
    float TimeInState() const { return timeInState; }

    // Leaves the current state (exit hook), enters `next` (enter hook). Entering the state the
    // machine is already in runs both hooks too: a job restarting a state means it.
    void SetState(State next) {
        assert(static_cast<std::size_t>(next) < N && "a state outside its name table");
        if (changing) {
            pending = next;
            hasPending = true;
            return;
        }
        changing = true;
        for (;;) {
            if (exitHook) (owner->*exitHook)(current);
            previous = current;
            current = next;
            timeInState = 0.0f;
            if (enterHook) (owner->*enterHook)(current);
            if (!hasPending) break;
            next = pending;
            hasPending = false;
        }
        changing = false;
    }

    // Counts time in the state; the owner calls it once a frame with its frame time (seconds).
    void Tick(float seconds) { timeInState += seconds; }

  private:
    Owner* owner;
    const StateNames<State, N>* names;
    State current;
    State previous;
    Hook exitHook;
    Hook enterHook;
    float timeInState = 0.0f;
    bool changing = false;
    bool hasPending = false;
    State pending{};
};

}  // namespace game
