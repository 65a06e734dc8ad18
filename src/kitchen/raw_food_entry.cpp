/*
 * Moves items out of a RawFoodBox and into the area. The player's AddRawFood and the worker's
 * FoodJumpsFromWorker both check for room and then meet in Fly, which reserves a place in
 * incoming, animates a pooled copy and adds the item to the count on landing. HoldingClick repeats
 * AddRawFood on a timer for as long as the station's holdingCheck stays valid.
 */
#include "kitchen/raw_food_entry.h"

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/raw_food_area.h"
#include "player/simulation_player.h"
#include "player/target_look_control.h"

namespace game {

namespace {
float StackSeconds() {
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->settingStackTimeInSeconds : 0.0f;
}

bool PlayerLooksAtADepositPoint() {
    SimulationPlayer* script =
        FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
    TargetLookControl* look = script ? script->rayController.Get() : nullptr;
    if (!look) return false;
    // Any KitchenRawFoodEntry passes, not just the one where the hold began; looking at nothing
    // gives false.
    return dynamic_cast<KitchenRawFoodEntry*>(look->interactableObjectLooking.Get()) != nullptr;
}
}  // namespace

void RawFoodEntry::AddRawFood(RawFoodBox& box) {
    const RawFoodArea* area = rawFoodArea.Get();
    // FoodJumps checks none of this itself, so these tests must come first. Flying items use up
    // room: with a limit of 10, 8 shown and 2 in the air, the box keeps its item.
    if (!area || box.IsBoxEmpty() || !area->NewFoodAddable()) return;
    FoodJumps(box);
}

void RawFoodEntry::FoodJumps(RawFoodBox& box) {
    engine::GameObject* hand =
        FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playersHandItem);
    const engine::Transform* from = hand ? &hand->GetTransform() : &GetTransform();
    // The pose is copied before the box calls below, because FindItem changes what the hand shows.
    const engine::Vector3 position = from->Position();
    const engine::Quaternion rotation = from->Rotation();
    // The order matters: the top item is hidden while it is still on top, LastItemSend then takes
    // it out, and only after that can FindItem show the new top.
    box.CloseLastItem();
    Fly(position, rotation);
    box.LastItemSend();
    box.FindItem();
}

void RawFoodEntry::FoodJumpsFromWorker(RawFoodBox& box, engine::Transform& itemPoint) {
    const RawFoodArea* area = rawFoodArea.Get();
    if (!area || box.IsBoxEmpty() || !area->NewFoodAddable()) return;
    Fly(itemPoint.Position(), itemPoint.Rotation());
    box.LastItemSend();
}

void RawFoodEntry::Fly(engine::Vector3 from, engine::Quaternion rotation) {
    RawFoodArea* area = rawFoodArea.Get();
    Pool* pool = area ? area->rawFoodPool.Get() : nullptr;
    // This has to be read before incoming is raised, since NextFoodPoint adds incoming to the
    // count: with 4 shown and 1 flying it gives slot 5, but afterwards it would give slot 6.
    engine::GameObject* target = area ? area->NextFoodPoint() : nullptr;
    if (!area || !target) return;
    // The item counts against the area from the moment it leaves the box, so that items still in
    // the air never fill it past its slots.
    ++area->incoming;
    engine::Ref<RawFoodArea> areaRef = area;
    if (!pool) {
        // With no flight there is no landing to release the reservation, so it is undone here and
        // the item counts as shown at once.
        --area->incoming;
        area->AddRawFood();
        return;
    }
    engine::GameObject* copy = pool->SpawnAndGetObject(from, rotation.EulerAngles());
    if (!copy) {
        --area->incoming;
        area->AddRawFood();
        return;
    }
    const float seconds = StackSeconds();
    engine::Transform& t = copy->GetTransform();
    const engine::Transform& slot = target->GetTransform();
    engine::tween::Jump(t, slot.Position(), kJumpHeight, 1, seconds);
    engine::Ref<engine::GameObject> copyRef = copy;
    engine::Ref<Pool> poolRef = pool;
    engine::tween::Rotate(t, slot.EulerAngles(), seconds).OnComplete([areaRef, copyRef, poolRef] {
        if (RawFoodArea* landed = areaRef.Get()) {
            if (landed->incoming > 0) --landed->incoming;
            // The item appears in the first hidden slot at landing time, which may not be the one
            // it aimed at. If it left for slot 4 and one item was used meanwhile, it shows in slot
            // 3, and the stack has no gap.
            landed->AddRawFood();
        }
        if (Pool* home = poolRef.Get()) home->CloseObjectAndAddList(copyRef.Get());
    });
}

engine::Routine RawFoodEntry::HoldingClick(KitchenRawFoodEntry& station) {
    engine::Ref<KitchenRawFoodEntry> stationRef = &station;
    engine::Ref<RawFoodEntry> self = this;
    while (true) {
        co_await engine::WaitSeconds(kHoldStepSeconds);
        KitchenRawFoodEntry* holder = stationRef.Get();
        // Either object may have gone during the wait, so both references are tested before any
        // member is touched.
        if (!holder || !self) co_return;
        // Looking away clears the station's check, and the next line ends the hold for that as
        // well as for a check cleared elsewhere.
        if (!PlayerLooksAtADepositPoint()) holder->holdingCheck = {};
        if (!holder->holdingCheck.IsValid()) co_return;
        // An empty hand skips this step without ending the hold.
        if (RawFoodBox* box = KitchenRawFoodEntry::BoxInHand()) AddRawFood(*box);
    }
}

}  // namespace game
