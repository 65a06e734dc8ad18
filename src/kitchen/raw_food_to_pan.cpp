/*
 * Sends the top raw item of the area into the first free pan, with Send serving both the player's
 * tap and the worker. The pan is claimed and the area's count lowered at take-off, while the copy
 * is handed to the pan only on landing. The frame follows the area's contents and is checked again
 * on enabling and after each send.
 */
#include "kitchen/raw_food_to_pan.h"

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "kitchen/pan.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/stove_button.h"

namespace game {

void RawFoodToPan::OnEnable() {
    CheckFoodCountToMakeThisInteractable();
}

void RawFoodToPan::OnDisable() {
    CloseFrame();
}

void RawFoodToPan::Interact() {
    InteractableObject::Interact();
    SendRawFoodToPan();
}

void RawFoodToPan::CheckFoodCountToMakeThisInteractable() {
    const RawFoodArea* area = rawFoodArea.Get();
    if (area && !area->IsEmpty()) {
        OpenFrame();
    } else {
        CloseFrame();
    }
}

Pan* RawFoodToPan::GetFirstActiveAndEmptyPan() const {
    for (const engine::Ref<Pan>& ref : pans) {
        Pan* pan = ref.Get();
        // A pan waiting for room in its cooked-food area is not Empty, so it is passed over like
        // one that is cooking.
        if (pan && pan->IsActive() && pan->IsEmpty()) return pan;
    }
    return nullptr;
}

bool RawFoodToPan::IsThereActiveAndEmptyPan() const {
    return GetFirstActiveAndEmptyPan() != nullptr;
}

void RawFoodToPan::SendRawFoodToPan() {
    Send(false);
}

void RawFoodToPan::WorkerSendRawFoodToPan() {
    Send(true);
}

void RawFoodToPan::Send(bool pressStoveOnLanding) {
    Pan* pan = GetFirstActiveAndEmptyPan();
    // With no free pan nothing changes, and the frame stays lit for a later tap.
    if (!pan) return;
    RawFoodArea* area = rawFoodArea.Get();
    if (!area || area->IsEmpty()) {
        CloseFrame();
        return;
    }
    // Filled at once, so the next tap chooses the next pan.
    pan->Fill();
    // The top slot must be read before RawFoodUsed below lowers the count: with 3 items it is slot
    // 2, afterwards it would be slot 1.
    engine::GameObject* top = area->LastFoodPoint();
    Pool* pool = area->rawFoodPool.Get();
    engine::GameObject* point = pan->foodCooking.Get();
    const engine::Transform& from = top ? top->GetTransform() : area->GetTransform();
    engine::GameObject* copy = pool ? pool->SpawnAndGetObject(from.Position(), from.EulerAngles()) : nullptr;
    if (copy) {
        const engine::Transform& to = point ? point->GetTransform() : pan->GetTransform();
        engine::Transform& t = copy->GetTransform();
        engine::tween::Jump(t, to.Position(), kJumpHeight, 1, kFlightSeconds);
        engine::Ref<Pan> panRef = pan;
        engine::Ref<engine::GameObject> copyRef = copy;
        engine::Ref<Pool> poolRef = pool;
        engine::tween::Rotate(t, to.EulerAngles(), kFlightSeconds)
            .OnComplete([panRef, copyRef, poolRef, pressStoveOnLanding] {
                Pan* landed = panRef.Get();
                engine::GameObject* item = copyRef.Get();
                Pool* home = poolRef.Get();
                if (!landed || !item || !home) return;
                // The copy is not returned to its pool here: the pan keeps it until Cook gives it
                // back. This must precede the stove press, so that the pan already knows the item
                // and pool when cooking starts.
                landed->ActivateCooking(*item, *home);
                if (pressStoveOnLanding) {
                    if (StoveButton* knob = landed->StoveButton()) knob->Interact();
                }
            });
    } else if (StoveButton* knob = pan->StoveButton()) {
        // No flying copy to show: the item is in the pan at once.
        knob->OpenFrame();
        if (pressStoveOnLanding) knob->Interact();
    }
    // Runs at take-off, so the slot disappears as the copy leaves it.
    area->RawFoodUsed();
    // Sending the last item takes the count from 1 to 0, and this check then closes the frame.
    CheckFoodCountToMakeThisInteractable();
}

}  // namespace game
