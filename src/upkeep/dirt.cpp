// [SECTION] Creation and opacity   [SECTION] Presses   [SECTION] Hold check   [SECTION] Cleaned
#include "upkeep/dirt.h"

#include "economy/money_values.h"
#include "economy/simulation_money_manager.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"
#include "player/simulation_player.h"
#include "player/target_look_control.h"
#include "services/vibrations.h"
#include "upkeep/cleaning_brush.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"

namespace game {

namespace {

DirtCleaningCanvas* FillBar() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::dirtCleaningCanvas);
}

CleaningBrush* Brush() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::cleaningBrush);
}

DirtSpawner* Spawner() {
    return FromScene(&SceneRegistry::dirtSpawner);
}

void Pay(float amount, engine::Vector3 position, bool showGain) {
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager)) {
        money->IncreaseMoneyAndWrite(amount, position, showGain, true);
    }
}

// MoneyValues.moneyToEarn_Dirt (dollars), nothing in a scene without the values.
float PlayerCleaningPay() {
    const MoneyValues* values = FromScene(&SceneRegistry::moneyValues);
    return values ? values->moneyToEarn_Dirt : 0.0f;
}

void RecordAlphas(const std::vector<engine::Ref<engine::MeshRenderer>>& parts, std::vector<float>& alphas) {
    alphas.clear();
    alphas.reserve(parts.size());
    for (const auto& part : parts) {
        engine::MeshRenderer* renderer = part.Get();
        alphas.push_back(renderer && renderer->material ? renderer->MakeMaterialUnique().color.a : 1.0f);
    }
}

void ApplyAlpha(const std::vector<engine::Ref<engine::MeshRenderer>>& parts, const std::vector<float>& alphas,
                float alpha) {
    for (size_t i = 0; i < parts.size() && i < alphas.size(); ++i) {
        engine::MeshRenderer* renderer = parts[i].Get();
        if (renderer && renderer->material) renderer->material->color.a = alpha * alphas[i];
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Creation and opacity
void Dirt::OnCreate() {
    InteractableObject::OnCreate();
    RecordAlphas(spriteRenderers, alphaOfSpriteRenderers);
    RecordAlphas(meshRenderers, alphaOfMeshRenderers);
}

void Dirt::UpdateAlpha(float alpha) {
    alpha = engine::math::Clamp01(alpha);
    ApplyAlpha(spriteRenderers, alphaOfSpriteRenderers, alpha);
    ApplyAlpha(meshRenderers, alphaOfMeshRenderers, alpha);
}

// ---------------------------------------------------------------- [SECTION] Presses
bool Dirt::CanStartPress() const {
    if (cleaningProgress >= kCleaned || !IsFramed()) return false;
    if (RotationActive()) return false;
    // One brush: a second finger on another stain waits until the first stain's fill is over.
    const DirtCleaningCanvas* bar = FillBar();
    const Dirt* filling = bar ? bar->FillingDirt() : nullptr;
    if (filling && filling != this) return false;
    // A press still tracked is held right now; one that lost its stain can only end by a release
    // that went elsewhere, so a new press is a fresh start.
    return !(isCleaning && IsTracking());
}

void Dirt::StartPress() {
    if (!CanStartPress()) return;
    if (DirtCleaningCanvas* bar = FillBar()) bar->OpenUI(kCleaningSeconds, this);
    if (CleaningBrush* brush = Brush()) brush->Clean(GetTransform().Position());
    StopTracking();
    holdCheck = StartRoutine(HoldCheck());
    isCleaning = true;
}

void Dirt::EndPress() {
    // A release without a press of this stain must not close another stain's fill bar.
    if (!isCleaning) return;
    CloseFillAndBrush();
    StopTracking();
    isCleaning = false;
}

void Dirt::Interact() {
    InteractableObject::Interact();
    StartPress();
}

void Dirt::ButtonReleased() {
    EndPress();
}

void Dirt::OnPointerDown(const engine::PointerEventData& /*event*/) {
    StartPress();
}

void Dirt::OnPointerUp(const engine::PointerEventData& /*event*/) {
    EndPress();
}

void Dirt::StopTracking() {
    if (holdCheck.IsRunning()) StopRoutine(holdCheck);
    holdCheck = {};
}

void Dirt::CloseFillAndBrush() {
    DirtCleaningCanvas* bar = FillBar();
    const bool filling = bar && bar->IsFilling(*this);
    if (filling) bar->CloseUI();
    if (filling || isCleaning) {
        if (CleaningBrush* brush = Brush()) brush->Close();
    }
}

// ---------------------------------------------------------------- [SECTION] Hold check
bool Dirt::PlayerLooksAtAStain() {
    SimulationPlayer* script =
        FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
    TargetLookControl* look = script ? script->rayController.Get() : nullptr;
    if (!look) return false;
    return dynamic_cast<Dirt*>(look->interactableObjectLooking.Get()) != nullptr;
}

engine::Routine Dirt::HoldCheck() {
    while (true) {
        co_await engine::WaitSeconds(kHoldCheckSeconds);
        const bool keepTracking = cleaningProgress < kCleaned && PlayerLooksAtAStain();
        if (!keepTracking || !isCleaning) {
            // `isCleaning` stays as it is: only a release ends the press.
            CloseFillAndBrush();
            co_return;
        }
    }
}

// ---------------------------------------------------------------- [SECTION] Cleaned
void Dirt::Cleaned() {
    cleaningProgress = kCleaned;
    Pay(PlayerCleaningPay(), GetTransform().Position(), true);
    CloseFillAndBrush();
    LeaveFloor();
    Vibrations::Light(false);
}

void Dirt::CleanedByWorker() {
    Pay(kWorkerCleaningPay, GetTransform().Position(), false);
    // The player may have been scrubbing the same stain: that fill ends here too.
    CloseFillAndBrush();
    LeaveFloor();
}

void Dirt::LeaveFloor() {
    StopTracking();
    isCleaning = false;
    if (DirtSpawner* spawner = Spawner()) spawner->DirtCleanedFromScene(&GetGameObject());
    RemoveOrReset();
}

void Dirt::RemoveOrReset() {
    if (destroyWhenCleaned) {
        engine::Destroy(&GetGameObject());
    } else {
        ResetDirt();
    }
}

void Dirt::ResetDirt() {
    CloseFillAndBrush();
    GetGameObject().SetActive(false);
    cleaningProgress = 0.0f;
    isCleaning = false;
    StopTracking();
    UpdateAlpha(1.0f);
    GetGameObject().SetLayer(InteractableLayer());
}

}  // namespace game
