#include "furnishing/placer_collider.h"

#include "furnishing/object_placer.h"

namespace game {

void PlacerCollider::OnCreate() {}
void PlacerCollider::OnTriggerEnter(engine::Collider&) {}
void PlacerCollider::OnTriggerExit(engine::Collider&) {}
void PlacerCollider::ShowFloorColor(bool) {}
ObjectPlacer* PlacerCollider::Placer() const {
    return objectPlacer.Get();
}

}  // namespace game
