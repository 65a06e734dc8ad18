// ObjectPlacer: opening and closing, the buttons, the overlap lists and the validity tests.
//
// [SECTION] Helpers   [SECTION] Lifecycle   [SECTION] Opening and closing   [SECTION] Buttons
// [SECTION] Overlaps  [SECTION] Validity and tint
#include "furnishing/object_placer.h"

#include <algorithm>
#include <cmath>

#include "customers/furniture_effects.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placer_collider.h"
#include "player/camera_layer_toggle.h"
#include "player/clickable_ui_list.h"
#include "player/simulation_player.h"
#include "services/sound_manager.h"
#include "services/sounds.h"
#include "services/vibrations.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using AreaTypes = PlacementArea::AreaTypes;

// ---------------------------------------------------------------- [SECTION] Helpers
namespace {
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, ObjectPlacer::kTintOpacity};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, ObjectPlacer::kTintOpacity};
constexpr size_t kQueryCapacity = 32;  // colliders one placing query may meet before it grows

// Borders included: a piece flush with the edge of its area is inside it.
bool Contains(const engine::Bounds& outer, const engine::Bounds& inner) {
    const Vector3 lo = outer.Min(), hi = outer.Max(), a = inner.Min(), b = inner.Max();
    return a.x >= lo.x && a.y >= lo.y && a.z >= lo.z && b.x <= hi.x && b.y <= hi.y && b.z <= hi.z;
}

Collider* AreaVolume(const PlacementArea& area) {
    return area.GetGameObject().GetComponent<Collider>();
}

SimulationPlayer* PlayerHub(const engine::Ref<GameObject>& player) {
    return player ? player->GetComponent<SimulationPlayer>() : nullptr;
}

template <typename T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    for (const engine::Ref<T>& r : list) {
        if (r.Get() == item) return;
    }
    list.emplace_back(item);
}

template <typename T>
void RemoveAll(std::vector<engine::Ref<T>>& list, const T* item) {
    // Entries whose target is gone go too: a destroyed collider sends its exit as it leaves.
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item || !r.IsSet(); });
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Lifecycle
void ObjectPlacer::OnCreate() {
    queryHits.reserve(kQueryCapacity);
    touchedTransforms.reserve(kQueryCapacity);
    touchedCorrectAreas.reserve(4);
    if (engine::Button* b = placeButton.Get()) placeClick = b->onClick.Subscribe([this] { Place(); });
    if (engine::Button* b = rightRotateButton.Get())
        rightClick = b->onClick.Subscribe([this] { RotateRight(); });
    if (engine::Button* b = leftRotateButton.Get())
        leftClick = b->onClick.Subscribe([this] { RotateLeft(); });
    if (engine::Button* b = cancelButton.Get()) cancelClick = b->onClick.Subscribe([this] { Return(); });
}

void ObjectPlacer::OnStart() {
    if (!player)
        player = FromScene(&SimulationSceneComponents::playerComponents, &SimulationPlayerComponents::player);
    ClosePlacer();
}

void ObjectPlacer::OnUpdate() {
    if (!IsPlacing()) {
        // The piece was destroyed while held (a scene reload, a take-back): give the player back.
        if (open) ClosePlacer();
        return;
    }
    const bool wall = NeededArea() == AreaTypes::Wall;
    // 1. wall pieces find their wall first, so containment judges the pose they will be put down at
    if (wall) {
        CheckForSnappingToWall();
        return;
    }
    // 2. containment in the one area of the needed kind, then the tint
    if (touchedCorrectAreas.size() == 1) CheckContainment();
    ChangeMaterial(ReadyToPlace());
}

// ---------------------------------------------------------------- [SECTION] Opening and closing
PlacementArea::AreaTypes ObjectPlacer::NeededArea() const {
    const PlacerCollider* p = placerCollider.Get();
    return p ? p->areaType : AreaTypes::Any;
}

void ObjectPlacer::Open(Collider* collider_, engine::Color originalMaterial, const Renderers& renderers_,
                        GameObject* currentObject_) {
    // One object at a time: a second opening cancels the first, which goes back where it came from.
    if (IsPlacing()) Return();
    // 1. remember the object, its volume, its renderers and their materials
    currentObject = currentObject_;
    collider = collider_;
    renderers = renderers_;
    originalMaterialColor = originalMaterial;
    currentObjectScript = currentObject_->GetComponent<PlaceableObject>();
    GameObject* placerChild = currentObjectScript ? currentObjectScript->placer.Get() : nullptr;
    placerCollider = placerChild ? placerChild->GetComponent<PlacerCollider>() : nullptr;
    if (!placerCollider) placerCollider = currentObject_->GetComponentInChildren<PlacerCollider>(true);
    if (!collider && placerCollider) collider = placerCollider->GetGameObject().GetComponent<Collider>();
    originalMaterials.clear();
    for (const engine::Ref<engine::MeshRenderer>& r : renderers) {
        engine::MeshRenderer* renderer = r.Get();
        originalMaterials.push_back(renderer ? renderer->material : nullptr);
        if (renderer) renderer->MakeMaterialUnique();  // the tint never reaches a shared material
    }
    open = true;
    // 2. tint
    ChangeMaterial(false);
    // 3. untargetable, solid parts off (they would shove the player and the customers), bar shown,
    //    the placement volume on
    currentObject_->SetLayer(0);
    SetPlacedPartsEnabled(false);
    GetGameObject().SetActive(true);
    if (Collider* c = collider.Get()) c->SetEnabled(true);
    if (placerChild) placerChild->SetActive(true);
    // 4. the player's mode; the on-screen buttons hidden
    if (SimulationPlayer* hub = PlayerHub(player)) hub->SetState(SimulationPlayer::States::InObjectPlacement);
    if (ClickableUIList* list =
            FromScene(&SimulationSceneComponents::uiComponents, &UIComponents::clickableUIList))
        list->CloseClickableUIs();
    // 5. furniture hears it is being placed
    if (FurnitureEffects* effects = currentObject_->GetComponent<FurnitureEffects>())
        effects->EnteredPlacing();
    // 6. floor pieces show the floor markers
    if (NeededArea() == AreaTypes::Restaurant) {
        if (CameraLayerToggle* toggle = FromScene(&SimulationSceneComponents::cameraLayerToggle))
            toggle->EnablePlacingLayers();
    }
}

void ObjectPlacer::OpenPlacer(Collider* collider_, engine::Color originalMaterial,
                              const Renderers& renderers_, GameObject* currentObject_) {
    if (!currentObject_) return;
    Open(collider_, originalMaterial, renderers_, currentObject_);
    constantAngle = false;
    Attach(engine::Quaternion::Identity(), false);
    ChangeMaterial(ReadyToPlace());
    ShowAreas(true);
}

void ObjectPlacer::OpenPlacerForConstantYAngleObject(Collider* collider_, engine::Color originalMaterial,
                                                     const Renderers& renderers_, GameObject* currentObject_,
                                                     float angleY) {
    if (!currentObject_) return;
    Open(collider_, originalMaterial, renderers_, currentObject_);
    constantAngle = true;
    if (engine::Button* b = rightRotateButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::Button* b = leftRotateButton.Get()) b->GetGameObject().SetActive(false);
    Attach(engine::Quaternion::Euler({0.0f, angleY, 0.0f}), true);
    ChangeMaterial(ReadyToPlace());
}

void ObjectPlacer::Attach(engine::Quaternion worldRotation, bool useWorldRotation) {
    GameObject* object = currentObject.Get();
    SimulationPlayer* hub = PlayerHub(player);
    GameObject* point = hub ? hub->placementItemParent.Get() : nullptr;
    if (!object) return;
    if (!point) {
        engine::Log::Warning("Object placer: the player has no placement point; \"" + object->Name() +
                             "\" stays where it is");
        return;
    }
    if (currentObjectScript) {
        appliedOffset = currentObjectScript->plusPlacementPosition;
        SetPlacementOffset(appliedOffset);
    }
    engine::Transform& t = object->GetTransform();
    t.SetParent(&point->GetTransform(), false);
    t.SetLocalPosition(Vector3::Zero());
    if (useWorldRotation) {
        t.SetRotation(worldRotation);
    } else {
        t.SetLocalRotation(engine::Quaternion::Identity());
    }
}

void ObjectPlacer::SetPlacementOffset(Vector3 delta) {
    SimulationPlayer* hub = PlayerHub(player);
    GameObject* point = hub ? hub->placementItemParent.Get() : nullptr;
    if (!point) return;
    engine::Transform& t = point->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + delta);
}

void ObjectPlacer::SetPlacedPartsEnabled(bool enabled) {
    GameObject* object = currentObject.Get();
    if (!object) return;
    const GameObject* placerChild = currentObjectScript ? currentObjectScript->placer.Get() : nullptr;
    auto outsidePlacer = [placerChild](const engine::Component& c) {
        return !placerChild || !c.GetTransform().IsChildOf(placerChild->GetTransform());
    };
    if (!enabled) {
        // Only what was on goes off, so that placing gives back exactly what opening took.
        partsTurnedOff.clear();
        obstaclesTurnedOff.clear();
        std::vector<Collider*> colliders;
        object->GetComponentsInChildren(colliders, true);
        for (Collider* c : colliders) {
            if (c->isTrigger || !c->Enabled() || !outsidePlacer(*c)) continue;
            c->SetEnabled(false);
            partsTurnedOff.emplace_back(c);
        }
        std::vector<engine::NavMeshObstacle*> obstacles;
        object->GetComponentsInChildren(obstacles, true);
        for (engine::NavMeshObstacle* o : obstacles) {
            if (!o->Enabled()) continue;
            o->SetEnabled(false);
            obstaclesTurnedOff.emplace_back(o);
        }
        return;
    }
    for (const engine::Ref<Collider>& c : partsTurnedOff) {
        if (Collider* part = c.Get()) part->SetEnabled(true);
    }
    for (const engine::Ref<engine::NavMeshObstacle>& o : obstaclesTurnedOff) {
        if (engine::NavMeshObstacle* obstacle = o.Get()) obstacle->SetEnabled(true);
    }
    partsTurnedOff.clear();
    obstaclesTurnedOff.clear();
}

void ObjectPlacer::ClosePlacer() {
    // The object is forgotten first: the exits its volume sends as it leaves the world are not ours.
    PlaceableObject* script = currentObjectScript.Get();
    const bool wasOpen = open;
    currentObject.Reset();
    open = false;
    // 1. lists, the turn, the placement point's offset
    touchedTransforms.clear();
    touchedCorrectAreas.clear();
    rotateTween.Kill();
    turnButtonsResponding = true;
    // What was added, not the piece's value now: a piece retuned while held leaves no drift behind.
    SetPlacementOffset(Vector3::Zero() - appliedOffset);
    appliedOffset = Vector3::Zero();
    // 2. the placement volume hidden, the materials given back
    if (script) {
        if (GameObject* placerChild = script->placer.Get()) placerChild->SetActive(false);
    }
    for (size_t i = 0; i < renderers.size() && i < originalMaterials.size(); ++i) {
        engine::MeshRenderer* renderer = renderers[i].Get();
        if (!renderer) continue;
        if (originalMaterials[i]) {
            renderer->material = originalMaterials[i];
        } else {
            renderer->material->color = {originalMaterialColor.r, originalMaterialColor.g,
                                         originalMaterialColor.b, 1.0f};
        }
    }
    if (Collider* c = collider.Get()) c->SetEnabled(false);
    currentObjectScript.Reset();
    placerCollider.Reset();
    collider.Reset();
    renderers.clear();
    originalMaterials.clear();
    partsTurnedOff.clear();
    obstaclesTurnedOff.clear();
    objectIsFullyInsideCorrectArea = false;
    constantAngle = false;
    // 3. the bar hidden with both turn buttons back for the next object
    if (engine::Button* b = rightRotateButton.Get()) b->GetGameObject().SetActive(true);
    if (engine::Button* b = leftRotateButton.Get()) b->GetGameObject().SetActive(true);
    ShowAreas(false);
    GetGameObject().SetActive(false);
    // 4. the player walks freely again, the floor markers go, the buttons come back. Only after a
    //    placement: the first close at start must not undo what another mode set up meanwhile.
    if (!wasOpen) return;
    if (SimulationPlayer* hub = PlayerHub(player)) {
        if (hub->State() == SimulationPlayer::States::InObjectPlacement)
            hub->SetState(SimulationPlayer::States::None);
    }
    if (CameraLayerToggle* toggle = FromScene(&SimulationSceneComponents::cameraLayerToggle))
        toggle->DisablePlacingLayers();
    if (ClickableUIList* list =
            FromScene(&SimulationSceneComponents::uiComponents, &UIComponents::clickableUIList))
        list->OpenClickableUIs();
}

void ObjectPlacer::ShowAreas(bool shown) {
    for (const engine::Ref<GameObject>& area : placementAreas) {
        if (GameObject* a = area.Get()) a->SetActive(shown);
    }
}

// ---------------------------------------------------------------- [SECTION] Buttons
void ObjectPlacer::Place() {
    GameObject* object = currentObject.Get();
    if (!object || !ReadyToPlace()) return;
    // The trigger lists are a fixed step behind the pose; the query sees this frame's.
    if (!FitConfirmedByQuery()) {
        ChangeMaterial(false);
        return;
    }
    PlaceableObject* script = currentObjectScript.Get();
    // 1. furniture hears it is placed
    if (FurnitureEffects* effects = object->GetComponent<FurnitureEffects>()) effects->Placed();
    // 2. it stays where it stands
    object->GetTransform().SetParent(nullptr, true);
    // 3. solid again and an obstacle again, but untargetable until the delay has passed: the press
    //    that placed it must not also use it
    const bool hadObstacles = !obstaclesTurnedOff.empty();
    SetPlacedPartsEnabled(true);
    object->SetLayer(0);
    if (script) {
        const SimulationGameComponents* game = SimulationGameComponents::Instance();
        const int layer = game ? game->interactableObjectLayer : kInteractableObjectLayer;
        engine::Ref<GameObject> placed = object;
        script->Schedule("placedTargetable", delaySecondsForPlacedObjectCollider, [placed, layer] {
            if (GameObject* o = placed.Get()) o->SetLayer(layer);
        });
        // 4. the object's own reaction
        script->ObjectGrounded();
    }
    // 5. the walkers go round it from the end of this frame on
    if (hadObstacles) engine::NavigationSystem::Get(GetGameObject().GetWorld()).RequestRebake();
    ClosePlacer();
    if (SoundManager* sound = FromGame(&SimulationGameComponents::soundManager)) {
        if (Sounds* sounds = sound->sounds.Get()) sound->PlayEffect(sounds->furniturePlaced);
    }
    Vibrations::Soft(false);
}

void ObjectPlacer::Return() {
    GameObject* object = currentObject.Get();
    if (!object) return;
    PlaceableObject* script = currentObjectScript.Get();
    SetPlacedPartsEnabled(true);  // before the object's own reaction, which may switch parts again
    if (script) script->StackAgain();
    if (FurnitureEffects* effects = object->GetComponent<FurnitureEffects>()) effects->ExitedPlacing();
    ClosePlacer();
    Vibrations::Soft(false);
}

void ObjectPlacer::RotateRight() {
    Turn(kTurnDegrees);
}

void ObjectPlacer::RotateLeft() {
    Turn(-kTurnDegrees);
}

void ObjectPlacer::Turn(float degrees) {
    GameObject* object = currentObject.Get();
    if (!object || constantAngle || !turnButtonsResponding) return;
    turnButtonsResponding = false;
    engine::Transform& t = object->GetTransform();
    Vector3 end = t.LocalEulerAngles();
    end.y += degrees;
    rotateTween =
        engine::tween::LocalRotate(t, end, kTurnSeconds).OnComplete([this] { turnButtonsResponding = true; });
    Vibrations::Soft(false);
}

// ---------------------------------------------------------------- [SECTION] Overlaps
bool ObjectPlacer::CountsAsObstacle(const Collider& other) const {
    const GameObject* object = currentObject.Get();
    if (!object || other.isTrigger) return false;
    return !other.GetTransform().IsChildOf(object->GetTransform());
}

void ObjectPlacer::TriggerEnterForObject(Collider& other) {
    if (!CountsAsObstacle(other)) return;
    AddOnce(touchedTransforms, &other);
    if (NeededArea() != AreaTypes::Wall) ChangeMaterial(ReadyToPlace());
}

void ObjectPlacer::TriggerExitForObject(Collider& other) {
    if (!IsPlacing()) return;
    RemoveAll(touchedTransforms, &other);
    if (NeededArea() != AreaTypes::Wall) ChangeMaterial(ReadyToPlace());
}

void ObjectPlacer::TriggerEnterForCorrectArea(PlacementArea& area) {
    if (!IsPlacing() || area.areaType != NeededArea()) return;
    AddOnce(touchedCorrectAreas, &area);
    ChangeMaterial(ReadyToPlace());
}

void ObjectPlacer::TriggerExitForCorrectArea(PlacementArea& area) {
    if (!IsPlacing()) return;
    RemoveAll(touchedCorrectAreas, &area);
    if (touchedCorrectAreas.size() != 1) objectIsFullyInsideCorrectArea = false;
    ChangeMaterial(ReadyToPlace());
}

void ObjectPlacer::CheckContainment() {
    const Collider* volume = collider.Get();
    const PlacementArea* area = touchedCorrectAreas.size() == 1 ? touchedCorrectAreas[0].Get() : nullptr;
    const Collider* areaVolume = area ? AreaVolume(*area) : nullptr;
    objectIsFullyInsideCorrectArea = volume && areaVolume && Contains(areaVolume->Bounds(), volume->Bounds());
}

void ObjectPlacer::CheckForSnappingToWall() {
    GameObject* object = currentObject.Get();
    engine::Transform& t = object->GetTransform();
    const auto* wall = touchedCorrectAreas.size() == 1
                           ? dynamic_cast<const WallPlacementArea*>(touchedCorrectAreas[0].Get())
                           : nullptr;
    const engine::Transform* point = t.Parent();
    const GameObject* body = player.Get();
    if (wall && point && body) {
        // Snapped from where the placement point is now, so a snapped piece slides along the wall
        // as the player walks beside it.
        const Vector3 snapped = wall->GetSnappedPosition(point->Position());
        if (Distance(snapped, body->GetTransform().Position()) < kWallSnapDistance) {
            t.SetPosition(snapped);
            t.SetRotation(wall->GetSnappedAngle(t.Rotation()));
            CheckContainment();
            ChangeMaterial(ReadyToPlaceForWallObject());
            return;
        }
    }
    if (point) t.SetLocalPosition(Vector3::Zero());
    objectIsFullyInsideCorrectArea = false;
    ChangeMaterial(false);
}

bool ObjectPlacer::FitConfirmedByQuery() {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(collider.Get());
    if (!box) return true;  // only boxes are asked again; other volumes rely on their events
    const engine::Transform& t = box->GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector3 half{std::fabs(box->size.x * scale.x) * 0.5f, std::fabs(box->size.y * scale.y) * 0.5f,
                       std::fabs(box->size.z * scale.z) * 0.5f};
    engine::Physics::OverlapBox(t.TransformPoint(box->center), half, t.Rotation(), engine::kAllLayers,
                                queryHits);
    const AreaTypes needed = NeededArea();
    const PlacementArea* area = nullptr;
    int areas = 0;
    for (Collider* hit : queryHits) {
        if (hit == box) continue;
        if (const PlacementArea* a = hit->GetGameObject().GetComponent<PlacementArea>()) {
            if (a->areaType == needed) {
                area = a;
                ++areas;
            }
            continue;
        }
        if (CountsAsObstacle(*hit)) return false;
    }
    if (needed == AreaTypes::Any) return true;
    const Collider* areaVolume = area ? AreaVolume(*area) : nullptr;
    return areas == 1 && areaVolume && Contains(areaVolume->Bounds(), box->Bounds());
}

// ---------------------------------------------------------------- [SECTION] Validity and tint
bool ObjectPlacer::ReadyToPlace() const {
    if (!IsPlacing() || !touchedTransforms.empty()) return false;
    if (NeededArea() == AreaTypes::Any) return true;
    return touchedCorrectAreas.size() == 1 && objectIsFullyInsideCorrectArea;
}

bool ObjectPlacer::ReadyToPlaceForWallObject() const {
    return IsPlacing() && touchedTransforms.empty() && touchedCorrectAreas.size() == 1 &&
           objectIsFullyInsideCorrectArea;
}

void ObjectPlacer::ChangeMaterial(bool isGreen) {
    tintIsGreen = isGreen;
    const engine::Color tint = isGreen ? kGreen : kRed;
    for (const engine::Ref<engine::MeshRenderer>& r : renderers) {
        engine::MeshRenderer* renderer = r.Get();
        if (renderer && renderer->material) renderer->material->color = tint;
    }
    if (PlacerCollider* p = placerCollider.Get()) p->ShowFloorColor(isGreen);
}

}  // namespace game
