// The supply computer: the station (OrderComputerEntry), its manager (OrderComputerManager, with
// the top bar's shortcut button) and the full-screen shop (OrderComputerUI).
//
// The shop has five menus: ingredients and furniture (with the cart beside them), packs, recipes
// and workers (without it). Furniture has two tabs, the restaurant's and the kitchen's. While the
// shop is open the player's state is InOrderComputer and the computer cannot be targeted; it
// becomes targetable again kReopenSeconds after closing.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "frame/full_screen_panel.h"
#include "player/interactable_object.h"
#include "supplies/order_items.h"

namespace game {

class OrderComputerManager;
class OrderComputerUI;

class OrderComputerEntry : public InteractableObject {
  public:
    engine::Ref<OrderComputerManager> orderComputer;

    bool ConditionForFrame() override { return true; }
    void Interact() override;
    // On the interactable layer / on layer 0 (cannot be targeted).
    void Activate();
    void Deactivate();
};

class OrderComputerManager : public engine::Component {
  public:
    engine::Ref<OrderComputerUI> ui;
    engine::Ref<OrderItems> furnitureOrderItems;
    engine::Ref<OrderItems> ingredientOrderItems;
    engine::Ref<engine::Button> screenButtonForShop;

    void OnCreate() override;
    void PlayerEnteredComputer();

  private:
    engine::Subscription shortcutClicked;
};

// Sits on the shop screen's own object (`ui`), so the screen counts as an open panel exactly
// while it shows.
class OrderComputerUI : public FullScreenPanel {
  public:
    static constexpr float kReopenSeconds = 0.5f;  // scaled time
    static constexpr float kDimmedTabAlpha = 175.0f / 255.0f;

    engine::Ref<engine::GameObject> ui;    // the shop screen
    engine::Ref<engine::GameObject> cart;  // the cart panel
    engine::Ref<OrderComputerEntry> orderComputerEntry;
    engine::Ref<engine::Button> ingredientsButton;
    engine::Ref<engine::Button> furnitureButton;
    engine::Ref<engine::Button> packsButton;
    engine::Ref<engine::Button> recipeButton;
    engine::Ref<engine::Button> workerButton;
    engine::Ref<engine::Button> restaurantFurnitureButton;
    engine::Ref<engine::Button> kitchenFurnitureButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> ingredientsMenu;
    engine::Ref<engine::GameObject> furnitureMenu;
    engine::Ref<engine::GameObject> packsMenu;
    engine::Ref<engine::GameObject> recipeMenu;
    engine::Ref<engine::GameObject> workerMenu;
    engine::Ref<engine::GameObject> restaurantFurnitureScrollView;
    engine::Ref<engine::GameObject> kitchenFurnitureScrollView;
    engine::Ref<engine::Button> lastButton;
    engine::Ref<engine::GameObject> lastMenu;
    engine::Ref<engine::GameObject> lastScrollView;

    void OnCreate() override;

    void OpenUI();
    void CloseUI();
    void CloseComputerUI();
    void SetObjectOpenable();
    void OpenMenu(engine::GameObject* newMenu, bool isCartActive);
    void OpenScrollView(engine::GameObject* newScrollView, engine::Button* button);
    void ChangeAlphaOfButtons(engine::Button* previous, engine::Button* pressed);

    bool IsOpen() const;

  private:
    std::vector<engine::Subscription> clicks;
};

}  // namespace game
