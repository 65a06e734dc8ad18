// Worker: the base of the four staff members. A worker waits in the worker room until the player
// hires it for a shift paid with energy (or an advert); on shift it walks the restaurant on its own
// navigation agent and does its job; when the shift is used up it walks back to its place and can
// be hired again.
//
// Hire state (the machine below): Waiting (not hired) -> Working (StartWorking) ->
// ReturningToStart (StopWorking, once the job finished its task) -> Waiting (back at its place).
//
// Persistence: "WorkerTimeSave_" + workerSaveKey holds the seconds worked in the current shift.
// A hire writes and flushes at least kShiftUnderWay, so a kill right after paying still finds a
// shift under way on the next launch; pause and quit write the time worked; StopWorking writes 0.
// A stored time that is negative, not a number or infinite reads as 0 with a warning naming the key.
//
// Lifecycle: OnCreate records the poses and loads the time; OnStart (after every component exists)
// resumes a stored shift or sets the worker up to be hired. Job classes run OnUpdate's base step
// first and act only while Working.
#pragma once

#include <string>
#include <vector>

#include "customers/ai_movement.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"
#include "frame/state_machine.h"

namespace game {

class WorkerAnimation;
class WorkerColliders;
class BuyWorkerCollider;
class WorkerInteractableCollider;

class Worker : public AIMovement {
  public:
    enum class WorkerStates : int { Waiting = 0, ReturningToStart = 1, Working = 2 };
    static constexpr StateNames<WorkerStates, 3> kWorkerStateNames = {"Waiting", "ReturningToStart",
                                                                      "Working"};

    static constexpr float kArrivalRadius = 1.0f;  // metres: at a place
    static constexpr float kTurnSpeed = 25.0f;     // slerp step per second of frame time
    static constexpr float kForeverRemaining = 10.0f;
    // Seconds stored at a hire: above 0, so the shift reads as under way after a kill.
    static constexpr float kShiftUnderWay = 0.001f;
    static constexpr const char* kWorkerTimeSavePrefix = "WorkerTimeSave_";

    engine::Ref<WorkerAnimation> animation;
    std::vector<engine::Ref<WorkerColliders>> colliders;
    float totalWaitingTimeInSeconds = 5.0f;
    float currentTimeInSecondsWaiting = 0.0f;
    WorkerStates workerState = WorkerStates::Waiting;
    bool workForever = false;
    float totalWorkingTimeInSeconds = 300.0f;
    float currentTimeInSecondsWorking = 0.0f;
    engine::Vector3 waitingPosition;
    engine::Quaternion waitingLookAngles;
    engine::Vector3 startingPosition;
    engine::Quaternion startingLookAngles;
    engine::Ref<engine::GameObject> cameraPoint;
    engine::Ref<engine::GameObject> textPoint;
    engine::Ref<engine::GameObject> waitingPoint;  // optional
    engine::Ref<engine::GameObject> buyPoint;      // optional
    engine::Sprite workerSprite;
    std::string workerDescription;
    std::string workerSaveKey;
    int energy = 0;
    int waitingType = 0;  // WorkerComponents::WaitingTypes
    std::string WorkerTimeSaveKey = kWorkerTimeSavePrefix;

    Worker() : machine(*this, kWorkerStateNames, WorkerStates::Waiting) {}

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    virtual void StartWorking();
    virtual void StopWorking();
    // The day-3 rule: resume a stored shift, or stand in the waiting pose.
    void StartInDay3();
    // A job's idle step: the shift-end test, then to the waiting place and face its way.
    void GoToWaitingPoint();
    // The shift-end test job classes make at their decision points: true (and StopWorking) when a
    // limited shift is used up.
    bool ShiftEnded();
    // Seconds left in the shift, never below 0 (kForeverRemaining for a worker without a limit).
    float GetRemainingWorkingTime() const;
    float TotalWorkingTime() const { return totalWorkingTimeInSeconds; }
    std::string_view StateName() const { return machine.CurrentName(); }

    BuyWorkerCollider* BuyCollider() const;
    WorkerInteractableCollider* InteractableCollider() const;

  protected:
    void SaveTime();

  private:
    void SetState(WorkerStates state);
    void GoToStartingPoint();
    void AddBuyColliderScript();
    void AddInformationScript();
    void LoadTime();

    StateMachine<Worker, WorkerStates, 3> machine;
};

}  // namespace game
