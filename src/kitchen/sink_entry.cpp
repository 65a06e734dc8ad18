/*
 * Washes dirty plates off the player's tray while a press is held. A press starts one routine that
 * sends a plate into the sink on each step; it ends on release or when the look leaves the sink.
 * Each plate's landing callback returns it to the pool, and a shared count of plates in the air
 * delays the tray check until the last landing.
 */
#include "kitchen/sink_entry.h"

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/kitchen_links.h"
#include "player/simulation_player.h"
#include "player/target_look_control.h"

namespace game {

void SinkEntry::OnStart() {
    if (const SimulationPlayerComponents* player = FromScene(&SceneRegistry::playerComponents))
        tray = player->tray;
    if (auto* pool = FromScene(&SceneRegistry::pools, &Pools::dirtyPlatePool)) dirtyPlatePool = pool;
}

void SinkEntry::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (RotationActive()) return;
    OnClick();
}

void SinkEntry::OnPointerUp(const engine::PointerEventData& /*event*/) {
    StopHolding();
}

void SinkEntry::OnClick() {
    // Stopping first keeps a single routine running, so a repeated press cannot double the washing
    // rate.
    StopHolding();
    holdingCheck = StartRoutine(HoldingClick());
}

bool SinkEntry::IsHolding() const {
    return holdingCheck.IsRunning();
}

engine::Routine SinkEntry::HoldingClick() {
    while (true) {
        // The hold ends as soon as the look leaves the sink.
        if (!PlayerLooksAtSink()) {
            // The routine ends itself here, so it clears its own handle instead of going through
            // StopHolding.
            holdingCheck = {};
            co_return;
        }
        // With no dirty plate left the loop keeps waiting, so one that reaches the tray during the
        // hold is still washed.
        if (engine::GameObject* plate = links::TrayDirtyPlate()) PlateJumps(*plate);
        co_await engine::WaitSeconds(kHoldStepSeconds);
    }
}

void SinkEntry::StopHolding() {
    StopRoutine(holdingCheck);
    holdingCheck = {};
}

void SinkEntry::PlateJumps(engine::GameObject& plate) {
    engine::Transform& t = plate.GetTransform();
    // Leaving the slot before the jump makes the next step find a different plate.
    t.SetParent(nullptr);
    const engine::GameObject* point = plateJumpPoint.Get();
    const engine::Vector3 target = point ? point->GetTransform().Position() : GetTransform().Position();
    engine::Ref<engine::GameObject> washed = &plate;
    // The callback runs a second later, when the plate or the sink may be gone, so it holds Refs
    // and checks both.
    engine::Ref<SinkEntry> self = this;
    ++platesInFlight;
    engine::tween::Jump(t, target, kJumpHeight, kJumps, kJumpSeconds).OnComplete([washed, self] {
        SinkEntry* sink = self.Get();
        if (engine::GameObject* p = washed.Get()) {
            if (DirtyPlatePool* pool = sink ? sink->dirtyPlatePool.Get() : nullptr)
                pool->CloseObjectAndAddList(p);
        }
        // Plates sent at 0, 0.2 and 0.4 s land at 1.0, 1.2 and 1.4 s; the count falls 3, 2, 1, 0
        // and only the last landing checks the tray.
        if (sink && --sink->platesInFlight > 0) return;
        links::CheckTrayEmpty();
    });
}

bool SinkEntry::PlayerLooksAtSink() const {
    const SimulationPlayer* player =
        FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
    const TargetLookControl* ray = player ? player->rayController.Get() : nullptr;
    const InteractableObject* looked = ray ? ray->interactableObjectLooking.Get() : nullptr;
    return dynamic_cast<const SinkEntry*>(looked) != nullptr;
}

}  // namespace game
