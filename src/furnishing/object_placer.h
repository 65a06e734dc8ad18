// ObjectPlacer: the one tool that puts furniture and product boxes down. It owns the placement
// button bar (place, turn right, turn left, cancel) and, while an object is being placed, holds it
// at the player's placement point, keeps the lists of what the object's placement volume overlaps,
// and tints the object green where it may go down and red where it may not.
//
// Idle (bar hidden, no object) -> placing (object attached, tinted, overlap lists live) ->
// placed (Place) or cancelled (Return) -> idle.
//
// Overlaps come from the trigger events of the object's PlacerCollider: exact enter and exit, but a
// fixed step (0.02 s) behind the pose. Place() therefore asks the physics world once more, with a
// box query at the pose the object has now, and refuses when the two disagree.
//
// [SECTION] Opening and closing   [SECTION] Buttons   [SECTION] Overlaps   [SECTION] Validity
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "furnishing/placement_area.h"

namespace engine {
class Button;
class Collider;
class MeshRenderer;
class Material;
class NavMeshObstacle;
}  // namespace engine

namespace game {

class PlaceableObject;
class PlacerCollider;

class ObjectPlacer : public engine::Component {
  public:
    using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;

    static constexpr float kTurnDegrees = 90.0f;
    static constexpr float kTurnSeconds = 0.5f;
    // A wall piece further than this from the player (metres) is not snapped and stays red.
    static constexpr float kWallSnapDistance = 6.0f;
    static constexpr float kTintOpacity = 150.0f / 255.0f;

    engine::Ref<engine::GameObject> currentObject;     // the object being placed
    engine::Ref<PlaceableObject> currentObjectScript;  // its placement component
    engine::Ref<PlacerCollider> placerCollider;        // the object's placement volume
    engine::Ref<engine::Collider> collider;            // the volume switched on while placing
    engine::Color originalMaterialColor;               // the first renderer's colour when opened
    engine::Ref<engine::GameObject> player;            // the player's body
    Renderers renderers;                               // tinted while placing
    float delaySecondsForPlacedObjectCollider = 1.0f;  // seconds before a placed object is targetable
    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> rightRotateButton;
    engine::Ref<engine::Button> leftRotateButton;
    engine::Ref<engine::Button> cancelButton;
    std::vector<engine::Ref<engine::GameObject>> placementAreas;  // shown while placing free pieces
    engine::TweenHandle rotateTween;                              // the running turn
    // Every other collider overlapping the placement volume, once each. Colliders, not objects: a
    // piece of two colliders still overlaps while one of them does.
    std::vector<engine::Ref<engine::Collider>> touchedTransforms;
    std::vector<engine::Ref<PlacementArea>> touchedCorrectAreas;  // areas of the needed kind, once each
    bool objectIsFullyInsideCorrectArea = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // ---- opening and closing
    // A freely turnable object; `originalMaterial` is the first renderer's colour.
    void OpenPlacer(engine::Collider* collider_, engine::Color originalMaterial, const Renderers& renderers_,
                    engine::GameObject* currentObject_);
    // An object held at a fixed angle about the vertical (degrees); the turn buttons are hidden.
    void OpenPlacerForConstantYAngleObject(engine::Collider* collider_, engine::Color originalMaterial,
                                           const Renderers& renderers_, engine::GameObject* currentObject_,
                                           float angleY);
    void ClosePlacer();

    // ---- buttons
    void Place();
    void Return();
    void RotateRight();
    void RotateLeft();

    // ---- overlaps (from the object's PlacerCollider)
    void TriggerEnterForObject(engine::Collider& other);
    void TriggerExitForObject(engine::Collider& other);
    void TriggerEnterForCorrectArea(PlacementArea& area);
    void TriggerExitForCorrectArea(PlacementArea& area);

    // ---- validity
    bool ReadyToPlace() const;
    bool ReadyToPlaceForWallObject() const;

    // For the snapshot and tests.
    bool IsPlacing() const { return currentObject.IsSet(); }
    bool IsTurning() const { return rotateTween.IsActive(); }
    bool TintIsGreen() const { return tintIsGreen; }
    PlacementArea::AreaTypes NeededArea() const;

  private:
    void Open(engine::Collider* collider_, engine::Color originalMaterial, const Renderers& renderers_,
              engine::GameObject* currentObject_);
    void Attach(engine::Quaternion worldRotation, bool useWorldRotation);
    void Turn(float degrees);
    void ChangeMaterial(bool isGreen);
    void CheckContainment();
    void CheckForSnappingToWall();
    bool FitConfirmedByQuery();
    void ShowAreas(bool shown);
    void SetPlacementOffset(engine::Vector3 delta);
    // The object's solid colliders and navigation obstacles: off while it is carried, on once placed.
    void SetPlacedPartsEnabled(bool enabled);
    bool CountsAsObstacle(const engine::Collider& other) const;

    // The shared materials the renderers had before tinting, restored on close: the tint is drawn
    // on copies of the object's own, so a template's shared material never turns green.
    std::vector<std::shared_ptr<engine::Material>> originalMaterials;
    std::vector<engine::Collider*> queryHits;  // reused by the placing query: no allocation per use
    engine::Subscription placeClick, rightClick, leftClick, cancelClick;
    std::vector<engine::Ref<engine::Collider>> partsTurnedOff;
    std::vector<engine::Ref<engine::NavMeshObstacle>> obstaclesTurnedOff;
    engine::Vector3 appliedOffset;  // added to the placement point by the open placement
    bool open = false;              // between Open and ClosePlacer, even if the piece has gone meanwhile
    bool turnButtonsResponding = true;
    bool tintIsGreen = false;
    bool constantAngle = false;
};

}  // namespace game
