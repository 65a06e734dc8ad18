// Animator: the animation state of one model, driven by named parameters.
//
// Game code sets parameters and fires triggers ("Open", "Walk", "Speed"); the renderer poses the
// model from them. With an AnimatorGraph the animator also runs a state machine each frame, in the
// Animation phase (after the per-frame steps, scheduled calls and routines, before the late steps):
// time in the current state advances by the frame's scaled time x `speed`, then at most one
// transition fires; the state it enters starts at time 0 and first advances on the next frame.
// Triggers stay set until a transition that tests them fires (it resets them) or
// ResetTrigger. Without a graph the animator only stores parameters.
//
// Parameters are made on first use; the first call fixes a parameter's type, and a call of
// another type for it is refused with a warning. Reading a parameter that does not exist gives
// 0 / false. Names are addressed by StringToHash, which game classes compute once:
//
//   static constexpr int kOpen = Animator::StringToHash("Open");
//
// [SECTION] Parameters   [SECTION] States   [SECTION] Frame step
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_graph.h"
#include "engine/core/event.h"
#include "engine/core/scene_graph.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
  public:
    struct Parameter {
        enum class Type : uint8_t { Float, Int, Bool, Trigger };
        int hash = 0;
        Type type = Type::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
        std::string name;        // empty when only ever addressed by hash
    };

    // 32-bit FNV-1a of the name's bytes: the same number on every run, build and machine.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Multiplies the time that states and blends advance by; 0 holds everything still, 10 plays a
    // one-second opening in a tenth of a second. Negative counts as 0.
    float speed = 1.0f;
    // Advance with real time instead of scaled time (animations over a paused game).
    bool unscaledTime = false;
    // Raised with the state's name hash whenever a transition enters a state (not for the default
    // state a graph starts in).
    Event<int> stateEntered;

    // Room for the parameters a model's code sets (a customer's body sets about ten), so a body
    // that first sets one mid-play, a pooled customer in its second life, allocates nothing.
    static constexpr size_t kReservedParameters = 16;
    Animator() { parameters.reserve(kReservedParameters); }
    ~Animator() override;

    // ---------------------------------------------------------------- [SECTION] Parameters
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value) { SetFloat(hash, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;

    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int hash, int value) { SetInteger(hash, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value) { SetBool(hash, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int hash) { SetTrigger(hash, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int hash) { ResetTrigger(hash, {}); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    bool IsTriggerSet(int hash) const;

    const std::vector<Parameter>& Parameters() const { return parameters; }
    const Parameter* FindParameter(int hash) const;

    // ---------------------------------------------------------------- [SECTION] States
    // Starts the graph in its default state (time 0, no blend); null removes it.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph_);
    const AnimatorGraph* Graph() const { return graph.get(); }
    bool HasState() const { return currentState >= 0; }

    // Name hash and name of the current state (0 and "" without a graph). During a blend the
    // current state is the one being blended into.
    int CurrentStateHash() const;
    const std::string& CurrentStateName() const;
    bool IsInState(int hash) const { return HasState() && CurrentStateHash() == hash; }
    bool IsInState(std::string_view name) const { return IsInState(StringToHash(name)); }
    // Seconds in the current state / its length: 1 when a clip has played once, 2.5 halfway
    // through a looping clip's third loop. A state of length 0 reads 1.
    float NormalizedTime() const;
    // Seconds of animator time since the current state was entered.
    float StateTime() const { return static_cast<float>(stateTime); }
    // The state blended from while a blend runs (0 otherwise).
    int PreviousStateHash() const;
    bool IsInTransition() const { return inTransition; }
    // Weight of the current state in [0, 1]: it rises from 0 over the transition's blend and is 1
    // when no blend runs.
    float BlendWeight() const;
    // Seconds the running blend lasts (0 when none runs).
    float BlendDuration() const { return inTransition ? blendDuration : 0.0f; }

    // ---------------------------------------------------------------- [SECTION] Frame step
    // Advances by `frameSeconds` x speed and fires at most one transition. The AnimationSystem
    // calls it once a frame for every enabled animator.
    void Step(float frameSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;

    Parameter* Find(int hash);
    // The parameter, made with `type` if new; null (with a warning) when it has another type.
    Parameter* Prepare(int hash, Parameter::Type type, std::string_view name);
    void SetFloat(int hash, float value, std::string_view name);
    void SetInteger(int hash, int value, std::string_view name);
    void SetBool(int hash, bool value, std::string_view name);
    void SetTrigger(int hash, std::string_view name);
    void ResetTrigger(int hash, std::string_view name);

    const AnimatorGraph::Transition* ChooseTransition(double timeBefore) const;
    bool ExitTimeReached(float exitTime, double timeBefore) const;
    bool Holds(const AnimatorGraph::Condition& condition) const;
    void Enter(int state, float blendSeconds);

    std::vector<Parameter> parameters;
    std::shared_ptr<const AnimatorGraph> graph;
    int currentState = -1;
    int previousState = -1;
    double stateTime = 0.0;  // seconds of animator time in the current state
    bool inTransition = false;
    float blendTime = 0.0f;  // seconds into the running blend
    float blendDuration = 0.0f;
    AnimationSystem* system = nullptr;  // set while enabled
    int systemIndex = -1;
};

}  // namespace engine
