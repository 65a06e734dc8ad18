#include "furnishing/inventory_item_ui.h"

#include <string>

#include "frame/registries.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"

namespace game {

namespace {

void ShowParent(const engine::Component* part, bool shown) {
    if (!part) return;
    engine::Transform* parent = part->GetTransform().Parent();
    if (parent) parent->GetGameObject().SetActive(shown);
}

}  // namespace

void InventoryItemUI::OnCreate() {
    if (engine::Button* b = button.Get()) clicked = b->onClick.Subscribe([this] { Clicked(); });
    if (!data) ShowCount();
}

InventoryManager* InventoryItemUI::Manager() const {
    if (InventoryManager* owner = inventoryManager.Get()) return owner;
    return FromScene(&SceneRegistry::inventoryManager);
}

// One action a slot: a filled slot opens the popup for its kind, a free one closes the popup.
void InventoryItemUI::Clicked() {
    InventoryManager* manager = Manager();
    if (!manager) return;
    if (data) {
        manager->OnItemClicked(data, *this);
    } else {
        manager->ClosePlaceSellButtons();
    }
}

void InventoryItemUI::Initialize(const InventoryItemData& itemData) {
    data = &itemData;
    quantity = itemData.quantity;
    ShowCount();
}

void InventoryItemUI::ShowCount() {
    // The kind gives the pictogram; its ink and badge are the slot's own, so every kind reads alike.
    if (engine::Image* picture = image.Get())
        picture->sprite.name = data ? data->itemImage.name : std::string{};
    if (engine::Label* label = count.Get()) label->text = data ? std::to_string(quantity) : std::string{};
    ShowParent(count.Get(), data && quantity != 0);
    const int stars = data ? data->plusStarWhenPlaced : 0;
    if (engine::Label* label = starText.Get())
        label->text = data ? "+" + std::to_string(stars) : std::string{};
    // The experience badge (its label inside it) shows only on a filled slot.
    if (engine::Image* badge = starImage.Get()) badge->GetGameObject().SetActive(data != nullptr);
}

void InventoryItemUI::IncreaseQuantity() {
    if (!data || IsFull()) return;
    ++quantity;
    ShowCount();
}

void InventoryItemUI::DecreaseQuantity() {
    if (!data || quantity == 0) return;
    --quantity;
    ShowCount();
    if (quantity > 0) {
        if (InventoryManager* manager = Manager()) manager->SaveInventory();
    } else {
        EmptyUI();
    }
}

void InventoryItemUI::EmptyUI() {
    data = nullptr;
    quantity = 0;
    ShowCount();
    if (InventoryManager* manager = Manager()) manager->AddUIToEmptyList(*this);
}

}  // namespace game
