/*
 * Keeps slot i visible exactly while i is below currentRawFoodCount. AddRawFood and RawFoodUsed
 * preserve that rule by pairing a count step with a slot step; the smaller methods do only half
 * the work each. Senders reserve places through incoming, which is read here but changed
 * elsewhere.
 */
#include "kitchen/raw_food_area.h"

#include <algorithm>

namespace game {

void RawFoodArea::OnCreate() {
    // The cap matters because the limit is one byte: 300 slots would otherwise wrap to 44.
    rawFoodLimit = static_cast<uint8_t>(std::min<size_t>(rawFoods.size(), 255));
    currentRawFoodCount = std::min(currentRawFoodCount, rawFoodLimit);
    for (size_t i = 0; i < rawFoods.size(); ++i) ShowSlot(static_cast<int>(i), i < currentRawFoodCount);
}

void RawFoodArea::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(rawFoods.size())) return;
    if (engine::GameObject* slot = rawFoods[static_cast<size_t>(index)].Get()) slot->SetActive(shown);
}

engine::GameObject* RawFoodArea::NextFoodPoint() const {
    // With 3 items shown and 2 flying, the next one aims at index 5, past the places already
    // reserved.
    const size_t index = size_t{currentRawFoodCount} + incoming;
    return index < rawFoods.size() ? rawFoods[index].Get() : nullptr;
}

engine::GameObject* RawFoodArea::LastFoodPoint() const {
    if (currentRawFoodCount == 0 || currentRawFoodCount > rawFoods.size()) return nullptr;
    return rawFoods[currentRawFoodCount - 1u].Get();
}

void RawFoodArea::OpenNewAddedRawFood() {
    ShowSlot(currentRawFoodCount, true);
}

void RawFoodArea::CloseRawFood() {
    ShowSlot(currentRawFoodCount, false);
}

void RawFoodArea::IncreaseRawFood() {
    if (currentRawFoodCount < rawFoodLimit) ++currentRawFoodCount;
}

void RawFoodArea::DecreaseRawFood() {
    if (currentRawFoodCount > 0) --currentRawFoodCount;
}

void RawFoodArea::AddRawFood() {
    if (currentRawFoodCount >= rawFoodLimit) return;
    // The count is also the index of the first hidden slot, so showing comes before counting: at
    // 2, slot 2 appears, then the count becomes 3.
    OpenNewAddedRawFood();
    IncreaseRawFood();
}

void RawFoodArea::RawFoodUsed() {
    if (currentRawFoodCount == 0) return;
    // Here the count drops first: from 3 to 2, after which slot 2, the old top, is hidden.
    DecreaseRawFood();
    CloseRawFood();
}

void RawFoodArea::OpenRawFoodEntry() {
    if (engine::GameObject* entry = rawFoodEntry.Get()) entry->SetActive(true);
    if (engine::GameObject* toPan = rawFoodToPan.Get()) toPan->SetActive(false);
}

void RawFoodArea::OpenRawFoodToPan() {
    if (engine::GameObject* entry = rawFoodEntry.Get()) entry->SetActive(false);
    if (engine::GameObject* toPan = rawFoodToPan.Get()) toPan->SetActive(true);
}

}  // namespace game
