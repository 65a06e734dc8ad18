// AnimatorGraph: the states of one kind of model and the transitions between them, built in code
// by the scene author and shared (read-only) by every animator of that kind.
//
//   auto door = std::make_shared<AnimatorGraph>();
//   door->AddState("Closed", 1.0f, true);
//   door->AddState("Open", 1.0f, true);
//   door->AddTransition("Closed", "Open").WhenTrigger("Open").Blend(0.6f);
//   door->AddAnyStateTransition("Closed").WhenTrigger("Close").Blend(0.6f);
//
// A transition fires when all its conditions hold and, if it has an exit time, once the source
// state's normalised time (seconds in the state / its length) reaches it. A non-looping state
// keeps its exit time reached from then on; a looping one reaches exitTime + k at each loop
// k = 0, 1, ... and only the frame that crosses the point counts. A transition with neither
// conditions nor an exit time would fire every frame: it never fires (warned when the graph is
// given to an animator). Any-state transitions are tried before those of the current state, each
// group in the order added; one transition a frame. An any-state transition does not re-enter the
// current state unless ToSelf(true).
//
// [SECTION] Conditions and transitions   [SECTION] Graph
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorGraph {
  public:
    static constexpr int kAnyState = -1;
    // Seconds a transition blends over unless Blend() says otherwise.
    static constexpr float kDefaultBlendSeconds = 0.25f;

    // ---------------------------------------------------------------- [SECTION] Conditions and transitions
    struct Condition {
        enum class Kind : uint8_t {
            TriggerSet,
            BoolEquals,
            FloatGreater,
            FloatLess,
            IntGreater,
            IntLess,
            IntEquals
        };
        Kind kind = Kind::TriggerSet;
        int parameter = 0;  // name hash
        bool boolValue = false;
        float floatValue = 0.0f;
        int intValue = 0;
    };

    struct Transition {
        int from = kAnyState;  // state index, or kAnyState
        int to = 0;            // state index
        std::vector<Condition> conditions;
        float exitTime = -1.0f;  // normalised time of the source state; < 0: none
        float blendSeconds = kDefaultBlendSeconds;
        bool toSelf = false;  // an any-state transition may re-enter the current state
        bool HasExitTime() const { return exitTime >= 0.0f; }
        bool CanFire() const { return !conditions.empty() || HasExitTime(); }
    };

    // Fills in one transition; every call returns the builder for the next.
    class TransitionBuilder {
      public:
        TransitionBuilder(AnimatorGraph* graph_, int index_) : graph(graph_), index(index_) {}
        // Holds while the trigger is set; firing the transition resets it.
        TransitionBuilder& WhenTrigger(std::string_view parameter);
        TransitionBuilder& WhenBool(std::string_view parameter, bool value);
        TransitionBuilder& WhenFloatGreater(std::string_view parameter, float threshold);
        TransitionBuilder& WhenFloatLess(std::string_view parameter, float threshold);
        TransitionBuilder& WhenIntGreater(std::string_view parameter, int threshold);
        TransitionBuilder& WhenIntLess(std::string_view parameter, int threshold);
        TransitionBuilder& WhenIntEquals(std::string_view parameter, int value);
        // Normalised time of the source state (1 = its length), >= 0.
        TransitionBuilder& ExitTime(float normalisedTime);
        // Seconds of blending into the new state, >= 0 (0 = a cut).
        TransitionBuilder& Blend(float seconds);
        TransitionBuilder& ToSelf(bool allowed = true);

      private:
        TransitionBuilder& Add(Condition condition);
        Transition* Get() const;
        AnimatorGraph* graph;
        int index;  // -1: the transition was refused; calls do nothing
    };

    // ---------------------------------------------------------------- [SECTION] Graph
    struct State {
        std::string name;
        int hash = 0;
        float length = 0.0f;  // seconds, >= 0; a cooking clip's length is the cooking time
        bool loop = false;
    };

    // Returns the new state's index. The first state added is the default state. A name used twice
    // is refused (error, returns the existing index).
    int AddState(std::string name, float lengthSeconds, bool loop = false);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);
    void SetDefaultState(std::string_view name);

    int DefaultState() const { return defaultState; }
    int StateCount() const { return static_cast<int>(states.size()); }
    const State& GetState(int index) const { return states[static_cast<size_t>(index)]; }
    // Index of the state with this name hash, or -1.
    int FindState(int hash) const;
    const std::vector<Transition>& Transitions() const { return transitions; }
    // Logs a warning for each transition that can never fire; returns how many there are.
    int WarnAboutDeadTransitions() const;

  private:
    int FindState(std::string_view name) const;
    TransitionBuilder NewTransition(int from, std::string_view to);

    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
};

}  // namespace engine
