/*
 * Applies the day rule to the staff and lends out the title and the hiring camera that all workers
 * share. The rule runs at start and on each dayStarted event; it hides or shows the common parent
 * and, when showing it, calls StartInDay3 on each worker. Title and camera are moved under a
 * worker's point while in use, and CloseBuyingSetup brings both back under this object.
 */
#include "staff/worker_components.h"

#include "economy/day_night_cycle.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "frame/tags.h"
#include "staff/worker.h"
#include "supplies/product_box.h"

namespace game {

void WorkerComponents::OnCreate() {
    dayStarted = DayNightCycle::dayStarted.Subscribe([this] { CheckDayToActivateWorkers(); });
}

void WorkerComponents::OnStart() {
    // The day rule also runs at start: staff hired on a later day are back after a relaunch.
    CheckDayToActivateWorkers();
}

void WorkerComponents::CheckDayToActivateWorkers() {
    const DayNightCycle* cycle = FromScene(&SceneRegistry::dayNightCycle);
    // Without a day cycle the day counts as 1, so the staff stay hidden. The test below hides them
    // on day 2 and lets them through on day 3.
    const int day = cycle ? cycle->day : 1;
    engine::GameObject* staff = workers.Get();
    if (day < kFirstStaffDay) {
        if (staff) staff->SetActive(false);
        return;
    }
    if (staff) staff->SetActive(true);
    for (const auto& w : workersScript) {
        if (Worker* worker = w.Get()) worker->StartInDay3();
    }
}

bool WorkerComponents::StaffShown() const {
    // Reads the parent's own switch, so the answer is also false when no parent is set.
    const engine::GameObject* staff = workers.Get();
    return staff && staff->ActiveSelf();
}

void WorkerComponents::OpenTextAboveWorker(engine::GameObject& textPoint, const std::string& text) {
    engine::GameObject* title = titleObject.Get();
    if (!title) return;
    // The zeroed local pose puts the title exactly on the text point and makes it follow the
    // worker. There is one title, so opening it for a second worker takes it from the first.
    title->GetTransform().SetParent(&textPoint.GetTransform(), false);
    title->GetTransform().SetLocalPosition({});
    title->GetTransform().SetLocalRotation({});
    if (engine::Label* label = titleText.Get()) label->text = text;
    title->SetActive(true);
}

void WorkerComponents::CloseTextAboveWorker() {
    if (engine::GameObject* title = titleObject.Get()) title->SetActive(false);
}

void WorkerComponents::OpenBuyingSetup(engine::GameObject& cameraPoint) {
    // The look ray off, the framed station forgotten, the buttons hidden, the player held.
    PlayerMode::TakeControl();
    if (engine::GameObject* view = camera.Get()) {
        view->GetTransform().SetParent(&cameraPoint.GetTransform(), false);
        view->GetTransform().SetLocalPosition({});
        view->GetTransform().SetLocalRotation({});
        view->SetActive(true);
    }
    // The title of the worker just framed would otherwise stay in the hiring camera's view.
    if (engine::GameObject* title = titleObject.Get()) {
        title->GetTransform().SetParent(&GetTransform(), false);
        title->SetActive(false);
    }
}

void WorkerComponents::CloseBuyingSetup() {
    PlayerMode::GiveControlBack();
    if (engine::GameObject* view = camera.Get()) {
        // Brought back here so that the camera no longer hangs from a point belonging to the
        // worker.
        view->GetTransform().SetParent(&GetTransform(), false);
        view->SetActive(false);
    }
    if (engine::GameObject* title = titleObject.Get()) {
        title->GetTransform().SetParent(&GetTransform(), false);
        title->SetActive(false);
    }
}

void WorkerComponents::FindBoxes() {
    productBoxes.clear();
    // Null when the player holds no box, in which case the comparison below excludes nothing.
    const ProductBox* inHand =
        FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playersCurrentBoxInHand);
    // A box thrown into the trash loses its tag before it falls, so the search never finds it.
    for (engine::GameObject* object : engine::World::Current().FindAllWithTag(Tags::ProductBox)) {
        ProductBox* box = object->GetComponent<ProductBox>();
        if (!box || box == inHand || box->IsBoxEmpty()) continue;
        // The list is a snapshot: a box may be emptied or picked up after this search, so check it
        // again before use.
        productBoxes.push_back(box);
    }
}

}  // namespace game
