#include "furnishing/object_placer.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/selectable.h"

namespace game {

void ObjectPlacer::OnCreate() {}
void ObjectPlacer::OnStart() {}
void ObjectPlacer::OnUpdate() {}
void ObjectPlacer::OpenPlacer(engine::Collider*, engine::Color, const Renderers&, engine::GameObject*) {}
void ObjectPlacer::OpenPlacerForConstantYAngleObject(engine::Collider*, engine::Color, const Renderers&,
                                                     engine::GameObject*, float) {}
void ObjectPlacer::ClosePlacer() {}
void ObjectPlacer::Place() {}
void ObjectPlacer::Return() {}
void ObjectPlacer::RotateRight() {}
void ObjectPlacer::RotateLeft() {}
void ObjectPlacer::TriggerEnterForObject(engine::Collider&) {}
void ObjectPlacer::TriggerExitForObject(engine::Collider&) {}
void ObjectPlacer::TriggerEnterForCorrectArea(PlacementArea&) {}
void ObjectPlacer::TriggerExitForCorrectArea(PlacementArea&) {}
bool ObjectPlacer::ReadyToPlace() const {
    return false;
}
bool ObjectPlacer::ReadyToPlaceForWallObject() const {
    return false;
}
PlacementArea::AreaTypes ObjectPlacer::NeededArea() const {
    return PlacementArea::AreaTypes::Any;
}

}  // namespace game
