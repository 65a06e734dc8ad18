// WorkerComponents: the staff registry (SimulationSceneComponents.workerComponents). It holds the
// four staff members and their shared panels, the hiring camera and the title shown above a
// worker, and the day rule: staff are hidden on days 1 and 2 and shown from day 3, checked at start
// (so staff hired on day 5 are back after a relaunch) and on every new day.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/sprite.h"

namespace game {

class Worker;
class WorkerInformationUI;
class BuyWorkerUI;
class ProductBox;

class WorkerComponents : public engine::Component {
  public:
    enum class WaitingTypes : int { Idle = 0, Sit = 1, Sit2 = 2, Nap = 3 };
    static constexpr int kFirstStaffDay = 3;

    engine::Ref<engine::GameObject> workers;  // parent of all staff
    std::vector<engine::Ref<Worker>> workersScript;
    engine::Ref<WorkerInformationUI> informationUI;
    engine::Ref<BuyWorkerUI> buyUI;
    engine::Sprite buyActionSprite{"energy"};
    engine::Sprite informationSprite{"clock"};
    engine::Ref<engine::GameObject> camera;  // the hiring camera
    engine::Ref<engine::GameObject> titleObject;
    engine::Ref<engine::Label> titleText;
    float idleAnimationCount = 1.0f;
    std::vector<engine::Ref<ProductBox>> productBoxes;  // the result of the last FindBoxes

    static constexpr int IdleBlendHash = engine::Animator::StringToHash("IdleBlend");
    static constexpr int IdleHash = engine::Animator::StringToHash("Idle");
    static constexpr int WalkHash = engine::Animator::StringToHash("Walk");
    static constexpr int CarryingHash = engine::Animator::StringToHash("Carrying");
    static constexpr int NoCarryingHash = engine::Animator::StringToHash("NoCarrying");
    static constexpr int CleaningHash = engine::Animator::StringToHash("Cleaning");
    static constexpr int SitHash = engine::Animator::StringToHash("Sit");
    static constexpr int Sit2Hash = engine::Animator::StringToHash("Sit2");
    static constexpr int NapHash = engine::Animator::StringToHash("Nap");
    static constexpr int IdleInWorkerRoomHash = engine::Animator::StringToHash("IdleInWorkerRoom");

    void OnCreate() override;
    void OnStart() override;

    void OpenTextAboveWorker(engine::GameObject& textPoint, const std::string& description);
    void CloseTextAboveWorker();
    void OpenBuyingSetup(engine::GameObject& cameraPoint);
    void CloseBuyingSetup();
    void CheckDayToActivateWorkers();
    // Whether the staff show (the day rule's last answer).
    bool StaffShown() const;
    // The boxes lying about with items left: tagged "ProductBox", not the one in the player's hands.
    void FindBoxes();

  private:
    engine::Subscription dayStarted;
};

}  // namespace game
