// FoodRecipePack: one entry of the recipe shop, where a dish is bought with money. It shows the
// dish, its price and, until the star level allows it, a lock; once the dish is available it
// shows the bought mark instead of the button. Every money change re-evaluates the button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class Food;

class FoodRecipePack : public engine::Component {
  public:
    static constexpr const char* kLockedText = "AVAILABLE IN LEVEL ";
    static constexpr const char* kPricePrefix = "$ ";

    float price = 0.0f;  // dollars
    Food* food = nullptr;
    int level = 1;  // the star level from which the dish may be bought
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> buttonLabel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Label> lockLabel;
    engine::Ref<engine::GameObject> purchased;
    // The pans and pots the dish brings into use, by their KitchenComponents names ("pan1").
    std::vector<std::string> belongingPans;
    bool buttonActive = true;  // false while the onboarding blocks buying

    // Raised with a pan's name when a bought dish brings it into use; the kitchen answers with
    // the pan's activation, which keeps a pan of an unbought stove extension hidden.
    static inline engine::Event<std::string_view> panBroughtIntoUse;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

    // The same steps as on enable: bought mark, or lock, or a button enabled by money.
    void Refresh();
    // Buys the dish: marks it bought, pays the price (counted in the day's statistics), brings
    // its pans into use and shows the bought mark.
    void OnClickButton();
    void ActivateButton() { buttonActive = true; }
    void DeactivateButton() { buttonActive = false; }

    // The star level that gates packs: 1 without a star manager.
    static int CurrentStarLevel();

  private:
    void ActivateBelongingPans();
    engine::Subscription clicked;
    engine::Subscription moneyChanged;
};

}  // namespace game
