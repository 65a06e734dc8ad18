// [SECTION] Creation and persistence   [SECTION] Shifts   [SECTION] Walking   [SECTION] Interaction
#include "staff/worker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "staff/worker_animation.h"
#include "staff/worker_colliders.h"

namespace game {

// ---------------------------------------------------------------- [SECTION] Creation and persistence
void Worker::OnCreate() {
    // The pose at creation becomes the place the worker returns to after a shift, so it must
    // already stand there when this runs.
    engine::Transform& t = GetTransform();
    startingPosition = t.Position();
    startingLookAngles = t.Rotation();
    if (engine::GameObject* point = waitingPoint.Get()) {
        waitingPosition = point->GetTransform().Position();
        waitingLookAngles = point->GetTransform().Rotation();
    }
    // LoadTime reads through this key, so the key is built first. Each worker needs its own
    // workerSaveKey, or two would share one stored time.
    WorkerTimeSaveKey = std::string(kWorkerTimeSavePrefix) + workerSaveKey;
    LoadTime();
}

void Worker::LoadTime() {
    currentTimeInSecondsWorking = 0.0f;
    // A missing key means no stored shift and gives 0 silently; the warning below is for a value
    // that is present but unusable.
    const auto kind = engine::Prefs::Store().KindOf(WorkerTimeSaveKey);
    if (!kind) return;
    const float stored = engine::Prefs::GetFloat(WorkerTimeSaveKey, 0.0f);
    if (*kind != engine::PreferenceStore::Kind::Float || !std::isfinite(stored) || stored < 0.0f) {
        engine::Log::Warning("The stored \"" + WorkerTimeSaveKey +
                             "\" is not a time worked (seconds, 0 or more); it reads as 0");
        return;
    }
    currentTimeInSecondsWorking = stored;
}

void Worker::OnStart() {
    if (currentTimeInSecondsWorking > 0.0f || workForever) {
        StartWorking();
    } else {
        AddBuyColliderScript();
    }
}

void Worker::SaveTime() {
    // A shift just paid for must read as under way if the game is killed before the next write.
    const bool onShift = workerState == WorkerStates::Working;
    // At 0 seconds worked, a worker on shift stores max(0, 0.001) = 0.001, which passes OnStart's
    // test for a shift to resume; one off shift stores plain 0.
    engine::Prefs::SetFloat(WorkerTimeSaveKey, onShift ? std::max(currentTimeInSecondsWorking, kShiftUnderWay)
                                                       : currentTimeInSecondsWorking);
    engine::Prefs::Flush();
}

void Worker::OnAppPause(bool paused) {
    if (paused && workerState == WorkerStates::Working) SaveTime();
}

void Worker::OnAppQuit() {
    if (workerState == WorkerStates::Working) SaveTime();
}

// ---------------------------------------------------------------- [SECTION] Shifts
void Worker::SetState(WorkerStates state) {
    // The field and the machine must change together: ShiftEnded and SaveTime read workerState,
    // while OnUpdate picks its step from the machine.
    workerState = state;
    machine.SetState(state);
}

// Serves a new hire and a resumed shift alike: the seconds worked are left as they are, so a
// stored 120 of 300 goes on from 120. The state is set before SaveTime, which applies its minimum
// only to a worker that is Working.
void Worker::StartWorking() {
    currentTimeInSecondsWaiting = 0.0f;
    SetState(WorkerStates::Working);
    if (WorkerAnimation* a = animation.Get()) a->NoCarrying();
    SaveTime();
    AddInformationScript();
    SetAgentEnabled(true);
}

void Worker::StopWorking() {
    // The zero and the new state must both come before SaveTime; were the state still Working,
    // 0.001 would be stored and the finished shift would resume at the next launch.
    currentTimeInSecondsWorking = 0.0f;
    SetState(WorkerStates::ReturningToStart);
    SaveTime();
    if (WorkerAnimation* a = animation.Get()) a->Idle();
}

void Worker::StartInDay3() {
    if (currentTimeInSecondsWorking > 0.0f || workForever) {
        // The day rule comes round on every new day, so a worker already on shift is left alone
        // rather than restarted.
        if (workerState != WorkerStates::Working) StartWorking();
        return;
    }
    // BuyCollider is null while the worker is walking back, so the waiting pose is not forced on
    // it halfway.
    if (BuyWorkerCollider* buy = BuyCollider()) buy->Initialize();
}

bool Worker::ShiftEnded() {
    if (workForever || workerState != WorkerStates::Working) return false;
    // With a total of 300, 299.5 worked leaves 0.5 and the shift goes on; at 300 it ends.
    // Worker::OnUpdate does not make this test, so the time can run past the total until a job
    // asks.
    if (totalWorkingTimeInSeconds - currentTimeInSecondsWorking > 0.0f) return false;
    StopWorking();
    return true;
}

float Worker::GetRemainingWorkingTime() const {
    if (workForever) return kForeverRemaining;
    return std::max(totalWorkingTimeInSeconds - currentTimeInSecondsWorking, 0.0f);
}

void Worker::OnUpdate() {
    machine.Tick(engine::Time::DeltaTime());
    switch (machine.Current()) {
        case WorkerStates::Working:
            // Real time: a shift runs in every part of the day, paused game speed or not.
            currentTimeInSecondsWorking += engine::Time::UnscaledDeltaTime();
            break;
        case WorkerStates::ReturningToStart:
            GoToStartingPoint();
            break;
        case WorkerStates::Waiting:
            break;
        default:
            assert(false && "a worker state without a step");
    }
}

// ---------------------------------------------------------------- [SECTION] Walking
void Worker::GoToStartingPoint() {
    WorkerAnimation* a = animation.Get();
    if (!HasReachedPosition(startingPosition, kArrivalRadius)) {
        if (a) a->Walk();
        GoToPosition(startingPosition);
        return;
    }
    if (a) a->Idle();
    engine::Transform& t = GetTransform();
    // A single partial turn, at 60 frames a second 25/60 or about 0.42 of the way: the state
    // changes in this same call, and the tween begun by AddBuyColliderScript completes the pose.
    t.SetRotation(engine::Slerp(t.Rotation(), startingLookAngles,
                                engine::math::Clamp01(engine::Time::DeltaTime() * kTurnSpeed)));
    AddBuyColliderScript();
    SetState(WorkerStates::Waiting);
}

void Worker::GoToWaitingPoint() {
    if (ShiftEnded()) return;
    WorkerAnimation* a = animation.Get();
    if (!HasReachedPosition(waitingPosition, kArrivalRadius)) {
        if (a) a->Walk();
        GoToPosition(waitingPosition);
        return;
    }
    if (a) a->Idle();
    engine::Transform& t = GetTransform();
    // Repeated on each call, so the worker turns towards the waiting direction step by step. The
    // clamp holds the step at 1 for frames of 0.04 seconds or longer, which prevents overshooting.
    t.SetRotation(engine::Slerp(t.Rotation(), waitingLookAngles,
                                engine::math::Clamp01(engine::Time::DeltaTime() * kTurnSpeed)));
}

// ---------------------------------------------------------------- [SECTION] Interaction
// The two interaction components are switched on and off rather than added and destroyed, so a
// hire and a quit in the same frame leave nothing half destroyed; a switched-off one reads as absent.
BuyWorkerCollider* Worker::BuyCollider() const {
    BuyWorkerCollider* buy = GetGameObject().GetComponent<BuyWorkerCollider>();
    return buy && buy->Enabled() ? buy : nullptr;
}

WorkerInteractableCollider* Worker::InteractableCollider() const {
    WorkerInteractableCollider* info = GetGameObject().GetComponent<WorkerInteractableCollider>();
    return info && info->Enabled() ? info : nullptr;
}

void Worker::AddBuyColliderScript() {
    SetAgentEnabled(false);
    // Looked up directly, since BuyCollider hides a switched-off component and a second one would
    // then be added.
    BuyWorkerCollider* buy = GetGameObject().GetComponent<BuyWorkerCollider>();
    if (!buy) {
        buy = GetGameObject().AddComponent<BuyWorkerCollider>();
        buy->worker = this;
    }
    // Switched on before the volumes are told: WorkerIsWaiting fetches the component through
    // BuyCollider, which gives null for a disabled one.
    buy->SetEnabled(true);
    buy->Initialize();
    if (WorkerInteractableCollider* info = InteractableCollider()) info->SetEnabled(false);
    for (const auto& c : colliders) {
        if (WorkerColliders* volume = c.Get()) volume->WorkerIsWaiting();
    }
}

void Worker::AddInformationScript() {
    WorkerInteractableCollider* info = GetGameObject().GetComponent<WorkerInteractableCollider>();
    if (!info) info = GetGameObject().AddComponent<WorkerInteractableCollider>();
    // The same order as for the buy component: WorkerIsWorking below can fetch this one only once
    // it is enabled.
    info->SetEnabled(true);
    if (BuyWorkerCollider* buy = BuyCollider()) buy->SetEnabled(false);
    for (const auto& c : colliders) {
        if (WorkerColliders* volume = c.Get()) volume->WorkerIsWorking();
    }
}

}  // namespace game
