// The board's tickets: adding and closing them, the matching pass and the faded icons. The strip's
// layout is in food_canvas_scroll_view_layout.cpp.
#include "kitchen/food_canvas_scroll_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_tweens.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/ordered_food_save_load.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_manager.h"
#include "kitchen/tray.h"
#include "menu/food.h"
#include "menu/food_list.h"
#include "menu/food_recipe.h"

namespace game {

namespace {

OvenManager* Oven() {
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager);
}

// The holder the board took after creation, or the registry's while it has not yet.
FoodComponents* HolderOf(const FoodCanvasScrollView& board) {
    if (FoodComponents* held = board.foodComponents.Get()) return held;
    return FromScene(&SceneRegistry::foodComponents);
}

// The pass named by the holder wins; the scene's kitchen components are asked only when there is
// no holder or it names none.
OrderingTablePlateArea* Pass(const FoodCanvasScrollView& board) {
    const FoodComponents* foods = HolderOf(board);
    if (OrderingTablePlateArea* pass = foods ? foods->orderingTablePlateArea.Get() : nullptr) return pass;
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea);
}

void CheckKitchenSides() {
    if (OvenManager* oven = Oven()) oven->CheckPreparetionSidesFoodInteractable();
}

// Stops a running fade and sets the alpha it was heading for, so that "is this icon faded" reads
// the icon's intended state rather than a value half way through a 0.1 s fade.
void SettleFade(engine::Image& icon) {
    engine::tween::KillAll(icon, true);
}

// Kills without completing, unlike SettleFade, so an icon caught at alpha 0.8 carries on from
// there to its new target instead of jumping to the old one first.
void FadeTo(engine::Image& icon, float alpha, float seconds) {
    engine::tween::KillAll(icon);
    engine::ui::Fade(icon, alpha, seconds);
}

}  // namespace

// ---------------------------------------------------------------- Ticket operations
void FoodCanvasScrollView::AddNewFoodRecipe(Food* food, bool save) {
    FoodComponents* foods = HolderOf(*this);
    Pool* pool = foods ? static_cast<Pool*>(foods->foodRecipePool.Get()) : nullptr;
    engine::GameObject* parent = content.Get();
    if (!food || !pool || !parent) {
        engine::Log::Error(!food ? "A ticket was asked for no dish"
                                 : "The ticket board has no card pool or no content");
        return;
    }
    // foods cannot be null here, because without it pool would be null and the method would have
    // returned above.
    OrderedFoodSaveLoad* saver = save ? foods->orderedFoodSaveLoad.Get() : nullptr;
    const FoodList* list = foods->foodList.Get();
    // Only a ticket that is to be saved needs a valid index. While restoring, saver is null and an
    // index of -1 stops nothing.
    const int index = list ? list->IndexOf(food) : -1;
    if (saver && index < 0) {
        // Entry i of the file must stay ticket i: a dish the file cannot name gets no ticket.
        engine::Log::Error("No ticket for \"" + food->name + "\": it is not a dish of the menu");
        return;
    }
    engine::GameObject* card = pool->SpawnAndGetObject(parent->GetTransform().Position());
    FoodRecipe* recipe = card ? card->GetComponent<FoodRecipe>() : nullptr;
    if (!recipe) {
        engine::Log::Error("The ticket card template has no FoodRecipe");
        // The card was already taken from the pool, so it is handed back before giving up.
        if (card) pool->CloseObjectAndAddList(card);
        return;
    }
    card->GetTransform().SetParent(&parent->GetTransform(), false);
    // New cards go last so that the child index equals the place push_back gives the ticket: with
    // two tickets on the board, the new one is child 2 and foodOrders[2].
    card->GetTransform().SetAsLastSibling();
    recipe->Initialize(food);
    // The layout counts the children of content, so the card must be parented first. On an
    // expanded strip a second card gives n = 2, which puts the viewport offset at -210 and the
    // button at -10.
    FitScrollViewToCurrentState(true);
    foodOrders.push_back({recipe, food});
    if (saver) saver->Save(index);
    CheckKitchenSides();
    // Runs after push_back so that the new ticket takes part: if an unclaimed plate of its dish
    // already stands on the pass, it becomes ready at once.
    CheckAllRecipesAndFinalFoodsOnScene(true);
}

void FoodCanvasScrollView::RemoveReadyFood(const Food* food) {
    for (size_t i = 0; i < foodOrders.size(); ++i) {
        FoodRecipe* recipe = foodOrders[i].recipe.Get();
        // Tickets of the same dish that are not ready are passed over. With soup (not ready),
        // steak (ready) and soup (ready), closing soup removes entry 2 and leaves entry 0 waiting.
        if (foodOrders[i].food != food || !recipe || !recipe->IsReady()) continue;
        FoodComponents* foods = HolderOf(*this);
        if (OrderedFoodSaveLoad* saver = foods ? foods->orderedFoodSaveLoad.Get() : nullptr)
            saver->RemoveFoodInIndex(static_cast<int>(i));
        // The card leaves at once, so its icons go back opaque now rather than over 0.1 s: a
        // fade still running on an icon would reach into the next card that reuses it.
        for (const engine::Ref<engine::Image>& icon : recipe->GetAllIngredientsImage()) {
            if (engine::Image* image = icon.Get()) {
                engine::tween::KillAll(*image);
                image->color.a = kOpaqueAlpha;
            }
        }
        recipe->Closed();
        if (Pool* pool = foods ? static_cast<Pool*>(foods->foodRecipePool.Get()) : nullptr)
            pool->CloseObjectAndAddList(&recipe->GetGameObject());
        // Erased last, since i must still name this ticket when its saved entry is removed. The
        // return below ends the loop, so the shifted indices are never walked.
        foodOrders.erase(foodOrders.begin() + static_cast<std::ptrdiff_t>(i));
        FitScrollViewToCurrentState(true);
        return;
    }
}

void FoodCanvasScrollView::CheckAllRecipesAndFinalFoodsOnScene(bool foodOrderAddedNew) {
    // Without a pass the list of plates is empty, so no ticket is matched and each card has its
    // icons reset.
    const OrderingTablePlateArea* pass = Pass(*this);
    static const std::vector<engine::Ref<engine::GameObject>> kNoPlates;
    const auto& plates = pass ? pass->allFinalFoodsOnScene : kNoPlates;
    // Each plate serves at most one ticket; older tickets take plates first, and the oldest plate
    // of a dish is taken first.
    takenPlates.assign(plates.size(), false);
    for (size_t i = 0; i < foodOrders.size(); ++i) {
        FoodRecipe* recipe = foodOrders[i].recipe.Get();
        if (!recipe) continue;
        bool matched = false;
        // With tickets soup, steak, soup and plates steak, soup: ticket 0 claims plate 1, ticket 1
        // claims plate 0, and ticket 2 finds both taken, so its icons are reset.
        for (size_t j = 0; j < plates.size() && !matched; ++j) {
            const engine::GameObject* plate = plates[j].Get();
            if (takenPlates[j] || !plate || Tray::DishOf(*plate) != foodOrders[i].food) continue;
            engine::Log::Info("Recipe " + std::to_string(i) + " and food " + std::to_string(j) + " matched.");
            recipe->FoodIsReady();
            takenPlates[j] = true;
            matched = true;
        }
        if (!matched) ResetFoodRecipe(*recipe);
    }
    // The loop above has just sent the icons of unmatched tickets back to opaque, so those whose
    // ingredient is on the kitchen plate have to be faded again. FadeTo kills the opaque fade that
    // is still running.
    if (foodOrderAddedNew) CheckPlateForNewAddedUI();
}

bool FoodCanvasScrollView::IsThisFoodReady(const Food* food, FoodRecipe*& recipe) const {
    for (const FoodOrder& order : foodOrders) {
        FoodRecipe* card = order.recipe.Get();
        // The tray test lets repeated calls move on: of two ready soup tickets, once the first is
        // marked as in the tray, the second is returned.
        if (card && order.food == food && card->IsReady() && !card->IsFoodInTray()) {
            recipe = card;
            return true;
        }
    }
    recipe = nullptr;
    return false;
}

void FoodCanvasScrollView::BellRinged() {
    CheckAllRecipesAndFinalFoodsOnScene(false);
    GrantReadyFoodExperience();
}

void FoodCanvasScrollView::PlayerAddedNewIngredient(const FoodIngredients* ingredient) {
    for (const FoodOrder& order : foodOrders) {
        FoodRecipe* recipe = order.recipe.Get();
        if (!recipe || !order.food || recipe->IsReady()) continue;
        const auto& recipeIngredients = order.food->ingredients;
        for (size_t j = 0; j < recipeIngredients.size(); ++j) {
            // The loop does not stop at the first hit, so a dish that lists the ingredient at
            // places 0 and 3 has both icons looked at.
            if (recipeIngredients[j] != ingredient) continue;
            engine::Image* icon = recipe->GetIngredientImage(static_cast<uint8_t>(j));
            if (!icon) continue;
            SettleFade(*icon);
            // An icon that already counts as added gets no second fade.
            if (!recipe->IsThisIngredinetAdded(static_cast<uint8_t>(j)))
                IngredientReduceAlpha(*recipe, static_cast<uint8_t>(j));
        }
    }
}

void FoodCanvasScrollView::CheckPlateForNewAddedUI() {
    const std::vector<const FoodIngredients*>* placed = KitchenPlateIngredients();
    if (!placed) return;
    for (const FoodOrder& order : foodOrders) {
        FoodRecipe* recipe = order.recipe.Get();
        if (!recipe || !order.food || recipe->IsReady()) continue;
        const auto& recipeIngredients = order.food->ingredients;
        for (const FoodIngredients* ingredient : *placed) {
            for (size_t j = 0; j < recipeIngredients.size(); ++j) {
                if (recipeIngredients[j] != ingredient) continue;
                IngredientReduceAlpha(*recipe, static_cast<uint8_t>(j));
                // Stops at the first icon of this ingredient: a dish listing it at places 0 and 3
                // fades only icon 0 here, even when it is on the plate twice.
                break;
            }
        }
    }
}

// Ready tickets are left out because their icons no longer follow the kitchen plate; the two
// methods that fade icons for placed ingredients skip them too.
void FoodCanvasScrollView::ResetOrders() {
    for (const FoodOrder& order : foodOrders) {
        FoodRecipe* recipe = order.recipe.Get();
        if (recipe && !recipe->IsReady()) ResetFoodRecipe(*recipe);
    }
    CheckKitchenSides();
}

void FoodCanvasScrollView::IngredientReduceAlpha(FoodRecipe& recipe, uint8_t ingredientIndex) {
    if (engine::Image* icon = recipe.GetIngredientImage(ingredientIndex))
        FadeTo(*icon, kFadedAlpha, kIconFadeSeconds);
}

void FoodCanvasScrollView::AllIngredientsReduceAlpha(FoodRecipe& recipe) {
    for (const engine::Ref<engine::Image>& icon : recipe.GetAllIngredientsImage())
        if (engine::Image* image = icon.Get()) FadeTo(*image, kFadedAlpha, kIconFadeSeconds);
}

// Touches the icons only: the ready mark and the in-tray state of the card stay. The icons turn
// opaque over 0.1 s, which is why RemoveReadyFood sets alpha directly instead of calling this.
void FoodCanvasScrollView::ResetFoodRecipe(FoodRecipe& recipe) {
    for (const engine::Ref<engine::Image>& icon : recipe.GetAllIngredientsImage())
        if (engine::Image* image = icon.Get()) FadeTo(*image, kOpaqueAlpha, kIconFadeSeconds);
}

// ---------------------------------------------------------------- Lifecycle
void FoodCanvasScrollView::OnCreate() {
    if (engine::Button* toggle = button.Get())
        clickSubscription = toggle->onClick.Subscribe([this] { OnButtonClicked(); });
    if (engine::ScrollView* scroll = scrollRect.Get()) {
        // With horizontal scrolling off a drag may not move the strip; the board's own return to
        // the start is let through.
        scrollSubscription = scroll->onValueChanged.Subscribe([this](float value) {
            engine::ScrollView* view = scrollRect.Get();
            // The test for 0 also keeps the handler from answering itself: should setting the
            // position raise the event again, the second call carries 0 and stops here.
            if (!horizontal && !scrollingBack && value != 0.0f && view) view->SetNormalizedPosition(0.0f);
        });
    }
}

void FoodCanvasScrollView::OnStart() {
    // The holder comes first because the saver is reached through it. The layout then runs before
    // the restore, so a board with no cards starts hidden and each restored ticket lays the strip
    // out again.
    foodComponents = FromScene(&SceneRegistry::foodComponents);
    FitScrollViewToCurrentState(true);
    if (OrderedFoodSaveLoad* saver = foodComponents ? foodComponents->orderedFoodSaveLoad.Get() : nullptr)
        saver->Initialize();
}

void FoodCanvasScrollView::OnDestroy() {
    // Both handlers capture this, so the subscriptions are dropped here to keep the button and the
    // scroll view from calling into a destroyed board.
    clickSubscription = {};
    scrollSubscription = {};
}

}  // namespace game
