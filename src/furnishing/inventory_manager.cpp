// [SECTION] Helpers   [SECTION] Creation   [SECTION] Adding and the fly-in
// [SECTION] Slots and the file   [SECTION] The place/sell popup
#include "furnishing/inventory_manager.h"

#include <algorithm>
#include <string>

#include "economy/energy_manager.h"
#include "economy/simulation_money_manager.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "frame/registries.h"
#include "frame/save_files.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_placing.h"
#include "furnishing/inventory_save_data.h"
#include "furnishing/object_to_inventory_transaction_ui.h"
#include "furnishing/sellable_inventory_item.h"
#include "services/vibrations.h"

namespace game {

// ---------------------------------------------------------------- [SECTION] Helpers
namespace {

// Vibrato and randomness are shared by the piece's shake in FlyIn and the button's in ShakeButton;
// this strength is the piece's alone.
constexpr float kShakeStrength = 1.0f;
constexpr float kShakeVibrato = 10.0f;
constexpr float kShakeRandomness = 90.0f;
constexpr const char* kTutorialTableName = "Interior_Table";

// The screen-canvas point a world point is seen at (canvas units); the point's own x and y without
// a camera, so a fixture without one still flies its icons.
engine::Vector2 WorldToCanvasPoint(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {world.x, world.y};
    const engine::Vector3 pixels = camera->WorldToScreenPoint(world);
    // The camera answers in pixels while the icons are laid out in reference units, so the point
    // is converted before any rect uses it.
    return engine::Canvas::PixelsToReference({pixels.x, pixels.y});
}

// A rect at x 100 with width 40 has its centre at 120; y takes the same half step.
engine::Vector2 CentreOf(const engine::RectTransform& rect) {
    const engine::UIRect r = rect.Rect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

// The copy is hidden, so its components never wake (a table copy joins no list); one build per
// kind, not one per tap.
float InventoryManager::SalePriceOf(const InventoryItemData& data) {
    auto known = salePrices.find(data.name);
    if (known != salePrices.end()) return known->second;
    float price = 0.0f;
    if (engine::GameObject* copy = engine::InstantiateHidden(data.associatedTemplate)) {
        if (const auto* sellable = copy->GetComponentInChildren<SellableInventoryItem>(true))
            price = sellable->UnitSalePrice();
        engine::Destroy(copy);
    }
    // A price of 0, from a template that gave no copy or has no SellableInventoryItem, is
    // remembered too, so the build is not tried again on the next tap.
    salePrices.emplace(data.name, price);
    return price;
}

// ---------------------------------------------------------------- [SECTION] Creation
void InventoryManager::OnCreate() {
    // Set before OnStart, whose LoadInventory reads and writes through this path.
    saveFilePath = SavePath(InventoryFileName);
    // With an energy cost the slot is bought only once the cost is paid; without one, on the press.
    if (EnergyUser* user = energyUser.Get()) {
        newSlotPaid = user->energyUsed.Subscribe([this] { IncreaseSlotCount(); });
    } else if (engine::Button* button = newSlotButton.Get()) {
        // Reached only without an EnergyUser: subscribing to both signals would let a press add a
        // slot besides the paid one.
        newSlotPaid = button->onClick.Subscribe([this] { IncreaseSlotCount(); });
    }
    if (engine::Button* button = placeButton.Get())
        placeClicked = button->onClick.Subscribe([this] { OnPlaceButtonClicked(); });
    if (engine::Button* button = sellButton.Get())
        sellClicked = button->onClick.Subscribe([this] { OnSellButtonClicked(); });
}

void InventoryManager::OnStart() {
    for (auto& ui : inventoryUIsEmpty)
        if (InventoryItemUI* slotUI = ui.Get()) slotUI->inventoryManager = this;
    // Counted before LoadInventory can add the slots bought earlier, because NextSlotCost measures
    // purchases from this number. The count is held to 255 to fit its byte. The cost itself is
    // worked out after loading, from the grid as it then stands.
    startingSlotCount = static_cast<uint8_t>(std::min(SlotCount(), 255));
    LoadInventory();
    FindNewEnergyCount();
    ClosePlaceSellButtons();
}

// ---------------------------------------------------------------- [SECTION] Adding and the fly-in
bool InventoryManager::EnoughSlotForData(const InventoryItemData& data) const {
    // The same two cases, in the same order, that AddingItemWithUI uses, so a yes here means that
    // call finds a slot as long as nothing changes in between.
    return SlotWithRoomFor(data) != nullptr || !inventoryUIsEmpty.empty();
}

InventoryItemUI* InventoryManager::SlotWithRoomFor(const InventoryItemData& data) const {
    // A kind can fill more than one slot once one holds 255: the first with room takes the next.
    for (const auto& ref : inventoryUIsFilled) {
        InventoryItemUI* filled = ref.Get();
        if (filled && filled->data && filled->data->name == data.name && !filled->IsFull()) return filled;
    }
    return nullptr;
}

// Books the item first and animates it afterwards: the count is changed and the file written
// before the fly-in starts, so what is stored does not depend on the animation finishing. A slot
// of the kind with room takes one more; otherwise the first free slot is filled and starts at the
// kind's own `quantity`, which need not be 1.
void InventoryManager::AddingItemWithUI(engine::GameObject* item, const InventoryItemData& data) {
    InventoryItemUI* target = SlotWithRoomFor(data);
    if (target) {
        target->IncreaseQuantity();
    } else if (!inventoryUIsEmpty.empty()) {
        engine::Ref<InventoryItemUI> free = inventoryUIsEmpty.front();
        inventoryUIsEmpty.erase(inventoryUIsEmpty.begin());
        // SaveInventory writes only the filled list, so the slot has to be in it by then. Its
        // position in this list is also the position of its entry in the file.
        inventoryUIsFilled.push_back(free);
        target = free.Get();
        target->inventoryManager = this;
        target->Initialize(data);
    } else {
        // Callers check EnoughSlotForData first; a piece that still finds no room stays in the world.
        engine::Log::Warning("The inventory has no room for \"" + data.name + "\".");
        return;
    }
    SaveInventory();
    TransitionUIToInventory(item, data, target);
}

// A null `item` is accepted: the icon then starts from a default-constructed position.
void InventoryManager::TransitionUIToInventory(engine::GameObject* item, const InventoryItemData& data,
                                               InventoryItemUI* /*itemUI*/) {
    // A routine on the manager, not a chain of completions on the piece: the piece's own hooks may
    // destroy it part way, and the icon must still fly and land from where it was last seen.
    StartRoutine(FlyIn(engine::Ref<engine::GameObject>(item), data.itemImage,
                       item ? item->GetTransform().Position() : engine::Vector3{}));
}

// Runs in timed stages, a shake, a shrink and the icon's flight, with one wait for each. The piece
// is held as a Ref and fetched again after every wait because it may be destroyed in between;
// `lastSeen` then still holds the last position read, and the icon starts from there. The picture
// is taken by value, so the routine does not lean on the caller's data outliving the waits.
engine::Routine InventoryManager::FlyIn(engine::Ref<engine::GameObject> item, engine::Sprite picture,
                                        engine::Vector3 lastSeen) {
    // Stays raised until the last line of the routine; flights can overlap, and each adds one for
    // as long as it runs.
    ++flightsInProgress;
    if (engine::GameObject* piece = item.Get()) {
        engine::tween::ShakeScale(piece->GetTransform(), kShakeSeconds,
                                  engine::Vector3::One() * kShakeStrength, kShakeVibrato, kShakeRandomness,
                                  true);
    }
    co_await engine::WaitSeconds(kShakeSeconds);
    if (engine::GameObject* piece = item.Get()) {
        engine::Transform& t = piece->GetTransform();
        // Works from the scale the piece has now, so a piece that is not at scale one shrinks in
        // proportion instead of jumping to a fixed size.
        engine::tween::Scale(t, t.LocalScale() * kShrinkScale, kShrinkSeconds);
        lastSeen = t.Position();
    }
    co_await engine::WaitSeconds(kShrinkSeconds);
    if (engine::GameObject* piece = item.Get()) {
        lastSeen = piece->GetTransform().Position();
        // Only hidden for now: the object itself is destroyed on arrival, after the flight.
        piece->SetActive(false);
    }

    engine::Ref<ObjectToInventoryTransactionUI> icon;
    // The icons form a pool. One is taken from the front for the flight and put at the back on
    // landing, so two overlapping flights do not share an icon. With the pool empty the flight
    // goes on without a picture.
    if (!objectToInventoryTransactionUIs.empty()) {
        icon = objectToInventoryTransactionUIs.front();
        objectToInventoryTransactionUIs.erase(objectToInventoryTransactionUIs.begin());
    }
    engine::RectTransform* iconRect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* goal = inventoryButtonMidllePosition.Get();
    if (iconRect && goal) {
        // Both ends are canvas points turned into anchored positions of the icon's own rect, since
        // its anchors need not match those of the goal.
        iconRect->anchoredPosition = iconRect->AnchoredPositionFor(WorldToCanvasPoint(lastSeen));
        icon->Initialize(picture);
        engine::ui::AnchorMove(*iconRect, iconRect->AnchoredPositionFor(CentreOf(*goal)), kFlightSeconds);
    }
    // Waited out even when no icon flies, so the button's shake and the end of the piece come at
    // the usual time.
    co_await engine::WaitSeconds(kFlightSeconds);

    // Arrival.
    ShakeButton();
    if (ObjectToInventoryTransactionUI* landed = icon.Get()) {
        landed->GetGameObject().SetActive(false);
        objectToInventoryTransactionUIs.push_back(icon);
    }
    const InventoryButton* button = inventoryButton.Get();
    // The highlight announces something new in the inventory, so it stays off while the panel is
    // already open. InventoryButton::Open turns it off again through CloseOutline.
    if (engine::GameObject* highlight = outline.Get(); highlight && !(button && button->IsOpen()))
        highlight->SetActive(true);
    if (engine::GameObject* piece = item.Get()) engine::Destroy(piece);
    --flightsInProgress;
}

void InventoryManager::ShakeButton() {
    const InventoryButton* button = inventoryButton.Get();
    engine::Button* open = button ? button->button.Get() : nullptr;
    if (!open) return;
    engine::Transform& t = open->GetTransform();
    // A second piece can land while the button still shakes. The running shake is killed and the
    // scale set back to one first; otherwise the new shake would start from a scale caught
    // halfway.
    buttonShake.Kill();
    t.SetLocalScale(engine::Vector3::One());
    // Held as a Ref because the completion runs later, when the button may be gone.
    engine::Ref<engine::GameObject> shaken = &open->GetGameObject();
    buttonShake =
        engine::tween::ShakeScale(t, kButtonShakeSeconds, engine::Vector3::One() * kButtonShakeStrength,
                                  kShakeVibrato, kShakeRandomness, true)
            .OnComplete([shaken] {
                if (engine::GameObject* s = shaken.Get())
                    s->GetTransform().SetLocalScale(engine::Vector3::One());
            });
}

void InventoryManager::CloseOutline() {
    if (engine::GameObject* highlight = outline.Get()) highlight->SetActive(false);
}

// ---------------------------------------------------------------- [SECTION] Slots and the file
void InventoryManager::SaveInventory() {
    // Free slots appear in the file only through `slotCount`; filled ones are listed in the order
    // in which LoadInventory will fill them again. With 12 slots, 2 of them filled, the file holds
    // a slotCount of 12 and two items.
    engine::Json items = engine::Json::Array();
    for (const auto& ui : inventoryUIsFilled) {
        const InventoryItemUI* filled = ui.Get();
        if (!filled || !filled->data) continue;
        engine::Json entry = engine::Json::Object();
        entry.Set("itemName", filled->data->name);
        entry.Set("quantity", static_cast<int>(filled->quantity));
        items.Push(std::move(entry));
    }
    engine::Json wrapper = engine::Json::Object();
    wrapper.Set("slotCount", SlotCount());
    wrapper.Set("items", std::move(items));
    WriteWrapper(saveFilePath, wrapper, true);
}

void InventoryManager::LoadInventory() {
    InventoryFile file = ReadInventoryFile(saveFilePath, itemDatas.Get());
    // Without a file there is nothing to restore, so the starting grid itself becomes the first
    // file.
    if (!file.present) {
        SaveInventory();
        return;
    }
    // More saved kinds than slots grows the grid too: a kind is never dropped for want of a slot.
    const int wanted = std::max(file.slotCount, static_cast<int>(file.items.size()));
    if (static_cast<int>(file.items.size()) > std::max(file.slotCount, SlotCount()))
        engine::Log::Warning("\"" + saveFilePath +
                             "\" lists more items than slots; the grid grows to hold them.");
    // For a file with slotCount 10 and 12 items, `wanted` is 12, and so is the target unless
    // kMaxSlotCount is lower. A grid that already has more slots than the target is not shrunk.
    const int target = std::min(wanted, kMaxSlotCount);
    while (SlotCount() < target) CreateNewSlot();
    for (const InventoryFile::Item& item : file.items) {
        if (inventoryUIsEmpty.empty()) break;
        AddItemToInventoryFromLoad(*item.data, item.quantity);
    }
    for (auto& ui : inventoryUIsEmpty)
        if (InventoryItemUI* free = ui.Get()) free->inventoryManager = this;
    // A file that needed mending is kept aside and rewritten from what loaded, so the next save
    // never overwrites the only copy of what it held.
    if (file.mended) {
        engine::Log::Warning("\"" + saveFilePath + "\" was mended; " + engine::KeepAside(saveFilePath));
        SaveInventory();
    } else if (SlotCount() != file.slotCount) {
        // Nothing was lost, only the count was behind the grid: the file catches up.
        if (SlotCount() > file.slotCount && file.slotCount >= static_cast<int>(file.items.size()))
            engine::Log::Warning("\"" + saveFilePath + "\" lists " + std::to_string(file.slotCount) +
                                 " slots, fewer than the inventory starts with; those are kept.");
        SaveInventory();
    }
}

// Adds one free slot at the end of the free list, then refreshes the slot names and the next cost,
// which both depend on the number of slots. It does not save, so LoadInventory can grow the grid
// without rewriting the file for each slot; callers save when they are done.
void InventoryManager::CreateNewSlot() {
    if (SlotCount() >= kMaxSlotCount || !slot) return;
    engine::GameObject* created =
        engine::Instantiate(slot, slotParent ? &slotParent->GetTransform() : nullptr);
    if (!created) return;
    created->GetTransform().SetLocalScale(engine::Vector3::One());
    InventoryItemUI* ui = created->GetComponent<InventoryItemUI>();
    if (!ui) {
        engine::Log::Error("The inventory's slot template has no InventoryItemUI.");
        // Left in the grid, this object would be a tile that neither slot list knows.
        engine::Destroy(created);
        return;
    }
    ui->inventoryManager = this;
    inventoryUIsEmpty.emplace_back(ui);
    NameSlotsByGridPosition();
    FindNewEnergyCount();
}

void InventoryManager::IncreaseSlotCount() {
    // Checked here as well as in CreateNewSlot, so at the cap there is no needless save or
    // vibration either.
    if (SlotCount() >= kMaxSlotCount) return;
    CreateNewSlot();
    SaveInventory();
    Vibrations::Light(false);
}

// The cost follows the number of slots bought so far, and the last cost repeats once the list runs
// out. With 8 starting slots and costs {5, 10, 20}, a grid of 10 has 2 bought and asks 20; a grid
// of 13 has 5 bought, is held to index 2 and asks 20 as well. An empty list asks 0.
int InventoryManager::NextSlotCost() const {
    if (energyCountsForBuyingSlots.empty()) return 0;
    // Kept at 0 or more: a negative number cast to size_t would turn huge and pick the last cost
    // instead of the first.
    const int bought = std::max(0, SlotCount() - static_cast<int>(startingSlotCount));
    const size_t k = std::min(static_cast<size_t>(bought), energyCountsForBuyingSlots.size() - 1);
    return energyCountsForBuyingSlots[k];
}

void InventoryManager::FindNewEnergyCount() {
    if (EnergyUser* user = energyUser.Get()) {
        // Set before the two calls below, so that they work from the new cost.
        user->energyToUse = NextSlotCost();
        user->EnergyCountChanged();
        user->CheckForEnoughEnergy();
    }
    // A full grid offers no more slots: the button goes rather than taking energy for nothing.
    if (engine::Button* button = newSlotButton.Get())
        button->GetGameObject().SetActive(SlotCount() < kMaxSlotCount);
}

bool InventoryManager::ItemAlreadyIn(const InventoryItemData& data) const {
    int index = -1;
    return ItemAlreadyInWithIndex(data, index);
}

// `index` is a position in the filled list, not in the grid, and becomes -1 when the kind is not
// there. Unlike SlotWithRoomFor, the first slot of the kind counts even when it is full.
bool InventoryManager::ItemAlreadyInWithIndex(const InventoryItemData& data, int& index) const {
    for (size_t i = 0; i < inventoryUIsFilled.size(); ++i) {
        const InventoryItemUI* filled = inventoryUIsFilled[i].Get();
        if (filled && filled->data && filled->data->name == data.name) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

// The last step of InventoryItemUI::EmptyUI, which has already cleared the slot's kind and count.
// Dead references are dropped from the filled list along with the slot.
void InventoryManager::AddUIToEmptyList(InventoryItemUI& ui) {
    auto& filled = inventoryUIsFilled;
    filled.erase(std::remove_if(filled.begin(), filled.end(),
                                [&](const engine::Ref<InventoryItemUI>& r) { return !r || r.Get() == &ui; }),
                 filled.end());
    // Put at the front, so this slot is the next one to be filled.
    inventoryUIsEmpty.insert(inventoryUIsEmpty.begin(), engine::Ref<InventoryItemUI>(&ui));
    // The popup must not stay open for a slot that no longer holds a kind.
    if (currentClickedItemUI.Get() == &ui) ClosePlaceSellButtons();
    SaveInventory();
    // Keeps the filled slots together at the start of the grid: with 3 still filled, at child
    // positions 0 to 2, the emptied one moves to position 3. The names are taken from these
    // positions, so they are renewed after the move.
    ui.GetTransform().SetSiblingIndex(static_cast<int>(filled.size()));
    NameSlotsByGridPosition();
}

// Each child is named by its position, counted from 0: with the prefix "Slot_" the third child
// becomes "Slot_2". Without a grid or a prefix the names are left alone.
void InventoryManager::NameSlotsByGridPosition() {
    const engine::GameObject* grid = slotParent.Get();
    if (!grid || slotNamePrefix.empty()) return;
    const engine::Transform& t = grid->GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        t.GetChild(i)->GetGameObject().SetName(slotNamePrefix + std::to_string(i));
}

// Unlike AddingItemWithUI, this neither saves nor adds to a slot of the same kind: one saved entry
// takes one slot, so a kind spread over two slots, 255 and 40, comes back spread the same way.
void InventoryManager::AddItemToInventoryFromLoad(const InventoryItemData& data, int quantity) {
    if (inventoryUIsEmpty.empty()) return;
    engine::Ref<InventoryItemUI> free = inventoryUIsEmpty.front();
    inventoryUIsEmpty.erase(inventoryUIsEmpty.begin());
    inventoryUIsFilled.push_back(free);
    InventoryItemUI* ui = free.Get();
    if (!ui) return;
    ui->inventoryManager = this;
    ui->Initialize(data);
    // Set after Initialize, which has just put in the kind's starting count. The clamp comes
    // before the cast: 0 becomes 1, and 300 becomes 255 where a bare cast to a byte would give 44.
    // The labels then have to be drawn once more.
    ui->quantity =
        static_cast<uint8_t>(std::clamp(quantity, 1, static_cast<int>(InventoryItemUI::kMaxQuantity)));
    ui->ShowCount();
}

// Looks at the name of the kind's template, not at the kind's own name, and accepts the tutorial
// name anywhere inside it.
bool InventoryManager::TutorialTableInInventory() const {
    return std::any_of(
        inventoryUIsFilled.begin(), inventoryUIsFilled.end(), [](const engine::Ref<InventoryItemUI>& r) {
            const InventoryItemUI* ui = r.Get();
            return ui && ui->data &&
                   ui->data->associatedTemplate.name.find(kTutorialTableName) != std::string::npos;
        });
}

// ---------------------------------------------------------------- [SECTION] The place/sell popup
void InventoryManager::OnItemClicked(const InventoryItemData* item, InventoryItemUI& itemUI) {
    // A kind without a template has nothing to create, so its tap closes the popup instead of
    // offering to place it.
    if (!item || !item->associatedTemplate) {
        ClosePlaceSellButtons();
        return;
    }
    OpenPlaceSellButtons(*item, itemUI);
}

void InventoryManager::OpenPlaceSellButtons(const InventoryItemData& item, InventoryItemUI& itemUI) {
    // The kind is remembered beside the slot so that the place and sell handlers can tell whether
    // the slot still holds what the popup was opened for.
    currentClickedItemData = &item;
    currentClickedItemUI = &itemUI;
    const std::string price = "$" + engine::FormatGeneral(SalePriceOf(item));
    if (engine::Label* label = sellingPrice.Get()) label->text = price;
    engine::GameObject* popup = placeSellUI.Get();
    if (!popup) return;
    auto* popupRect = popup->GetComponent<engine::RectTransform>();
    const auto* slotRect = itemUI.GetComponent<engine::RectTransform>();
    if (popupRect && slotRect) {
        // The authored offset is added to the slot's centre in canvas units, and only the sum is
        // converted to the popup's own anchors.
        const engine::Vector2 at =
            CentreOf(*slotRect) + engine::Vector2{placeSellUIPosition.x, placeSellUIPosition.y};
        popupRect->anchoredPosition = popupRect->AnchoredPositionFor(at);
    }
    popup->SetActive(true);
    Vibrations::Light(false);
}

// Forgets the selection as well as hiding the popup, so a later press of place or sell finds
// nothing to act on. A caller that still needs the slot or the kind must copy them first, as both
// handlers below do.
void InventoryManager::ClosePlaceSellButtons() {
    currentClickedItemData = nullptr;
    currentClickedItemUI.Reset();
    if (engine::GameObject* popup = placeSellUI.Get()) popup->SetActive(false);
}

// The slot's count is not touched here. The placer lowers it once the piece is put down, so until
// then the inventory still counts the piece.
void InventoryManager::OnPlaceButtonClicked() {
    InventoryItemUI* ui = currentClickedItemUI.Get();
    const InventoryItemData* data = currentClickedItemData;
    // The slot may have been emptied or filled with another kind since the popup opened; the press
    // is then ignored.
    if (!ui || !data || ui->data != data || !data->associatedTemplate) return;
    engine::GameObject* copy = engine::Instantiate(data->associatedTemplate);
    if (!copy) return;
    // Tried before anything on the screen changes: on failure the copy is destroyed, and the popup
    // and the panel stay as they were.
    if (!StartPlacing(*copy, *ui)) {
        engine::Log::Warning("\"" + data->name + "\" cannot be placed: no placer or no placement parts.");
        engine::Destroy(copy);
        return;
    }
    ClosePlaceSellButtons();
    // Has to come after StartPlacing, because Close asks the placer whether it holds a piece and
    // then keeps the on-screen buttons hidden.
    if (InventoryButton* button = inventoryButton.Get()) button->Close();
    Vibrations::Light(false);
}

// Sells one piece per press, at the same remembered price the popup showed.
void InventoryManager::OnSellButtonClicked() {
    InventoryItemUI* ui = currentClickedItemUI.Get();
    const InventoryItemData* data = currentClickedItemData;
    if (!ui || !data || ui->data != data) return;
    const float price = SalePriceOf(*data);
    ClosePlaceSellButtons();
    // Also writes the file, so no save is needed here: with pieces left the slot saves directly,
    // and at 0 it goes through EmptyUI to AddUIToEmptyList, which saves. The money is added only
    // after the piece has left the slot.
    ui->DecreaseQuantity();
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager))
        money->IncreaseMoneyAndWrite(price, GetTransform().Position(), true, true);
    Vibrations::Light(false);
}

}  // namespace game
