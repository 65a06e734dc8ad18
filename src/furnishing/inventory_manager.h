// InventoryManager: the grid of slots that holds the furniture the player owns but has not placed
// (SimulationSceneComponents.inventoryManager), and "InventoryData.json", its file.
//
// Slots are free or filled. Filled slots keep their filling order and stay first in the grid; a
// slot emptied by the last sale or placement goes to the front of the free list and to the first
// free grid position. The file is rewritten whole on every change of a slot and after a bought
// slot; there is no save on pause.
//
// [SECTION] Fields   [SECTION] Adding and the fly-in   [SECTION] Slots and the file
// [SECTION] The place/sell popup
//
// Limits: a slot holds at most 255 of a kind (a full slot takes no more: "Not enough slot.");
// the grid holds at most kMaxSlotCount slots, bought or loaded.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "furnishing/inventory_item_data.h"

namespace game {

class EnergyUser;
class InventoryButton;
class InventoryItemUI;
class ObjectToInventoryTransactionUI;

class InventoryManager : public engine::Component {
  public:
    // ------------------------------------------------------------ [SECTION] Fields
    static constexpr const char* InventoryFileName = "InventoryData.json";
    // The largest grid a file or the new-slot button can make. Eight rows of the panel's grid; a
    // file asking for more is clamped (and logged), so a damaged number cannot build thousands.
    static constexpr int kMaxSlotCount = 64;

    // Fly-in timings, seconds.
    static constexpr float kShakeSeconds = 0.2f;   // the piece shakes where it stands
    static constexpr float kShrinkSeconds = 0.5f;  // then shrinks to kShrinkScale of its size
    static constexpr float kShrinkScale = 0.1f;
    static constexpr float kFlightSeconds = 1.0f;  // the icon's flight to the button
    static constexpr float kButtonShakeSeconds = 1.0f;
    static constexpr float kButtonShakeStrength = 0.5f;

    std::string saveFilePath;                   // data directory joined with InventoryFileName (at creation)
    engine::Ref<InventoryItemDatas> itemDatas;  // the known kinds; names in the file resolve here
    std::vector<engine::Ref<InventoryItemUI>> inventoryUIsEmpty;   // free slots, next to fill first
    std::vector<engine::Ref<InventoryItemUI>> inventoryUIsFilled;  // filled slots, filling order
    engine::Ref<InventoryButton> inventoryButton;
    engine::Ref<engine::RectTransform> inventoryButtonMidllePosition;  // where fly-in icons go
    engine::Ref<engine::GameObject> outline;  // the button's highlight after a fly-in while closed
    engine::Ref<engine::GameObject> placeSellUI;
    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Label> sellingPrice;
    engine::Vector3 placeSellUIPosition{0.0f, -155.0f, 0.0f};  // canvas units from the tapped slot
    const InventoryItemData* currentClickedItemData = nullptr;
    engine::Ref<InventoryItemUI> currentClickedItemUI;
    std::vector<engine::Ref<ObjectToInventoryTransactionUI>> objectToInventoryTransactionUIs;  // free
    engine::Prefab slot;                                                                       // one slot
    engine::Ref<engine::GameObject> slotParent;                                                // the grid
    engine::Ref<engine::Button> newSlotButton;
    engine::Ref<EnergyUser> energyUser;           // the cost on the new-slot button
    std::vector<int> energyCountsForBuyingSlots;  // cost of the 1st, 2nd, ... bought slot
    uint8_t startingSlotCount = 0;                // slots in the grid at start (counted)
    // Scene value: slots are named this + their grid position ("InventorySlot#0" is the first), kept
    // as slots move, so a script can tap a grid position. Empty: names are left alone.
    std::string slotNamePrefix;

    void OnCreate() override;
    void OnStart() override;

    // ------------------------------------------------------------ [SECTION] Adding and the fly-in
    // A slot already holds this kind and can take one more, or a slot is free.
    bool EnoughSlotForData(const InventoryItemData& data) const;
    // One of `data` into the inventory, saved at once; the scene object `item` (may be null) flies
    // into the inventory button and is destroyed when it lands. Callers check EnoughSlotForData.
    void AddingItemWithUI(engine::GameObject* item, const InventoryItemData& data);
    void TransitionUIToInventory(engine::GameObject* item, const InventoryItemData& data,
                                 InventoryItemUI* itemUI);
    void ShakeButton();
    void CloseOutline();

    // ------------------------------------------------------------ [SECTION] Slots and the file
    void SaveInventory();
    void LoadInventory();
    void CreateNewSlot();
    void IncreaseSlotCount();
    void FindNewEnergyCount();
    bool ItemAlreadyIn(const InventoryItemData& data) const;
    bool ItemAlreadyInWithIndex(const InventoryItemData& data, int& index) const;
    void AddUIToEmptyList(InventoryItemUI& ui);
    void AddItemToInventoryFromLoad(const InventoryItemData& data, int quantity);
    // Some filled slot's template is a table of the onboarding's kind ("Interior_Table").
    bool TutorialTableInInventory() const;
    int SlotCount() const { return static_cast<int>(inventoryUIsEmpty.size() + inventoryUIsFilled.size()); }
    // The cost of the next bought slot, as FindNewEnergyCount sets it.
    int NextSlotCost() const;
    // Fly-ins still on their way to the button.
    int FlightsInProgress() const { return flightsInProgress; }

    // ------------------------------------------------------------ [SECTION] The place/sell popup
    void OnItemClicked(const InventoryItemData* item, InventoryItemUI& itemUI);
    void OpenPlaceSellButtons(const InventoryItemData& item, InventoryItemUI& itemUI);
    void ClosePlaceSellButtons();
    void OnPlaceButtonClicked();
    void OnSellButtonClicked();

  private:
    InventoryItemUI* SlotWithRoomFor(const InventoryItemData& data) const;
    void NameSlotsByGridPosition();
    engine::Routine FlyIn(engine::Ref<engine::GameObject> item, engine::Sprite picture,
                          engine::Vector3 lastSeen);
    // A kind's sale price, read once from a hidden copy of its template and remembered.
    float SalePriceOf(const InventoryItemData& data);

    engine::Subscription newSlotPaid;
    engine::Subscription placeClicked;
    engine::Subscription sellClicked;
    engine::TweenHandle buttonShake;
    int flightsInProgress = 0;
    std::unordered_map<std::string, float> salePrices;  // by kind name
};

}  // namespace game
