// The worker's interactable volumes. WorkerColliders is the station the look ray frames on a
// worker; what it does depends on the hire state: a waiting worker offers the hire panel
// (BuyWorkerCollider, present only while not hired), a working one shows its information panel
// (WorkerInteractableCollider, present only while hired).
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class Worker;
class BuyWorkerCollider;
class WorkerInteractableCollider;

class WorkerColliders : public InteractableObject {
  public:
    engine::Ref<Worker> worker;
    bool isWorkerWorking = false;
    engine::Ref<WorkerInteractableCollider> workerInteractableCollider;
    engine::Ref<BuyWorkerCollider> buyWorkerCollider;

    bool ConditionForFrame() override { return true; }
    void WorkerIsWaiting();
    void WorkerIsWorking();
    void Interact() override;
    void OpenFrame() override;
    void CloseFrame() override;
};

class BuyWorkerCollider : public engine::Component {
  public:
    static constexpr float kMoveSeconds = 1.0f;  // to the waiting pose or the buy point

    engine::Ref<Worker> worker;

    void Initialize() { ResetToWaiting(); }
    void ResetToWaiting();
    void Interact();
    void OpenFrame();
    void CloseFrame();
    void BuyUIClosedByPlayer() { ResetToWaiting(); }
};

// Sits on the worker's own object.
class WorkerInteractableCollider : public engine::Component {
  public:
    void OpenFrame();
    void CloseFrame();
};

}  // namespace game
