// [SECTION] Collaborators   [SECTION] Placing   [SECTION] The dish check and the send
// [SECTION] Clearing
#include "kitchen/kitchen_plate.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "frame/notification_manager.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/final_food.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_manager.h"
#include "kitchen/sauce_area.h"
#include "kitchen/sauce_to_plate.h"
#include "kitchen/take_final_food_plate.h"
#include "menu/food.h"
#include "menu/food_list.h"

namespace game {

// ---------------------------------------------------------------- [SECTION] Collaborators
namespace {
void Warn(const char* text) {
    // Without a notification manager the warning is dropped silently, and the caller carries on as
    // usual.
    if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager)) {
        banner->OpenNotification(text, KitchenPlate::kWarningSeconds,
                                 NotificationManager::WarningColor::Green);
    }
}

FoodList* Catalogue() {
    return FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
}

// The ticket board: its icons fade as ingredients land, reset when the plate is cleared, and its
// tickets are matched when a finished plate lands on the pass.
FoodCanvasScrollView* Board() {
    return FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodCanvasScrollView);
}
}  // namespace

void KitchenPlate::CheckSides() const {
    // Called after the plate's contents or model change, because the side stations' availability
    // has to be worked out again.
    if (OvenManager* oven = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager)) {
        oven->CheckPreparetionSidesFoodInteractable();
    }
}

// ---------------------------------------------------------------- [SECTION] Placing
void KitchenPlate::SetCurrentFood(FinalFood* finalFood) {
    currentFood = finalFood;
}

FinalFood* KitchenPlate::GetCurrentFood() const {
    return currentFood.Get();
}

namespace {
// The model's first slot for `ingredient` that is not shown yet, or null.
FoodIngredientInsideKitchenPlate* FreeSlot(const FinalFood* model, const FoodIngredients* ingredient) {
    if (!model) return nullptr;
    for (const engine::Ref<FoodIngredientInsideKitchenPlate>& ref : model->foodIngredientsInPlate) {
        FoodIngredientInsideKitchenPlate* slot = ref.Get();
        // Shown slots are skipped, so a model with two slots for one ingredient offers the second
        // once the first is active.
        if (slot && slot->IsCorrectIngredient(ingredient) && !slot->IsActive()) return slot;
    }
    return nullptr;
}
}  // namespace

bool KitchenPlate::IngredientCanBeAdded(const FoodIngredients* ingredient) const {
    // Uses the same search as GetIngredientTransform, so true here means that call finds a target,
    // as long as no slot changes in between.
    return FreeSlot(currentFood.Get(), ingredient) != nullptr;
}

engine::Transform* KitchenPlate::GetIngredientTransform(const FoodIngredients* ingredient) const {
    FoodIngredientInsideKitchenPlate* slot = FreeSlot(currentFood.Get(), ingredient);
    return slot ? &slot->GetTransform() : nullptr;
}

void KitchenPlate::NewIngreadientAdded(const FoodIngredients* ingredient) {
    FinalFood* model = currentFood.Get();
    if (!model) return;
    for (const engine::Ref<FoodIngredientInsideKitchenPlate>& ref : model->foodIngredientsInPlate) {
        FoodIngredientInsideKitchenPlate* slot = ref.Get();
        // Every free slot of the ingredient is shown, not just the first. One placement can
        // therefore light several slots, and afterwards IngredientCanBeAdded answers false for
        // that ingredient.
        if (slot && slot->IsCorrectIngredient(ingredient) && !slot->IsActive()) slot->Activate();
    }
    if (FoodCanvasScrollView* board = Board()) board->PlayerAddedNewIngredient(ingredient);
    CheckSides();
    // Recorded once per placement, however many slots were lit; CleanPlateAfterFail relies on this
    // to return the right number of units. The board and the sides have already run by now, so
    // they see the list without this entry.
    currentFoodIngredients.push_back(ingredient);
}

// ---------------------------------------------------------------- [SECTION] The dish check and the send
bool KitchenPlate::CheckIngredientsCorrectForAnyFood(const Food*& food) {
    // Cleared first, so the caller never reads a stale dish after a false answer.
    food = nullptr;
    const FoodList* list = Catalogue();
    const FoodList::Match match = list ? list->Find(currentFoodIngredients) : FoodList::Match{};
    // One banner for each matching dish that cannot be cooked yet, raised even when an available
    // dish is found as well.
    for (int i = 0; i < match.notCookableMatches; ++i) Warn(kNotCookableWarning);
    if (match.food) {
        food = match.food;
        return true;
    }
    // Only when nothing matched at all. With two matches that are not cookable and no available
    // dish, the player gets two "can't make" banners and not this one.
    if (match.notCookableMatches == 0) Warn(kNoFoodWarning);
    return false;
}

void KitchenPlate::JumpPlateToFinalPlates(const Food* foodType) {
    FinalFood* model = currentFood.Get();
    if (!model) return;
    const KitchenComponents* kitchen = FromScene(&SceneRegistry::kitchenComponents);
    Pool* pool = nullptr;
    // The pool follows the model's base dish, not foodType, because the finished plate must have
    // the same model as the one on the kitchen plate. A model whose food is neither base dish gets
    // no pool, and the send is refused.
    if (kitchen && model->food && model->food == steak) pool = kitchen->steakPool.Get();
    if (kitchen && model->food && model->food == spagetti) pool = kitchen->spagettiPool.Get();
    OrderingTablePlateArea* pass = orderingTablePlateArea.Get();
    engine::GameObject* slot = pass ? pass->NextPlatePoint() : nullptr;
    // Checked before a plate is taken, so a refused send leaves no plate out of its pool.
    if (!pool || !slot) return;
    const engine::Transform& here = GetTransform();
    engine::GameObject* plate = pool->SpawnAndGetObject(here.Position(), here.EulerAngles());
    if (!plate) return;

    // The slot's own entry is switched off at launch, before the plate has arrived.
    if (auto* entry = slot->GetComponent<FinalFoodPlateEntry>()) entry->MakeThisUnInteractable();
    // The parent is set before the tweens start, so their zero targets mean the slot's own
    // position and rotation.
    plate->GetTransform().SetParent(&slot->GetTransform(), true);
    pass->IncreasePlateCount();

    // The finished plate shows what the kitchen model shows, child for child, without entrances.
    engine::Transform* copyRoot = plate->GetTransform().GetChild(0);
    const engine::Transform& modelRoot = model->GetTransform();
    if (copyRoot) {
        // Children are paired by index, so both models must list them in the same order; the
        // shorter one sets the limit. With model children shown, hidden, shown, copies 0 and 2 are
        // switched on. Nothing is switched off here, so the pooled plate has to arrive with its
        // slots hidden.
        for (size_t i = 0; i < modelRoot.ChildCount() && i < copyRoot->ChildCount(); ++i) {
            const bool shown = modelRoot.GetChild(i)->GetGameObject().ActiveSelf();
            if (shown) copyRoot->GetChild(i)->GetGameObject().SetActive(true);
        }
    }
    // Has to follow the copy loop, since it hides the very slots that loop reads.
    CleanPlateAfterSucces();

    engine::Transform& t = plate->GetTransform();
    engine::tween::LocalJump(t, engine::Vector3::Zero(), kPassJumpHeight, 1, kPassFlightSeconds);
    engine::Ref<engine::GameObject> plateRef = plate;
    // The jump and the turn last equally long, so the end of the turn serves as the landing of
    // both. The callback reads the plate through a Ref and stops if it is gone by then.
    engine::tween::LocalRotate(t, engine::Vector3::Zero(), kPassFlightSeconds)
        .OnComplete([plateRef, foodType] {
            engine::GameObject* landed = plateRef.Get();
            if (!landed) return;
            // The dish is the plate's only once it has landed.
            engine::Transform* landedModel = landed->GetTransform().GetChild(0);
            if (FinalFood* copy =
                    landedModel ? landedModel->GetGameObject().GetComponent<FinalFood>() : nullptr) {
                copy->food = foodType;
            }
            if (auto* station = landed->GetComponent<TakeFinalFoodPlate>()) station->MakeThisInteractable();
            // The tickets are matched after the dish has been written to the plate, so the board
            // can find it.
            if (FoodCanvasScrollView* board = Board()) board->BellRinged();
        });

    // Dropped only now, because CleanPlateAfterSucces needs the model to reach its slots.
    currentFood.Reset();
    // The pass learns of the plate at launch, kPassFlightSeconds before the landing step writes
    // the dish.
    pass->AddFinalFood(*plate);
    CheckSides();
}

// ---------------------------------------------------------------- [SECTION] Clearing
void KitchenPlate::CleanPlateAfterSucces() {
    // No unit goes back to an area, unlike in CleanPlateAfterFail, because the food has left with
    // the finished plate. The model stays in currentFood; the caller drops it.
    FinalFood* model = currentFood.Get();
    if (!model) return;
    for (const engine::Ref<FoodIngredientInsideKitchenPlate>& ref : model->foodIngredientsInPlate) {
        if (FoodIngredientInsideKitchenPlate* slot = ref.Get()) slot->Deactivate();
    }
    currentFoodIngredients.clear();
}

namespace {
// Takes one `ingredient` out of the placements; false when none is left.
bool TakeOne(std::vector<const FoodIngredients*>& placed, const FoodIngredients* ingredient) {
    // Removes only the first equal entry, so duplicates stay for later calls and the order of the
    // rest is kept.
    auto it = std::find(placed.begin(), placed.end(), ingredient);
    if (it == placed.end()) return false;
    placed.erase(it);
    return true;
}
}  // namespace

void KitchenPlate::CleanPlateAfterFail() {
    FinalFood* model = currentFood.Get();
    if (!model) return;
    for (const engine::Ref<FoodIngredientInsideKitchenPlate>& ref : model->foodIngredientsInPlate) {
        FoodIngredientInsideKitchenPlate* slot = ref.Get();
        // Tested before Deactivate clears the flag; hidden slots have nothing to return.
        if (!slot || !slot->IsActive()) continue;
        slot->Deactivate();
        const FoodIngredients* ingredient = slot->IngredientData();
        for (const engine::Ref<SauceToPlate>& station : sauces) {
            SauceToPlate* topping = station.Get();
            if (!topping || topping->IngredientData() != ingredient) continue;
            // The placement record, not the slot, decides whether a unit goes back. If one
            // placement of a topping lit two slots, the first slot takes the entry and returns one
            // unit; the second finds no entry and returns nothing.
            if (TakeOne(currentFoodIngredients, ingredient)) {
                if (SauceArea* area = topping->SauceArea()) area->AddSauce(1);
            }
        }
        for (const engine::Ref<CookedFoodToPlate>& station : cookedFoods) {
            CookedFoodToPlate* base = station.Get();
            if (!base || base->IngredientData() != ingredient) continue;
            // Shares the record with the toppings above, so an entry already returned there is not
            // returned again here.
            if (TakeOne(currentFoodIngredients, ingredient)) {
                if (CookedFoodArea* area = base->CookedFoodArea()) area->AddCookedFood();
            }
        }
    }
    // Drops entries that no shown slot or station claimed, so they cannot count towards the next
    // dish.
    currentFoodIngredients.clear();
}

void KitchenPlate::ClearPlate() {
    // Runs while the model is still set, since the units are returned by walking its slots.
    CleanPlateAfterFail();
    currentFood.Reset();
    CheckSides();
    // Needed when there was no model: CleanPlateAfterFail then leaves early without emptying the
    // list.
    currentFoodIngredients.clear();
    if (FoodCanvasScrollView* board = Board()) board->ResetOrders();
}

std::string KitchenPlate::GetActiveIngredientsOfFood() const {
    const FinalFood* model = currentFood.Get();
    if (!model) return {};
    std::string text;
    for (size_t i = 0; i < model->foodIngredientsInPlate.size(); ++i) {
        const FoodIngredientInsideKitchenPlate* slot = model->foodIngredientsInPlate[i].Get();
        // The index is the position in the model's list, and hidden or missing slots still use
        // theirs up. With only slots 1 and 4 shown the text is "1_4_".
        if (slot && slot->IsActive()) text += std::to_string(i) + "_";
    }
    return text;
}

}  // namespace game
