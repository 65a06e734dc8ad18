// OrderItemUI: one entry of the supply shop (an ingredient or a piece of furniture): the pack
// count chosen with minus and plus, the price of those packs, and the buy button that puts them in
// the cart. Advert items (isRV) are bought by watching a video instead, one pack at a time.
// FoodIngredientOrderItemUI, beside it on ingredient entries, keeps an ingredient no available
// dish uses locked.
//
// Lifecycle: creation wires the buttons (and runs Initialize when itemData is set); each time the
// entry is shown it runs InitializeButtons, each time it is hidden Reset.
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "menu/food_ingredients.h"
#include "menu/order_item_data.h"
#include "offers/rewarded_ad.h"

namespace game {

class OrderItemUI : public engine::Component {
  public:
    static constexpr uint8_t kMaxCount = 255;       // packs; a byte holds the count
    static constexpr float kCheckAdSeconds = 2.0f;  // after an advert's answer, scaled time

    engine::Ref<engine::Label> itemNameText;
    engine::Ref<engine::Label> unitPriceText;
    engine::Ref<engine::Label> itemCountText;
    engine::Ref<engine::Label> totalCountText;
    engine::Ref<engine::Label> totalPriceText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Button> minusButton;
    engine::Ref<engine::Button> plusButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> RVUI;          // the advert badge
    engine::Ref<engine::GameObject> lockUI;        // the padlock
    engine::Ref<engine::GameObject> loadingImage;  // shown while no video is available
    const OrderItemData* itemData = nullptr;
    uint8_t totalCount = 1;   // packs chosen, [1, 255]
    float totalPrice = 0.0f;  // dollars: unitPrice x itemCount x totalCount
    float unitPrice = 0.0f;   // dollars for one unit
    bool lockedByOnboarding = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize();
    void InitializeButtons();
    void UpdateTotalPrice();
    void OnClickMinusButton();
    void OnClickPlusButton();
    void OnClickBuyButton();
    void OnClickAdButton();
    void RewardSuccess();
    void RewardFailed();
    void CheckAd();
    void Lock();
    void Unlock();
    void Reset();
    void SetupThisForBeforeTutorial();
    void SetupThisForAfterTutorial();

    bool IsLocked() const;  // the padlock shows
    const RewardedAdRequest& AdRequest() const { return adRequest; }

  private:
    void ShowLevelRequired();
    RewardedAdRequest adRequest;
    engine::Subscription minusClicked;
    engine::Subscription plusClicked;
    engine::Subscription buyClicked;
};

class FoodIngredientOrderItemUI : public engine::Component {
  public:
    const FoodIngredients* foodIngredient = nullptr;

    // True when some cookable dish of the dish list uses foodIngredient.
    bool IsThisIngredientBuyable() const;
};

// The star level the shop's gates read: the star manager's, 1 while there is none.
int SupplyStarLevel();

}  // namespace game
