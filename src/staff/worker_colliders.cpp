/*
 * Routes the player's look and interaction on a worker to whichever side fits its hire state.
 * Worker switches the matching component on and then calls WorkerIsWaiting or WorkerIsWorking on
 * each volume, which stores the flag, the action sprite and a reference to that component. Framing
 * a waiting worker shows its title, and interacting opens the hire panel and moves it to the buy
 * point; ResetToWaiting undoes that move. Framing a working one opens the information panel.
 */
#include "staff/worker_colliders.h"

#include "engine/core/tween.h"
#include "frame/registries.h"
#include "staff/buy_worker_ui.h"
#include "staff/worker.h"
#include "staff/worker_animation.h"
#include "staff/worker_components.h"
#include "staff/worker_information_ui.h"

namespace game {

namespace {

WorkerComponents* Staff() {
    return FromScene(&SceneRegistry::workerComponents);
}

// Moves and turns the worker's body to a pose over `seconds`.
void TweenTo(Worker& worker, engine::Vector3 position, engine::Quaternion rotation, float seconds) {
    engine::Transform& t = worker.GetTransform();
    engine::tween::Move(t, position, seconds);
    // The tween takes Euler angles, so the quaternion is converted here.
    engine::tween::Rotate(t, rotation.EulerAngles(), seconds);
}

}  // namespace

// ---------------------------------------------------------------- WorkerColliders
void WorkerColliders::WorkerIsWaiting() {
    isWorkerWorking = false;
    if (const WorkerComponents* staff = Staff()) actionSprite = staff->buyActionSprite;
    // BuyCollider returns only an enabled component, so Worker must switch it on before this call
    // or the volume would hold null and ignore the player.
    if (Worker* w = worker.Get()) buyWorkerCollider = w->BuyCollider();
}

void WorkerColliders::WorkerIsWorking() {
    isWorkerWorking = true;
    if (const WorkerComponents* staff = Staff()) actionSprite = staff->informationSprite;
    if (Worker* w = worker.Get()) workerInteractableCollider = w->InteractableCollider();
}

void WorkerColliders::Interact() {
    InteractableObject::Interact();
    // On shift there is nothing to hire, so only the base class's interaction runs.
    if (isWorkerWorking) return;
    if (BuyWorkerCollider* buy = buyWorkerCollider.Get()) buy->Interact();
}

void WorkerColliders::OpenFrame() {
    InteractableObject::OpenFrame();
    if (isWorkerWorking) {
        if (WorkerInteractableCollider* info = workerInteractableCollider.Get()) info->OpenFrame();
    } else if (BuyWorkerCollider* buy = buyWorkerCollider.Get()) {
        buy->OpenFrame();
    }
}

void WorkerColliders::CloseFrame() {
    InteractableObject::CloseFrame();
    if (isWorkerWorking) {
        if (WorkerInteractableCollider* info = workerInteractableCollider.Get()) info->CloseFrame();
    } else if (BuyWorkerCollider* buy = buyWorkerCollider.Get()) {
        buy->CloseFrame();
    }
}

// ---------------------------------------------------------------- BuyWorkerCollider
void BuyWorkerCollider::ResetToWaiting() {
    // Reached from three places: when the worker is set up for hire, by the day rule for a worker
    // still on offer, and when the player closes the hire panel.
    Worker* w = worker.Get();
    if (!w) return;
    if (WorkerAnimation* a = w->animation.Get()) {
        // waitingType is a plain int, so a value outside the enum is possible; 7, for example,
        // falls to the default and gives the worker room's idle.
        switch (static_cast<WorkerComponents::WaitingTypes>(w->waitingType)) {
            case WorkerComponents::WaitingTypes::Sit:
                a->Sit();
                break;
            case WorkerComponents::WaitingTypes::Sit2:
                a->Sit2();
                break;
            case WorkerComponents::WaitingTypes::Nap:
                a->Nap();
                break;
            case WorkerComponents::WaitingTypes::Idle:
            default:
                a->IdleInWorkerRoom();
                break;
        }
    }
    // Runs even without an animation, so the body still returns to its starting place, over 1
    // second.
    TweenTo(*w, w->startingPosition, w->startingLookAngles, kMoveSeconds);
}

void BuyWorkerCollider::Interact() {
    Worker* w = worker.Get();
    WorkerComponents* staff = Staff();
    if (!w || !staff) return;
    if (BuyWorkerUI* panel = staff->buyUI.Get()) panel->OpenUI(*w);
    // Takes the worker out of its sitting or napping pose before it moves to the buy point.
    if (WorkerAnimation* a = w->animation.Get()) {
        a->Idle();
        a->NoCarrying();
    }
    // The buy point is optional; without one the worker is offered for hire where it is.
    if (engine::GameObject* point = w->buyPoint.Get()) {
        TweenTo(*w, point->GetTransform().Position(), point->GetTransform().Rotation(), kMoveSeconds);
    }
}

void BuyWorkerCollider::OpenFrame() {
    Worker* w = worker.Get();
    WorkerComponents* staff = Staff();
    if (!w || !staff) return;
    if (engine::GameObject* point = w->textPoint.Get())
        staff->OpenTextAboveWorker(*point, w->workerDescription);
}

void BuyWorkerCollider::CloseFrame() {
    if (WorkerComponents* staff = Staff()) staff->CloseTextAboveWorker();
}

// ---------------------------------------------------------------- WorkerInteractableCollider
void WorkerInteractableCollider::OpenFrame() {
    // This component sits on the worker's own object, so it finds the Worker there and
    // AddInformationScript has no reference to set.
    Worker* w = GetGameObject().GetComponent<Worker>();
    const WorkerComponents* staff = Staff();
    if (!w || !staff) return;
    if (WorkerInformationUI* panel = staff->informationUI.Get()) panel->OpenUI(*w, GetTransform().Position());
}

void WorkerInteractableCollider::CloseFrame() {
    const WorkerComponents* staff = Staff();
    if (WorkerInformationUI* panel = staff ? staff->informationUI.Get() : nullptr) panel->CloseUI();
}

}  // namespace game
