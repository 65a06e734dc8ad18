/*
 * Keeps a count of sauce units and its picture in step. Part areas switch one slot object per
 * unit, while ScaleInY and TomatoSuce resize the single object sauces[0]. Units come in through
 * AddSauce, which schedules OpenSauce calls, and go out through CloseSauce or GetSauce.
 */
#include "kitchen/sauce_area.h"

#include <algorithm>

#include "engine/core/tween.h"

namespace game {

namespace {
constexpr const char* kOpenSauceCall = "OpenSauce";
}

void SauceArea::OnCreate() {
    if (sauceType == SauceTypes::TomatoSuce && !sauces.empty() && sauces[0]) {
        // The resting height is recorded before the first Redraw moves the object, because later
        // heights are measured from it.
        tomatoSaucePositionY = sauces[0]->GetTransform().LocalPosition().y;
    }
    // The limit must be known before the count is clamped to it below.
    if (sauceType == SauceTypes::Part)
        sauceLimit = static_cast<uint8_t>(std::min<size_t>(sauces.size(), 255));
    currentSauceCount = std::min(currentSauceCount, sauceLimit);
    if (sauceType == SauceTypes::Part) {
        for (size_t i = 0; i < sauces.size(); ++i) ShowSlot(static_cast<int>(i), i < currentSauceCount);
    } else {
        Redraw();
    }
}

int SauceArea::DepositLimit() const {
    // With a limit of 10 and 3 extra units, 7 may be deposited; more extras than the limit give 0,
    // not a negative number.
    return std::max(0, int{sauceLimit} - int{extraSauceCount});
}

void SauceArea::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(sauces.size())) return;
    if (engine::GameObject* slot = sauces[static_cast<size_t>(index)].Get()) slot->SetActive(shown);
}

void SauceArea::AddSauce(uint8_t sauceCount) {
    // Unit k appears k x 0.2 s after the call; overlapping calls each keep their own units.
    for (int k = 0; k < sauceCount; ++k) {
        // The limit is not checked here: each unit meets the cap when its own OpenSauce call
        // fires.
        Schedule(kOpenSauceCall, kUnitStepSeconds * static_cast<float>(k), [this] { OpenSauce(); });
    }
}

void SauceArea::OpenSauce() {
    // The limit is a hard cap: a return to a full area is not counted past what can be shown.
    if (currentSauceCount >= sauceLimit) return;
    if (sauceType == SauceTypes::Part) {
        // The slot to show is the one at the old count, so it is opened before the count rises.
        // The branch below counts first, because Redraw reads the new value.
        OpenNewAddedSauceInPart();
        IncreaseSauce();
    } else {
        IncreaseSauce();
        Redraw();
    }
}

void SauceArea::CloseSauce() {
    if (currentSauceCount == 0) return;
    // Both kinds need the lowered count: it is the index of the slot to hide and the level to
    // redraw.
    DecreaseSauce();
    if (sauceType == SauceTypes::Part) {
        CloseSauceInPart();
    } else {
        Redraw();
    }
}

engine::GameObject* SauceArea::GetSauce() {
    if (currentSauceCount == 0) return nullptr;
    const size_t top = currentSauceCount - 1u;
    // A null result does not mean that nothing was taken. With one level object and a count of 5,
    // index 4 has no object, yet a unit is still removed.
    engine::GameObject* unit = top < sauces.size() ? sauces[top].Get() : nullptr;
    CloseSauce();
    return unit;
}

void SauceArea::IncreaseSauce() {
    // Stops the byte from wrapping to 0; the area's own limit is enforced in OpenSauce.
    if (currentSauceCount < 255) ++currentSauceCount;
}

void SauceArea::DecreaseSauce() {
    if (currentSauceCount > 0) --currentSauceCount;
}

void SauceArea::OpenNewAddedSauceInPart() {
    ShowSlot(currentSauceCount, true);
}

void SauceArea::CloseSauceInPart() {
    ShowSlot(currentSauceCount, false);
}

void SauceArea::OpenSauceEntry() {
    if (engine::GameObject* entry = sauceEntry.Get()) entry->SetActive(true);
    if (engine::GameObject* toPlate = sauceToPlate.Get()) toPlate->SetActive(false);
}

void SauceArea::OpenSauceToPlate() {
    if (engine::GameObject* entry = sauceEntry.Get()) entry->SetActive(false);
    if (engine::GameObject* toPlate = sauceToPlate.Get()) toPlate->SetActive(true);
}

void SauceArea::Redraw() {
    if (sauceType == SauceTypes::ScaleInY) SetSauceScaleToCurrent();
    if (sauceType == SauceTypes::TomatoSuce) SetTomatoSauceScaleToCurrent();
}

void SauceArea::SetSauceScaleToCurrent() {
    // The zero test also protects the division below.
    if (sauces.empty() || !sauces[0] || sauceLimit == 0) return;
    engine::Transform& level = sauces[0]->GetTransform();
    const float share = static_cast<float>(currentSauceCount) / static_cast<float>(sauceLimit);
    engine::Vector3 scale = level.LocalScale();
    // 5 units of 20 give a height of 0.25, and an empty area uses kEmptyScaleY instead of 0. The
    // other two axes keep their scale.
    scale.y = currentSauceCount == 0 ? kEmptyScaleY : share;
    engine::tween::Scale(level, scale, kRedrawSeconds);
}

void SauceArea::SetTomatoSauceScaleToCurrent() {
    SetSauceScaleToCurrent();
    if (sauces.empty() || !sauces[0]) return;
    engine::Transform& level = sauces[0]->GetTransform();
    // The surface rises only over the first half of the capacity: with a limit of 9 the half is 4,
    // so 3 units lift it by 3 steps and 7 units by 4.
    const int rise = std::min<int>(currentSauceCount, sauceLimit / 2);
    engine::Vector3 position = level.LocalPosition();
    // Starting from the recorded height rather than the current one keeps repeated redraws from
    // adding up, even when one begins while the last is still moving.
    position.y = tomatoSaucePositionY + kTomatoRisePerUnit * static_cast<float>(rise);
    engine::tween::LocalMove(level, position, kRedrawSeconds);
}

}  // namespace game
