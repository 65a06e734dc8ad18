// [SECTION] Set-up   [SECTION] Entry state   [SECTION] Buttons   [SECTION] Adverts
#include "supplies/order_item_ui.h"

#include <algorithm>

#include "engine/storage/format.h"
#include "frame/registries.h"
#include "menu/food.h"
#include "menu/food_list.h"
#include "services/vibrations.h"
#include "supplies/order_cart_manager.h"
#include "supplies/shop_services.h"

namespace game {

namespace {
constexpr const char* kCheckAdCall = "CheckAd";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void ShowLabel(const engine::Ref<engine::Label>& label, bool shown) {
    if (label) label->GetGameObject().SetActive(shown);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->interactable = value;
}
std::string Dollars(float value) {
    return "$" + engine::FormatFixed(value, 2);
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Set-up
void OrderItemUI::OnCreate() {
    if (itemData) Initialize();
    if (minusButton) minusClicked = minusButton->onClick.Subscribe([this] { OnClickMinusButton(); });
    if (plusButton) plusClicked = plusButton->onClick.Subscribe([this] { OnClickPlusButton(); });
    if (buyButton) {
        // The handler is picked once, at creation, so itemData has to be set before then for an
        // advert item to get the advert path.
        if (itemData && itemData->isRV)
            buyClicked = buyButton->onClick.Subscribe([this] { OnClickAdButton(); });
        else
            buyClicked = buyButton->onClick.Subscribe([this] { OnClickBuyButton(); });
    }
}

void OrderItemUI::OnEnable() {
    // The gates are read again at each showing, so a star level or dish gained while the entry was
    // hidden takes effect here.
    if (itemData) InitializeButtons();
}

void OrderItemUI::OnDisable() {
    Reset();
}

void OrderItemUI::Initialize() {
    if (!itemData) return;
    if (itemNameText) itemNameText->text = itemData->itemName;
    if (itemImage) itemImage->sprite = itemData->itemImage;
    unitPrice = itemData->unitPurchasePrice;
    if (unitPriceText) unitPriceText->text = Dollars(unitPrice);
    if (itemCountText) itemCountText->text = std::to_string(itemData->itemCount);
    totalCount = 1;
    if (totalCountText) totalCountText->text = std::to_string(totalCount);
    UpdateTotalPrice();
    if (itemData->isRV) {
        // One pack a video: the count stays at 1.
        SetInteractable(minusButton, false);
        SetInteractable(plusButton, false);
    } else {
        Show(RVUI, false);
    }
}

void OrderItemUI::Reset() {
    totalCount = 1;
    if (totalCountText) totalCountText->text = std::to_string(totalCount);
    if (itemData) UpdateTotalPrice();
}

// ---------------------------------------------------------------- [SECTION] Entry state
void OrderItemUI::InitializeButtons() {
    // The gates run in order and the first that applies decides: onboarding, ingredient, star
    // level, then the kind of item. An onboarding lock leaves the entry exactly as Lock left it.
    if (!itemData || lockedByOnboarding) return;
    const auto* ingredient = GetComponent<FoodIngredientOrderItemUI>();
    // Entries without the ingredient component, such as furniture, pass this gate untested.
    if (ingredient && !ingredient->IsThisIngredientBuyable()) {
        Lock();
        return;
    }
    // With levelToOrder 3, star level 2 stops here with "Level 3 required", while level 3 goes on.
    if (SupplyStarLevel() < itemData->levelToOrder) {
        ShowLevelRequired();
        SetInteractable(buyButton, false);
        Show(lockUI, false);
        Show(RVUI, false);
        return;
    }
    if (!itemData->isRV) {
        UpdateTotalPrice();
        Unlock();
        return;
    }
    ShowLabel(totalPriceText, false);
    // CheckAd, not Unlock, sets the buy button here, because an advert item can be bought only
    // while a video is available.
    CheckAd();
    Show(RVUI, true);
    Show(lockUI, false);
}

// Borrows the total price label for its message. Callers must have checked itemData, which is read
// here without a test.
void OrderItemUI::ShowLevelRequired() {
    if (!totalPriceText) return;
    totalPriceText->text = "Level " + std::to_string(itemData->levelToOrder) + " required";
    ShowLabel(totalPriceText, true);
}

void OrderItemUI::Lock() {
    SetInteractable(buyButton, false);
    Show(lockUI, true);
    ShowLabel(totalPriceText, false);
    Show(RVUI, false);
    if (itemData && SupplyStarLevel() < itemData->levelToOrder) {
        // The level is the lock that speaks: its text replaces the padlock.
        Show(lockUI, false);
        ShowLevelRequired();
    }
}

void OrderItemUI::Unlock() {
    SetInteractable(buyButton, true);
    Show(lockUI, false);
    if (itemData && itemData->isRV) {
        Show(RVUI, true);
    } else {
        // The label may still hold the level message, so the price is written back before it is
        // shown.
        UpdateTotalPrice();
        ShowLabel(totalPriceText, true);
    }
}

// An entry held back by its star level shows text instead of the padlock, so this is false for it
// although its buy button is off.
bool OrderItemUI::IsLocked() const {
    return lockUI && lockUI->ActiveSelf();
}

void OrderItemUI::UpdateTotalPrice() {
    if (!itemData) return;
    // A pack holds itemCount units: at $0.50 a unit, 12 units a pack and 3 packs, the total is
    // $18.00.
    totalPrice = unitPrice * static_cast<float>(itemData->itemCount) * static_cast<float>(totalCount);
    if (totalPriceText) totalPriceText->text = Dollars(totalPrice);
}

// Turning plus off does more than freeze the count: OnClickBuyButton reads that state and sends
// the purchase to AddNewOrderForTutorial.
void OrderItemUI::SetupThisForBeforeTutorial() {
    Unlock();
    SetInteractable(minusButton, false);
    SetInteractable(plusButton, false);
}

void OrderItemUI::SetupThisForAfterTutorial() {
    Lock();
    // Turning plus on again also returns later purchases to AddNewOrder.
    SetInteractable(minusButton, true);
    SetInteractable(plusButton, true);
}

// ---------------------------------------------------------------- [SECTION] Buttons
void OrderItemUI::OnClickMinusButton() {
    // One pack is the least an entry offers, so minus at 1 does nothing and gives no vibration.
    if (totalCount <= 1) return;
    --totalCount;
    if (totalCountText) totalCountText->text = std::to_string(totalCount);
    UpdateTotalPrice();
    Vibrations::Light(false);
}

void OrderItemUI::OnClickPlusButton() {
    if (totalCount >= kMaxCount) return;  // a byte holds the count
    ++totalCount;
    if (totalCountText) totalCountText->text = std::to_string(totalCount);
    UpdateTotalPrice();
    Vibrations::Light(false);
}

// Serves both the buy click and RewardSuccess. Initialize turns plus off for advert items, so a
// pack earned by video takes the fixed-count branch, as does an entry with no plus button.
void OrderItemUI::OnClickBuyButton() {
    if (!itemData) return;
    if (OrderCartManager* cart = ShopCart()) {
        // A fixed count (tutorial set-up, advert item) is a line of its own.
        if (plusButton && plusButton->interactable)
            cart->AddNewOrder(*itemData, totalCount);
        else
            cart->AddNewOrderForTutorial(*itemData, totalCount);
    }
    Vibrations::Light(false);
}

// ---------------------------------------------------------------- [SECTION] Adverts
void OrderItemUI::OnClickAdButton() {
    // One request at a time: clicks made while an answer is awaited are dropped.
    if (adRequest.IsPending()) return;
    SetInteractable(buyButton, false);
    Show(lockUI, false);
    Show(loadingImage, true);
    adRequest.Request(
        *this, [this] { RewardSuccess(); }, [this] { RewardFailed(); });
}

// The pack goes into the cart at once, but the button stays off and the spinner on until CheckAd
// runs 2 seconds later.
void OrderItemUI::RewardSuccess() {
    OnClickBuyButton();
    Schedule(kCheckAdCall, kCheckAdSeconds, [this] { CheckAd(); });
}

// Nothing reaches the cart; the entry only looks for a video again after the same delay.
void OrderItemUI::RewardFailed() {
    Schedule(kCheckAdCall, kCheckAdSeconds, [this] { CheckAd(); });
}

void OrderItemUI::CheckAd() {
    // The button and the picture follow the service: buyable with no spinner while a video can be
    // shown, a spinner (looked at again every kCheckAdSeconds while the entry shows) otherwise.
    const bool available = RewardedAdRequest::IsAvailable() && !adRequest.IsPending();
    SetInteractable(buyButton, available);
    Show(loadingImage, !available);
    // The repeat ends when the entry is hidden, and InitializeButtons starts it again at the next
    // showing. During a pending request it also rests, since either answer schedules a new check.
    if (!available && GetGameObject().ActiveInHierarchy() && !adRequest.IsPending())
        Schedule(kCheckAdCall, kCheckAdSeconds, [this] { CheckAd(); });
}

bool FoodIngredientOrderItemUI::IsThisIngredientBuyable() const {
    const FoodList* list = FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
    // With no dish list or no ingredient set the answer is no, which makes InitializeButtons lock
    // the entry.
    if (!list || !foodIngredient) return false;
    // One cookable dish is enough. Ingredients are matched by pointer, so foodIngredient must be
    // the very object the dishes refer to.
    return std::any_of(list->foods.begin(), list->foods.end(), [this](const Food* food) {
        return food && food->IsFoodCookable() &&
               std::find(food->ingredients.begin(), food->ingredients.end(), foodIngredient) !=
                   food->ingredients.end();
    });
}

}  // namespace game
