/*
 * Carries a pan's food through its states and keeps the knob, progress bar, animation and pooled
 * copies in step with them. Fill claims the pan while the item may still be flying,
 * ActivateCooking records the landed item with its pool, and StartCooking launches the Cook
 * coroutine, which ends by polling TrySendCookedFood. PanRoster turns a name published by
 * FoodRecipePack::panBroughtIntoUse into Activate calls.
 */
#include "kitchen/pan.h"

#include "engine/anim/animator.h"
#include "engine/core/tween.h"
#include "engine/ui/graphics.h"
#include "frame/pool.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/stove_button.h"
#include "menu/food_recipe_pack.h"

namespace game {

namespace {
constexpr int kCookTrigger = engine::Animator::StringToHash("Cook");
constexpr int kEndTrigger = engine::Animator::StringToHash("End");
}  // namespace

StoveButton* Pan::StoveButton() const {
    return stoveButton.Get();
}

void Pan::Activate() {
    GetGameObject().SetActive(true);
    // This test must follow SetActive, since visibility in the hierarchy also depends on the pan's
    // own flag. Under a hidden parent panState keeps its old value, and Bought repeats the test
    // later.
    if (GetGameObject().ActiveInHierarchy()) panState = PanStates::Active;
}

void Pan::Bought() {
    if (GetGameObject().ActiveInHierarchy()) panState = PanStates::Active;
}

void Pan::Fill() {
    // Only the state changes; rawFood stays unset until ActivateCooking, so a Filled pan may not
    // hold its item yet.
    foodState = FoodStates::Filled;
}

void Pan::ActivateCooking(engine::GameObject& food, Pool& foodPool) {
    if (game::StoveButton* knob = stoveButton.Get()) knob->OpenFrame();
    rawFood = &food;
    rawFoodPool = &foodPool;
}

void Pan::StartCooking() {
    // Only a pan holding raw food cooks: a second press while it cooks starts nothing.
    if (foodState != FoodStates::Filled) return;
    StartRoutine(Cook());
}

void Pan::LoadPanHaveFood(Pool& foodPool) {
    foodState = FoodStates::Filled;
    const engine::Transform& point = foodCooking ? foodCooking->GetTransform() : GetTransform();
    if (engine::GameObject* item = foodPool.SpawnAndGetObject(point.Position(), point.EulerAngles())) {
        ActivateCooking(*item, foodPool);
    }
}

engine::Routine Pan::Cook() {
    // Cooking: the animation shows the food from here on, so the raw item goes back.
    foodState = FoodStates::Cooking;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kCookTrigger);
    // A pan can be Filled without a pooled copy, and then there is nothing to give back.
    if (Pool* pool = rawFoodPool.Get()) {
        if (engine::GameObject* item = rawFood.Get()) pool->CloseObjectAndAddList(item);
    }
    // rawFoodPool keeps its last value, so clearing rawFood is what stops a later round without a
    // copy from returning the same item twice.
    rawFood.Reset();
    if (engine::GameObject* shown = cookingFood.Get()) shown->SetActive(true);
    // The bar and the wait below share this one duration, so the fill reaches 1 as the cooking
    // time ends.
    const float seconds = cookAnimation.length;
    if (engine::GameObject* b = bar.Get()) b->SetActive(true);
    if (engine::Image* fill = fillingImage.Get()) {
        fill->fillAmount = 0.0f;
        engine::Ref<engine::Image> fillRef = fill;
        engine::tween::Float(fill, 0.0f, 1.0f, seconds, [fillRef](float v) {
            if (engine::Image* f = fillRef.Get()) f->fillAmount = v;
        }).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitSeconds(seconds);

    // Cooked: the item waits in the pan until its area has room, looking again every second.
    foodState = FoodStates::WaitingForCookedFoodArea;
    if (game::StoveButton* knob = stoveButton.Get()) knob->LightToRed();
    const engine::Transform& point = foodCooking ? foodCooking->GetTransform() : GetTransform();
    Pool* pool = cookedFoodPool.Get();
    // Without a pool the item is null, and TrySendCookedFood then adds the food to the area
    // without a flight.
    engine::Ref<engine::GameObject> item = pool ? pool->SpawnAndGetObject(point.Position()) : nullptr;
    if (engine::GameObject* shown = cookingFood.Get()) shown->SetActive(false);  // the cooked item takes over
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kEndTrigger);
    while (!TrySendCookedFood(item.Get())) co_await engine::WaitSeconds(kRetrySeconds);
}

bool Pan::TrySendCookedFood(engine::GameObject* item) {
    CookedFoodArea* area = cookedFoodArea.Get();
    // A missing area counts as a full one: the caller keeps retrying and the pan stays in
    // WaitingForCookedFoodArea.
    if (!area || !area->NewFoodAddable()) return false;
    engine::GameObject* slot = area->NextFoodPoint();
    if (item && slot) {
        // Counted against the area from take-off, so a second pan finishing meanwhile waits.
        ++area->incoming;
        engine::Transform& t = item->GetTransform();
        engine::tween::Jump(t, slot->GetTransform().Position(), kCookedJumpHeight, 1, kCookedFlightSeconds);
        engine::Ref<CookedFoodArea> areaRef = area;
        engine::Ref<engine::GameObject> itemRef = item;
        engine::Ref<Pool> poolRef = cookedFoodPool;
        // The jump and the turn last equally long, so the end of the turn serves as the moment of
        // landing.
        engine::tween::Rotate(t, slot->GetTransform().EulerAngles(), kCookedFlightSeconds)
            .OnComplete([areaRef, itemRef, poolRef] {
                if (CookedFoodArea* landed = areaRef.Get()) {
                    if (landed->incoming > 0) --landed->incoming;
                    landed->AddCookedFood();
                }
                // The copy goes back to its pool even if the area has gone in the meantime.
                if (Pool* home = poolRef.Get()) home->CloseObjectAndAddList(itemRef.Get());
            });
    } else {
        // No flying copy to show (a scene without the pool): the item arrives at once.
        area->AddCookedFood();
        if (item) {
            if (Pool* home = cookedFoodPool.Get()) home->CloseObjectAndAddList(item);
        }
    }
    // Both branches end here at once, without waiting for the landing, so the pan can take a new
    // raw item during the flight.
    if (engine::GameObject* b = bar.Get()) b->SetActive(false);
    foodState = FoodStates::Empty;
    return true;
}

void PanRoster::OnCreate() {
    // The handler captures this, so the subscription is kept in a member that lives as long as the
    // roster.
    brought =
        FoodRecipePack::panBroughtIntoUse.Subscribe([this](std::string_view name) { ActivatePan(name); });
}

void PanRoster::ActivatePan(std::string_view name) {
    for (const Entry& entry : pans) {
        // The loop does not stop at a match, so entries sharing a name are all activated.
        if (entry.name != name) continue;
        if (Pan* pan = entry.pan.Get()) pan->Activate();
    }
}

}  // namespace game
