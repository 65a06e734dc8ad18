// [SECTION] The hold   [SECTION] Taking back
#include "furnishing/take_inventory_furnitures.h"

#include <algorithm>
#include <vector>

#include "customers/furniture_effects.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "economy/energy_manager.h"
#include "economy/star_manager.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "frame/interactable_layer.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/placeable_object.h"
#include "furnishing/taking_furniture_to_inventory_ui.h"

namespace game {

namespace {

// Looked up afresh at each call; every caller here tests for null, so without a ring a hold never
// begins.
TakingFurnitureToInventoryUI* Ring() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::takingFurnitureToInventoryUI);
}

// Without a banner the message is lost, but the refusal behind it still stands.
void Notice(const char* text, float seconds) {
    if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
        banner->OpenNotification(text, seconds, NotificationManager::WarningColor::Green);
}

// A listed customer that no longer exists does not count, so a stale entry cannot keep the piece
// from being taken.
bool InUse(const FurnitureEffects& effects) {
    return std::any_of(effects.charactersUsingFurniture.begin(), effects.charactersUsingFurniture.end(),
                       [](const engine::Ref<CustomerAI>& c) { return c.IsLive(); });
}

// The piece stops being part of the restaurant at once, though its object still flies: no look ray,
// customer or placement test meets it, and the walkable floor under it opens again.
void LeaveTheRestaurant(engine::GameObject& piece) {
    piece.SetLayerRecursively(kUntargetableLayer);
    std::vector<engine::Collider*> colliders;
    piece.GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    std::vector<engine::NavMeshObstacle*> obstacles;
    piece.GetComponentsInChildren(obstacles, true);
    for (engine::NavMeshObstacle* o : obstacles) o->SetEnabled(false);
    if (Table* table = piece.GetComponentInChildren<Table>(true)) {
        // Dead references are swept out together with this table; the order of the remaining
        // tables is kept.
        if (RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager)) {
            auto& tables = manager->tables;
            tables.erase(
                std::remove_if(tables.begin(), tables.end(),
                               [table](const engine::Ref<Table>& t) { return !t || t.Get() == table; }),
                tables.end());
        }
    }
    // Only a piece that had obstacles can have blocked the walkable floor, so others skip the
    // rebake. The request comes after the obstacles are switched off, so that the new floor is
    // built without them.
    if (!obstacles.empty()) {
        if (engine::NavigationSystem* nav = engine::NavigationSystem::Find(engine::World::Current()))
            nav->RequestRebake();
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The hold
bool TakeInventoryFurnitures::ConditionForFrame() {
    return data != nullptr;
}

void TakeInventoryFurnitures::Interact() {
    InteractableObject::Interact();
    StartHold();
}

void TakeInventoryFurnitures::ButtonReleased() {
    StopHold();
}

void TakeInventoryFurnitures::OnPointerDown(const engine::PointerEventData& /*event*/) {
    StartHold();
}

void TakeInventoryFurnitures::OnPointerUp(const engine::PointerEventData& /*event*/) {
    StopHold();
}

void TakeInventoryFurnitures::StartHold() {
    // The interact button and the pointer both start here, so the conditions for a hold are tested
    // in one place.
    if (!data || !IsFramed() || RotationActive()) return;
    TakingFurnitureToInventoryUI* ring = Ring();
    if (!ring) return;
    // The ring keeps the clock from here on and calls TakeInventory() once kHoldSeconds have run.
    ring->OpenUI(kHoldSeconds, *this, data->plusStarWhenPlaced);
}

void TakeInventoryFurnitures::StopHold() {
    TakingFurnitureToInventoryUI* ring = Ring();
    // The ring is shared, so a release here must not close a hold that another piece has begun.
    // After a full hold the ring has already let go of this piece, and the release that follows
    // does nothing.
    if (ring && ring->Holder() == this) ring->CloseUI();
}

void TakeInventoryFurnitures::OnUpdate() {
    // Looking away while the ring fills lets the piece be.
    TakingFurnitureToInventoryUI* ring = Ring();
    if (ring && ring->Holder() == this && !IsFramed()) ring->CloseUI();
}

// ---------------------------------------------------------------- [SECTION] Taking back
void TakeInventoryFurnitures::TakeInventory() {
    if (!data) return;
    const EnergyManager* energy = FromGame(&GameRegistry::energyManager);
    // This equals "at least kEnergyCost" only while that cost is 1: with energy 1 the take-back
    // goes ahead, with 0 it is refused. A higher cost needs a different test.
    if (!energy || energy->energy <= 0) {
        Notice("Not enough energy.", kRefusalSeconds);
        return;
    }
    const InventoryManager* inventory = FromScene(&SceneRegistry::inventoryManager);
    // A missing inventory is refused with the same words as a full one.
    if (!inventory || !inventory->EnoughSlotForData(*data)) {
        Notice("Not enough slot.", kRefusalSeconds);
        return;
    }
    FurnitureDestroyingEffects();
}

// Energy and slots are not tested again here; TakeInventory() does that first. What can still
// refuse comes before CloseFrame(), because the steps after it are not undone.
void TakeInventoryFurnitures::FurnitureDestroyingEffects() {
    if (!data) return;
    InventoryManager* inventory = FromScene(&SceneRegistry::inventoryManager);
    if (!inventory) return;
    // The piece is the placed template's root, where its placement part sits; else the object with
    // the furniture hooks, else this one.
    FurnitureEffects* effects = GetComponentInParent<FurnitureEffects>();
    engine::GameObject* piece = placeable ? &placeable->GetGameObject()
                                : effects ? &effects->GetGameObject()
                                          : &GetGameObject();
    // The search upwards misses hooks on another branch of the piece, so look down from the chosen
    // root as well. Without them the in-use test and Destroyed() would both be skipped.
    if (!effects) effects = piece->GetComponentInChildren<FurnitureEffects>(true);
    if (effects && InUse(*effects)) {
        Notice("A customer using this.", kInUseSeconds);
        return;
    }
    CloseFrame();
    LeaveTheRestaurant(*piece);
    if (effects) {
        // The hooks take the piece out of the file and the lists; its object is the fly-in's.
        effects->objectKeptForFlyIn = true;
        // The flag must be set before this call, since the object is still needed for the
        // hand-over to the inventory below.
        effects->Destroyed();
    }
    // Copied before the hand-over, because this component belongs to the piece: after
    // AddingItemWithUI() nothing here reads a member of it any more.
    const int experience = data->plusStarWhenPlaced;
    inventory->AddingItemWithUI(piece, *data);
    // Each manager is optional by now: if one is missing, its part is skipped and the piece still
    // goes. A piece that gave 5 experience passes 5 here and -1 to the energy.
    if (StarManager* stars = FromGame(&GameRegistry::starManager)) stars->DecreaseExp(experience);
    if (EnergyManager* energy = FromGame(&GameRegistry::energyManager)) energy->ChangeEnergy(-kEnergyCost);
}

}  // namespace game
