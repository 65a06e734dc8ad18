/*
 * Drives the truck with tweens: one call puts it at the start point, shows it and eases it to the
 * storage point; the other eases it to the stop point and hides it there.
 */
#include "supplies/order_truck.h"

#include "engine/core/tween.h"

namespace game {

void OrderTruck::Come() {
    if (!startPoint || !storagePoint) return;
    engine::Transform& t = GetTransform();
    t.SetPositionAndRotation(startPoint->GetTransform().Position(), startPoint->GetTransform().Rotation());
    GetGameObject().SetActive(true);
    coming = true;
    engine::tween::Move(t, storagePoint->GetTransform().Position(), truckComingTimeInSeconds)
        .SetEase(engine::Ease::OutSine);
}

void OrderTruck::Left() {
    if (!stopPoint) return;
    engine::Ref<OrderTruck> self(this);
    engine::tween::Move(GetTransform(), stopPoint->GetTransform().Position(), truckComingTimeInSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] {
            // The truck may be destroyed during the drive, which empties the reference.
            if (!self) return;
            self->GetGameObject().SetActive(false);
            self->coming = false;
        });
}

}  // namespace game
