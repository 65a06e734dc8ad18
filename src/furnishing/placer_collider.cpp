#include "furnishing/placer_collider.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "furnishing/object_placer.h"

namespace game {

void PlacerCollider::OnCreate() {
    const engine::MeshRenderer* green = greenFloorImage.Get();
    const engine::MeshRenderer* red = redFloorImage.Get();
    if (green && red && green->material && red->material) {
        greenColor = green->material->color;
        redColor = red->material->color;
        colorsDefined = true;
    }
}

ObjectPlacer* PlacerCollider::Placer() const {
    if (ObjectPlacer* p = objectPlacer.Get()) return p;
    return FromScene(&SimulationSceneComponents::objectPlacer);
}

// Only while this volume's object is the one being placed: a hidden volume is out of the world, but
// one switched on by something else must not feed the placer.
void PlacerCollider::OnTriggerEnter(engine::Collider& other) {
    ObjectPlacer* placer = Placer();
    if (!placer || placer->placerCollider.Get() != this || !placer->IsPlacing()) return;
    if (PlacementArea* area = other.GetGameObject().GetComponent<PlacementArea>()) {
        if (area->areaType == areaType) placer->TriggerEnterForCorrectArea(*area);
        return;  // areas of other kinds are neither room nor obstacle
    }
    placer->TriggerEnterForObject(other);
}

void PlacerCollider::OnTriggerExit(engine::Collider& other) {
    ObjectPlacer* placer = Placer();
    if (!placer || placer->placerCollider.Get() != this || !placer->IsPlacing()) return;
    if (PlacementArea* area = other.GetGameObject().GetComponent<PlacementArea>()) {
        if (area->areaType == areaType) placer->TriggerExitForCorrectArea(*area);
        return;
    }
    placer->TriggerExitForObject(other);
}

void PlacerCollider::ShowFloorColor(bool isGreen) {
    engine::MeshRenderer* marker = greenFloorImage.Get();
    if (!marker || !colorsDefined || !marker->material) return;
    // The marker's own copy: every piece of a kind shares the template's material.
    if (!ownMarkerMaterial) {
        marker->MakeMaterialUnique();
        ownMarkerMaterial = true;
    }
    marker->material->color = isGreen ? greenColor : redColor;
}

}  // namespace game
