// [SECTION] Parameters   [SECTION] States   [SECTION] Frame step   [SECTION] Registration
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Seconds: state time this close to an exit point counts as there, so a 0.5 s clip at 60 frames a
// second ends on frame 30 although thirty float frame times do not sum to 0.5.
constexpr double kTimeTolerance = 1e-4;

const char* TypeName(Animator::Parameter::Type type) {
    switch (type) {
        case Animator::Parameter::Type::Float:
            return "float";
        case Animator::Parameter::Type::Int:
            return "int";
        case Animator::Parameter::Type::Bool:
            return "bool";
        case Animator::Parameter::Type::Trigger:
            return "trigger";
    }
    return "?";
}

// CurrentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string kNoName;
}  // namespace

// The system holds a raw pointer to this animator, so the entry must go before the object does.
// After a disable the system pointer is already null and nothing is left to do.
Animator::~Animator() {
    if (system) system->Remove(*this);
}

// ---------------------------------------------------------------- [SECTION] Parameters
Animator::Parameter* Animator::Find(int hash) {
    for (Parameter& p : parameters) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (const Parameter& p : parameters) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

// Finds or creates the parameter a setter is about to write. The first set fixes its type; a later
// set of another type is logged and gets null, so the value stays as it was. The pointer leads
// into the vector and holds only until another parameter is added.
Animator::Parameter* Animator::Prepare(int hash, Parameter::Type type, std::string_view name) {
    Parameter* p = Find(hash);
    if (!p) {
        Parameter fresh;
        fresh.hash = hash;
        fresh.type = type;
        parameters.push_back(std::move(fresh));
        p = &parameters.back();
    }
    if (p->type != type) {
        const std::string label = !name.empty()      ? std::string(name)
                                  : !p->name.empty() ? p->name
                                                     : std::to_string(hash);
        Log::Warning("Animator parameter \"" + label + "\" is a " + TypeName(p->type) + ", not a " +
                     TypeName(type) + "; the call is ignored");
        return nullptr;
    }
    // A parameter first set by hash alone takes its name from the first later call that supplies
    // one, which makes the type warning readable.
    if (p->name.empty() && !name.empty()) p->name = std::string(name);
    return p;
}

void Animator::SetFloat(int hash, float value, std::string_view name) {
    if (Parameter* p = Prepare(hash, Parameter::Type::Float, name)) p->floatValue = value;
}

void Animator::SetInteger(int hash, int value, std::string_view name) {
    if (Parameter* p = Prepare(hash, Parameter::Type::Int, name)) p->intValue = value;
}

void Animator::SetBool(int hash, bool value, std::string_view name) {
    if (Parameter* p = Prepare(hash, Parameter::Type::Bool, name)) p->boolValue = value;
}

void Animator::SetTrigger(int hash, std::string_view name) {
    if (Parameter* p = Prepare(hash, Parameter::Type::Trigger, name)) p->boolValue = true;
}

void Animator::ResetTrigger(int hash, std::string_view name) {
    if (Parameter* p = Prepare(hash, Parameter::Type::Trigger, name)) p->boolValue = false;
}

// Getters create nothing and log nothing: a parameter that was never set, or has another type,
// reads as zero or false. Conditions see the same defaults, so "less than 0.1" holds for a float
// nobody has set.
float Animator::GetFloat(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->type == Parameter::Type::Float ? p->floatValue : 0.0f;
}

int Animator::GetInteger(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->type == Parameter::Type::Int ? p->intValue : 0;
}

bool Animator::GetBool(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->type == Parameter::Type::Bool && p->boolValue;
}

bool Animator::IsTriggerSet(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->type == Parameter::Type::Trigger && p->boolValue;
}

// ---------------------------------------------------------------- [SECTION] States
void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph_) {
    // Playback starts over in the new graph's default state, but parameters keep their values and
    // stateEntered is not raised. References into the old graph may end here, since this can be
    // its last owner.
    graph = std::move(graph_);
    previousState = -1;
    inTransition = false;
    blendTime = blendDuration = 0.0f;
    stateTime = 0.0;
    currentState = graph && graph->StateCount() > 0 ? graph->DefaultState() : -1;
    if (graph) graph->WarnAboutDeadTransitions();
}

int Animator::CurrentStateHash() const {
    return HasState() ? graph->GetState(currentState).hash : 0;
}

const std::string& Animator::CurrentStateName() const {
    return HasState() ? graph->GetState(currentState).name : kNoName;
}

int Animator::PreviousStateHash() const {
    // previousState keeps its value after the blend ends, so inTransition decides whether it still
    // counts.
    return inTransition && previousState >= 0 ? graph->GetState(previousState).hash : 0;
}

float Animator::NormalizedTime() const {
    if (!HasState()) return 0.0f;
    const float length = graph->GetState(currentState).length;
    // Not wrapped for looping states: 1.5 s into a state of 0.6 s gives 2.5. A state of no length
    // reads as finished.
    return length > 0.0f ? static_cast<float>(stateTime / length) : 1.0f;
}

float Animator::BlendWeight() const {
    if (!inTransition) return 1.0f;
    // The division is sound because Enter sets inTransition only for a blend longer than zero.
    return math::Clamp01(blendTime / blendDuration);
}

// ---------------------------------------------------------------- [SECTION] Frame step
void Animator::Step(float frameSeconds) {
    if (!HasState()) return;
    // Negative frame times and speeds count as zero, so state time never runs backwards. At speed
    // zero time stands still, yet transitions are still checked and can fire on their conditions.
    const float dt = std::max(0.0f, frameSeconds) * std::max(0.0f, speed);
    // ExitTimeReached needs the time before this step to tell whether a loop crossed its exit
    // point in this very frame.
    const double before = stateTime;
    stateTime += dt;
    if (inTransition) {
        blendTime += dt;
        // The tolerance lets a 0.1 s blend end on its sixth frame at 60 frames a second, even if
        // six float steps add up to slightly less.
        if (blendTime >= blendDuration - static_cast<float>(kTimeTolerance)) inTransition = false;
    }
    // At most one transition is taken per step, and a blend still running does not hold it back.
    const AnimatorGraph::Transition* chosen = ChooseTransition(before);
    if (!chosen) return;
    // Copy what is needed first: a state-entered listener may replace the graph.
    const int to = chosen->to;
    const float blend = chosen->blendSeconds;
    // Only the triggers the chosen transition asked for are used up; others stay set for a later
    // step. Clearing them before Enter means a trigger set again by a state-entered listener
    // survives.
    for (const AnimatorGraph::Condition& c : chosen->conditions) {
        if (c.kind != AnimatorGraph::Condition::Kind::TriggerSet) continue;
        if (Parameter* p = Find(c.parameter)) p->boolValue = false;
    }
    Enter(to, blend);
}

const AnimatorGraph::Transition* Animator::ChooseTransition(double timeBefore) const {
    // The first transition that passes every test wins, so within each of the two groups the
    // graph's own order is the priority.
    const auto& transitions = graph->Transitions();
    // Any-state transitions first, then the current state's own.
    for (const bool anyState : {true, false}) {
        for (const AnimatorGraph::Transition& t : transitions) {
            if (anyState ? t.from != AnimatorGraph::kAnyState : t.from != currentState) continue;
            // Without this test, an any-state transition on a bool that stays true would enter its
            // own state again on every step.
            if (anyState && t.to == currentState && !t.toSelf) continue;
            if (!t.CanFire()) continue;
            if (t.HasExitTime() && !ExitTimeReached(t.exitTime, timeBefore)) continue;
            // An empty condition list passes, so a transition that has only an exit time fires on
            // time alone.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorGraph::Condition& c) { return Holds(c); })) {
                continue;
            }
            return &t;
        }
    }
    return nullptr;
}

bool Animator::ExitTimeReached(float exitTime, double timeBefore) const {
    const AnimatorGraph::State& s = graph->GetState(currentState);
    if (s.length <= 0.0f) return true;  // a state of no length is over as soon as it begins
    const double length = s.length;
    const double now = stateTime / length;
    const double tolerance = kTimeTolerance / length;
    if (now + tolerance < exitTime) return false;
    // Without looping, an exit point once passed stays reached, so a condition that comes true
    // later can still fire the transition.
    if (!s.loop) return true;
    // Looping: the exit point last reached is exitTime + k; this frame must be the one crossing it.
    const double point = exitTime + std::floor(now + tolerance - exitTime);
    // With a length of 2 s and exit time 0.75, a step from 3.49 s to 3.51 s gives now = 1.755 and
    // point = 1.75; before was 1.745, so it fires. On the next step before is 1.755 and it does
    // not. The tolerance is added on both sides so that a point accepted slightly early is not
    // accepted twice.
    return timeBefore / length + tolerance < point;
}

bool Animator::Holds(const AnimatorGraph::Condition& c) const {
    using Kind = AnimatorGraph::Condition::Kind;
    switch (c.kind) {
        case Kind::TriggerSet:
            return IsTriggerSet(c.parameter);
        case Kind::BoolEquals:
            return GetBool(c.parameter) == c.boolValue;
        case Kind::FloatGreater:
            return GetFloat(c.parameter) > c.floatValue;
        case Kind::FloatLess:
            return GetFloat(c.parameter) < c.floatValue;
        case Kind::IntGreater:
            return GetInteger(c.parameter) > c.intValue;
        case Kind::IntLess:
            return GetInteger(c.parameter) < c.intValue;
        case Kind::IntEquals:
            return GetInteger(c.parameter) == c.intValue;
    }
    return false;
}

// Entering during a blend makes the state that was blending in the previous one, and the
// unfinished blend is dropped. The event comes last so that listeners see the new state complete,
// and because one of them may replace the graph, nothing here reads it afterwards.
void Animator::Enter(int state, float blendSeconds) {
    previousState = currentState;
    currentState = state;
    stateTime = 0.0;
    blendTime = 0.0f;
    blendDuration = blendSeconds;
    inTransition = blendSeconds > 0.0f;
    stateEntered.Raise(graph->GetState(state).hash);
}

// ---------------------------------------------------------------- [SECTION] Registration
void Animator::OnEnable() {
    World& world = GetGameObject().GetWorld();
    // The first animator enabled in a world brings its system into being; later ones join the same
    // system.
    world.GetOrAddSystem<AnimationSystem>(world).Add(*this);
}

void Animator::OnDisable() {
    // Only the registration ends. State, times and parameters remain, so enabling again carries on
    // from where the animator stopped.
    if (system) system->Remove(*this);
}

}  // namespace engine
