#include "upkeep/hang_open_close_board.h"

#include "engine/core/tween.h"

namespace game {

void HangOpenCloseBoard::OnCreate() {
    InteractableObject::OnCreate();
    if (StepCompleted()) GetGameObject().SetActive(false);
}

void HangOpenCloseBoard::Interact() {
    InteractableObject::Interact();
    engine::GameObject* board = tutorialBoard.Get();
    engine::GameObject* hook = boardPoint.Get();
    // Once only: a second press during the flight would restart it.
    if (hanging || !board || !hook) return;
    hanging = true;

    engine::Transform& sign = board->GetTransform();
    sign.SetParent(&hook->GetTransform());
    engine::tween::LocalJump(sign, engine::Vector3::Zero(), kJumpHeight, kJumps, kMoveSeconds);
    engine::Ref<HangOpenCloseBoard> self = this;
    engine::tween::LocalRotate(sign, engine::Vector3::Zero(), kMoveSeconds).OnComplete([self] {
        HangOpenCloseBoard* station = self.Get();
        if (!station) return;
        station->Hanged();
        // The hook has done its part: it is no station any more.
        engine::Destroy(station);
    });
}

bool HangOpenCloseBoard::StepCompleted() const {
    // Hook point: the completion flag of HangOpenCloseBoardOnboarding is read here once the
    // onboarding exists; until then the step counts as not done and the hook stays.
    return false;
}

void HangOpenCloseBoard::Hanged() {
    // Hook point: HangOpenCloseBoardOnboarding.Hanged() (shows the real sign, hides the carried one)
    // is called here once the onboarding exists.
}

}  // namespace game
