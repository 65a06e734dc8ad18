// PlacerCollider: sits on a placeable object's `placer` child, beside a trigger BoxCollider and a
// kinematic Rigidbody (the body is what lets the trigger hear the static walls, tables and areas),
// and hands every overlap to the ObjectPlacer while the object is being placed.
//
// The two floor pictures: `greenFloorImage` is the marker drawn under the object on the placement
// layer; `redFloorImage` only lends its colour. Both colours are read once at creation.
#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "furnishing/placement_area.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ObjectPlacer;

class PlacerCollider : public engine::Component {
  public:
    engine::Ref<ObjectPlacer> objectPlacer;  // null: the scene's placer (from the registry)
    PlacementArea::AreaTypes areaType = PlacementArea::AreaTypes::Any;  // the kind of area needed
    engine::Ref<engine::MeshRenderer> greenFloorImage;
    engine::Ref<engine::MeshRenderer> redFloorImage;
    engine::Color greenColor;
    engine::Color redColor;
    bool colorsDefined = false;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The floor marker in the green or the red colour (nothing without a marker or colours).
    void ShowFloorColor(bool isGreen);

  private:
    ObjectPlacer* Placer() const;
    bool ownMarkerMaterial = false;
};

}  // namespace game
