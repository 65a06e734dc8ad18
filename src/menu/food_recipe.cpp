/*
 * Fills a ticket card with a dish's picture, name and ingredient icons, and empties it for reuse.
 * Icons are borrowed from a shared pool under the card's content object, and Closed gives them
 * back, so it has to run before a card is initialized for another dish. The card keeps part of its
 * state in its visuals: the ready mark's active flag says the dish is ready, and an icon's opacity
 * says whether its ingredient was added.
 */
#include "menu/food_recipe.h"

#include "engine/core/log.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "menu/food.h"
#include "menu/food_ingredients.h"

namespace game {

namespace {

Pool* IconPool() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const FoodComponents* foods = scene ? scene->foodComponents.Get() : nullptr;
    return foods ? static_cast<Pool*>(foods->foodIngredientImagePool.Get()) : nullptr;
}

}  // namespace

// Only the pictogram changes: the card keeps its own ink and badge colours.
void FoodIngredientImage::Initialize(const engine::Sprite& sprite) {
    if (engine::Image* graphic = image.Get()) graphic->sprite.name = sprite.name;
}

// A null dish is recorded, but the card's visuals stay as they were.
void FoodRecipe::Initialize(Food* newFood) {
    food = newFood;
    if (!food) return;
    // Only the pictogram changes: the card keeps its own ink and badge colours.
    if (engine::Image* picture = foodImage.Get()) picture->sprite.name = food->itemImage.name;
    if (engine::Label* label = nameLabel.Get()) label->text = food->itemName;
    // Clears only the references; the icon objects themselves are returned to the pool by Closed.
    ingredientImages.clear();
    Pool* pool = IconPool();
    engine::GameObject* parent = content.Get();
    if (!pool || !parent) {
        engine::Log::Error("A ticket card has no icon pool or no content to hold its icons");
        return;
    }
    for (const FoodIngredients* ingredient : food->ingredients) {
        engine::GameObject* icon = pool->SpawnAndGetObject(parent->GetTransform().Position());
        icon->GetTransform().SetParent(&parent->GetTransform(), false);
        FoodIngredientImage* view = icon->GetComponent<FoodIngredientImage>();
        if (view) view->Initialize(ingredient->image);
        engine::Transform* first = icon->GetTransform().GetChild(0);
        engine::Image* graphic = first ? first->GetGameObject().GetComponent<engine::Image>() : nullptr;
        // Icons are reused, so one may arrive with a changed alpha, which IsThisIngredinetAdded
        // would read as already added.
        if (graphic) graphic->color.a = kOpaque;
        // Pushed even when null, so that an index here stays the ingredient's position in the
        // recipe. Skipping one would shift all later icons.
        ingredientImages.push_back(graphic);
    }
    if (engine::GameObject* mark = ready.Get()) mark->SetActive(false);
}

void FoodRecipe::Closed() {
    ingredientImages.clear();
    Pool* pool = IconPool();
    if (engine::GameObject* parent = content.Get(); parent && pool) {
        engine::Transform& t = parent->GetTransform();
        // Icons are returned from the last child backwards. The loop ends only because the pool
        // takes each icon out of the content object; a pool that left it there would keep this
        // running forever.
        while (t.ChildCount() > 0)
            pool->CloseObjectAndAddList(&t.GetChild(t.ChildCount() - 1)->GetGameObject());
    }
    isFoodInTray = false;
    if (engine::GameObject* mark = ready.Get()) mark->SetActive(false);
}

void FoodRecipe::FoodIsReady() {
    if (engine::GameObject* mark = ready.Get()) mark->SetActive(true);
}

bool FoodRecipe::IsReady() const {
    const engine::GameObject* mark = ready.Get();
    // The mark is the only record of readiness, so a card without one never reports ready.
    return mark && mark->ActiveSelf();
}

engine::Image* FoodRecipe::GetIngredientImage(uint8_t index) const {
    // A recipe of three ingredients accepts indexes 0 to 2; index 3 gives null, which the caller
    // has to check.
    return index < ingredientImages.size() ? ingredientImages[index].Get() : nullptr;
}

bool FoodRecipe::IsThisIngredinetAdded(uint8_t index) const {
    const engine::Image* graphic = GetIngredientImage(index);
    // The exact comparison works because Initialize assigns this same constant, so any other alpha
    // means added. A missing icon counts as not added.
    return graphic && graphic->color.a != kOpaque;
}

}  // namespace game
