// [SECTION] The station   [SECTION] The manager   [SECTION] The shop screen
#include "supplies/order_computer.h"

#include "frame/player_mode.h"
#include "frame/registries.h"
#include "player/simulation_player.h"
#include "services/vibrations.h"
#include "supplies/shop_services.h"

namespace game {

namespace {
// Key of the delayed call that CloseUI sets up.
constexpr const char* kOpenableCall = "SetObjectOpenable";

void SetPlayerState(SimulationPlayer::States state) {
    if (SimulationPlayer* player =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript))
        player->SetState(state);
}

// Prefers the graphic the button is set to tint and falls back to an Image on the button's own
// object. Either can be missing, so callers test the result for null.
engine::Graphic* PictureOf(engine::Button* button) {
    if (!button) return nullptr;
    if (engine::Graphic* g = button->targetGraphic.Get()) return g;
    return button->GetGameObject().GetComponent<engine::Image>();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] The station
void OrderComputerEntry::Interact() {
    InteractableObject::Interact();
    if (orderComputer) orderComputer->PlayerEnteredComputer();
}

void OrderComputerEntry::Activate() {
    const SimulationGameComponents* game = SimulationGameComponents::Instance();
    // The layer set in the scene's components wins; the constant only serves while there is no
    // SimulationGameComponents instance.
    GetGameObject().SetLayer(game ? game->interactableObjectLayer : kInteractableObjectLayer);
}

void OrderComputerEntry::Deactivate() {
    GetGameObject().SetLayer(0);
}

// ---------------------------------------------------------------- [SECTION] The manager
void OrderComputerManager::OnCreate() {
    // Both lists are filled here from their own transforms, so OrderItems searches for itself
    // later only if its list is still empty.
    if (furnitureOrderItems) furnitureOrderItems->FindOrderItems(furnitureOrderItems->GetTransform());
    if (ingredientOrderItems) ingredientOrderItems->FindOrderItems(ingredientOrderItems->GetTransform());
    if (screenButtonForShop) {
        shortcutClicked = screenButtonForShop->onClick.Subscribe([this] {
            PlayerEnteredComputer();
            ShopClickSound();
            Vibrations::Light(false);
        });
    }
}

void OrderComputerManager::PlayerEnteredComputer() {
    if (ui) ui->OpenUI();
}

// ---------------------------------------------------------------- [SECTION] The shop screen
void OrderComputerUI::OnCreate() {
    if (panelName.empty()) panelName = "OrderComputerUI";
    // OpenMenu hides nothing but lastMenu. Without this starting value the first switch would
    // leave a showing ingredients menu active beside the new one.
    if (!lastMenu) lastMenu = ingredientsMenu;
    auto wire = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button) clicks.push_back(button->onClick.Subscribe(std::move(action)));
    };
    // Get() runs at the click, not here, so each handler follows the menu its field holds at that
    // moment.
    wire(ingredientsButton, [this] { OpenMenu(ingredientsMenu.Get(), true); });
    wire(furnitureButton, [this] { OpenMenu(furnitureMenu.Get(), true); });
    wire(packsButton, [this] { OpenMenu(packsMenu.Get(), false); });
    wire(recipeButton, [this] { OpenMenu(recipeMenu.Get(), false); });
    wire(workerButton, [this] { OpenMenu(workerMenu.Get(), false); });
    wire(restaurantFurnitureButton,
         [this] { OpenScrollView(restaurantFurnitureScrollView.Get(), restaurantFurnitureButton.Get()); });
    wire(kitchenFurnitureButton,
         [this] { OpenScrollView(kitchenFurnitureScrollView.Get(), kitchenFurnitureButton.Get()); });
    wire(closeButton, [this] { CloseUI(); });
}

void OrderComputerUI::OpenUI() {
    // A call while the screen shows returns at once, so control is not taken a second time before
    // CloseComputerUI gives it back.
    if (IsOpen()) return;
    PlayerMode::TakeControl();
    Show(ui, true);
    if (orderComputerEntry) orderComputerEntry->Deactivate();
    SetPlayerState(SimulationPlayer::States::InOrderComputer);
}

void OrderComputerUI::CloseUI() {
    ShopClickSound();
    CloseComputerUI();
    Schedule(kOpenableCall, kReopenSeconds, [this] { SetObjectOpenable(); });
}

// Hides the screen and frees the player but leaves the station on layer 0. CloseUI adds the timed
// SetObjectOpenable; a direct caller has to see to that itself.
void OrderComputerUI::CloseComputerUI() {
    PlayerMode::GiveControlBack();
    Show(ui, false);
    SetPlayerState(SimulationPlayer::States::None);
}

void OrderComputerUI::SetObjectOpenable() {
    if (orderComputerEntry) orderComputerEntry->Activate();
}

void OrderComputerUI::OpenMenu(engine::GameObject* newMenu, bool isCartActive) {
    // Pressing the current tab again must not switch its menu off and on: that would run OnDisable
    // on its OrderItemUI entries and reset their pack counts to 1.
    if (lastMenu && lastMenu.Get() != newMenu) lastMenu->SetActive(false);
    if (newMenu) newMenu->SetActive(true);
    Show(cart, isCartActive);
    lastMenu = newMenu;
    Vibrations::Light(false);
}

void OrderComputerUI::OpenScrollView(engine::GameObject* newScrollView, engine::Button* button) {
    if (lastScrollView && lastScrollView.Get() != newScrollView) lastScrollView->SetActive(false);
    if (newScrollView) newScrollView->SetActive(true);
    lastScrollView = newScrollView;
    // Has to come before lastButton is overwritten, since it still needs the previous tab to dim
    // it.
    ChangeAlphaOfButtons(lastButton.Get(), button);
    lastButton = button;
    Vibrations::Light(false);
}

void OrderComputerUI::ChangeAlphaOfButtons(engine::Button* previous, engine::Button* pressed) {
    // Dimming comes before brightening. When the current tab is pressed again both arguments are
    // the same button, and this order ends at alpha 1 instead of about 0.69.
    if (engine::Graphic* g = PictureOf(previous)) g->color.a = kDimmedTabAlpha;
    if (engine::Graphic* g = PictureOf(pressed)) g->color.a = 1.0f;
}

bool OrderComputerUI::IsOpen() const {
    return ui && ui->ActiveInHierarchy();
}

}  // namespace game
