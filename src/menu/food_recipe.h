// FoodRecipe: one order-ticket card on the kitchen's ticket board, and FoodIngredientImage, one
// ingredient icon inside it. Cards come from FoodComponents.foodRecipePool and icons from
// FoodComponents.foodIngredientImagePool; a card lives from Initialize (its ticket is added) to
// Closed (its ticket is served), then it and its icons go back to their pools.
//
// A faded icon (alpha other than exactly 1) means its ingredient is already on the plate being
// assembled; the board fades and restores them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class Food;

// The icon of one ingredient on a card.
class FoodIngredientImage : public engine::Component {
  public:
    engine::Ref<engine::Image> image;  // the icon's graphic (the first child's image)

    void Initialize(const engine::Sprite& sprite);
};

class FoodRecipe : public engine::Component {
  public:
    static constexpr float kOpaque = 1.0f;

    Food* food = nullptr;                                      // the ordered dish
    engine::Ref<engine::Image> foodImage;                      // shows food->itemImage
    engine::Ref<engine::GameObject> content;                   // parent of the card's ingredient icons
    engine::Ref<engine::GameObject> ready;                     // the ready mark
    engine::Ref<engine::Label> nameLabel;                      // the dish's name, when the card has one
    std::vector<engine::Ref<engine::Image>> ingredientImages;  // one per recipe entry, same index
    bool isFoodInTray = false;                                 // a plate matched to it is on a tray

    // Shows the dish and one opaque icon per recipe entry, in recipe order; `ready` hidden.
    void Initialize(Food* newFood);
    // Gives every icon back to the icon pool (last first), clears the list and the flags.
    void Closed();
    void FoodIsReady();

    bool IsReady() const;
    bool IsFoodInTray() const { return isFoodInTray; }
    void SetFoodInTray(bool value) { isFoodInTray = value; }
    Food* GetFood() const { return food; }
    // The icon of recipe entry `index`, or null out of range.
    engine::Image* GetIngredientImage(uint8_t index) const;
    const std::vector<engine::Ref<engine::Image>>& GetAllIngredientsImage() const { return ingredientImages; }
    // True when the icon of entry `index` is faded: that ingredient is already on the plate.
    bool IsThisIngredinetAdded(uint8_t index) const;
};

}  // namespace game
