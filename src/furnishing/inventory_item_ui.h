// InventoryItemUI: one slot of the inventory's grid. A slot is free (no kind, no badges) or filled
// with one kind of furniture and a count in [1, 255]. Tapping a filled slot opens the place/sell
// popup for it; tapping a free one closes the popup.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class InventoryItemData;
class InventoryManager;

class InventoryItemUI : public engine::Component {
  public:
    static constexpr uint8_t kMaxQuantity = 255;  // a slot's count is a byte

    engine::Ref<engine::Image> image;      // the kind's picture
    engine::Ref<engine::Label> count;      // its parent object is the count badge
    engine::Ref<engine::Label> starText;   // experience given when placed
    engine::Ref<engine::Image> starImage;  // the experience badge
    engine::Ref<engine::Button> button;
    const InventoryItemData* data = nullptr;  // null: a free slot
    uint8_t quantity = 0;
    engine::Ref<InventoryManager> inventoryManager;  // set by the manager when it takes the slot in

    void OnCreate() override;

    // Fills the slot with one kind at its starting count; badges and labels follow.
    void Initialize(const InventoryItemData& itemData);
    // One more of the kind (never past kMaxQuantity).
    void IncreaseQuantity();
    // One fewer: the file is rewritten, and at 0 the slot empties (EmptyUI). The placer calls this
    // once a piece from this slot is put down.
    void DecreaseQuantity();
    // Clears the slot and gives it back to the free list at the first free grid position.
    void EmptyUI();
    // Whether the slot holds no more of its kind.
    bool IsFull() const { return quantity >= kMaxQuantity; }
    // Labels and badges from `data` and `quantity`.
    void ShowCount();

  private:
    void Clicked();
    InventoryManager* Manager() const;

    engine::Subscription clicked;
    std::array<char, 8> countBuffer{};
};

}  // namespace game
