// [SECTION] Transition builder   [SECTION] Graph
#include "engine/anim/animator_graph.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Transition builder
AnimatorGraph::Transition* AnimatorGraph::TransitionBuilder::Get() const {
    // The builder keeps an index because a pointer into the vector would dangle once a later
    // transition makes it grow. Index -1 gives null, which turns each setter into a no-op, so a
    // chain begun on a refused transition still runs to its end.
    return index >= 0 ? &graph->transitions[static_cast<size_t>(index)] : nullptr;
}

// Conditions pile up on one transition and must hold together; an either/or choice takes two
// transitions between the same states.
AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::Add(Condition condition) {
    if (Transition* t = Get()) t->conditions.push_back(condition);
    return *this;
}

namespace {
// Stores only the name's hash, so the parameter need not exist yet; it matches because Animator's
// setters by name hash through the same StringToHash. The value fields keep their defaults until
// the caller fills the one its kind compares.
AnimatorGraph::Condition MakeCondition(AnimatorGraph::Condition::Kind kind, std::string_view parameter) {
    AnimatorGraph::Condition c;
    c.kind = kind;
    c.parameter = Animator::StringToHash(parameter);
    return c;
}
}  // namespace

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenTrigger(std::string_view parameter) {
    return Add(MakeCondition(Condition::Kind::TriggerSet, parameter));
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenBool(std::string_view parameter,
                                                                             bool value) {
    Condition c = MakeCondition(Condition::Kind::BoolEquals, parameter);
    c.boolValue = value;
    return Add(c);
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenFloatGreater(
    std::string_view parameter, float threshold) {
    Condition c = MakeCondition(Condition::Kind::FloatGreater, parameter);
    c.floatValue = threshold;
    return Add(c);
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenFloatLess(std::string_view parameter,
                                                                                  float threshold) {
    Condition c = MakeCondition(Condition::Kind::FloatLess, parameter);
    c.floatValue = threshold;
    return Add(c);
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenIntGreater(std::string_view parameter,
                                                                                   int threshold) {
    Condition c = MakeCondition(Condition::Kind::IntGreater, parameter);
    c.intValue = threshold;
    return Add(c);
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenIntLess(std::string_view parameter,
                                                                                int threshold) {
    Condition c = MakeCondition(Condition::Kind::IntLess, parameter);
    c.intValue = threshold;
    return Add(c);
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::WhenIntEquals(std::string_view parameter,
                                                                                  int value) {
    Condition c = MakeCondition(Condition::Kind::IntEquals, parameter);
    c.intValue = value;
    return Add(c);
}

// The clamp matters because a negative exitTime means none: ExitTime(-0.5f) is stored as 0, which
// HasExitTime accepts, so the transition can then fire even without conditions.
AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::ExitTime(float normalisedTime) {
    if (Transition* t = Get()) t->exitTime = std::max(0.0f, normalisedTime);
    return *this;
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::Blend(float seconds) {
    if (Transition* t = Get()) t->blendSeconds = std::max(0.0f, seconds);
    return *this;
}

AnimatorGraph::TransitionBuilder& AnimatorGraph::TransitionBuilder::ToSelf(bool allowed) {
    if (Transition* t = Get()) t->toSelf = allowed;
    return *this;
}

// ---------------------------------------------------------------- [SECTION] Graph
int AnimatorGraph::AddState(std::string name, float lengthSeconds, bool loop) {
    // Names are compared by hash, so two different names with equal hashes would also count as a
    // duplicate. The existing state keeps its own length and loop flag; the values passed here are
    // dropped.
    if (const int existing = FindState(std::string_view(name)); existing >= 0) {
        Log::Error("The animator graph already has a state \"" + name + "\"");
        return existing;
    }
    State s;
    // The hash has to be taken before the next line moves the name away.
    s.hash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.length = std::max(0.0f, lengthSeconds);
    s.loop = loop;
    states.push_back(std::move(s));
    // States are only appended, so an index stays valid for the transitions and defaultState that
    // hold it. The first state gets 0, which is defaultState's initial value.
    return static_cast<int>(states.size()) - 1;
}

int AnimatorGraph::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorGraph::FindState(std::string_view name) const {
    return FindState(Animator::StringToHash(name));
}

// Both kinds of transition are made here. `from` is stored unchecked, so callers pass a valid
// index or kAnyState. The target must have been added already; otherwise nothing is appended and
// the returned builder ignores its calls.
AnimatorGraph::TransitionBuilder AnimatorGraph::NewTransition(int from, std::string_view to) {
    const int target = FindState(to);
    if (target < 0) {
        Log::Error("The animator graph has no state \"" + std::string(to) + "\" to move to");
        return TransitionBuilder(this, -1);
    }
    Transition t;
    t.from = from;
    t.to = target;
    transitions.push_back(std::move(t));
    return TransitionBuilder(this, static_cast<int>(transitions.size()) - 1);
}

AnimatorGraph::TransitionBuilder AnimatorGraph::AddTransition(std::string_view from, std::string_view to) {
    const int source = FindState(from);
    // This test must come before NewTransition: the not-found value -1 equals kAnyState, so a
    // misspelt source passed on would become a transition from any state.
    if (source < 0) {
        Log::Error("The animator graph has no state \"" + std::string(from) + "\" to leave");
        return TransitionBuilder(this, -1);
    }
    return NewTransition(source, to);
}

AnimatorGraph::TransitionBuilder AnimatorGraph::AddAnyStateTransition(std::string_view to) {
    return NewTransition(kAnyState, to);
}

// The state must have been added already; an unknown name leaves the earlier default in place.
void AnimatorGraph::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Error("The animator graph has no state \"" + std::string(name) + "\" to start in");
        return;
    }
    defaultState = index;
}

int AnimatorGraph::WarnAboutDeadTransitions() const {
    int dead = 0;
    for (const Transition& t : transitions) {
        // A new transition starts with no conditions and exitTime -1, so it counts as dead until a
        // When call or ExitTime changes that; Blend and ToSelf do not.
        if (t.CanFire()) continue;
        ++dead;
        // kAnyState is tested first because -1 cast to size_t would index far past the end of the
        // states.
        const std::string from = t.from == kAnyState ? "any state" : states[static_cast<size_t>(t.from)].name;
        Log::Warning("The transition from " + from + " to \"" + states[static_cast<size_t>(t.to)].name +
                     "\" has no condition and no exit time; it never fires");
    }
    return dead;
}

}  // namespace engine
