// Selectables (see selectable.h).
//
// [SECTION] Selectable   [SECTION] Button   [SECTION] ToggleGroup   [SECTION] Toggle
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Selectable
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        // Disabled groups are passed over entirely, including their ignoreParentGroups.
        if (!group || !group->Enabled()) continue;
        if (!group->interactable) return false;
        // Tested after the group's own flag, so a group that ignores its parents can still block
        // this widget.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

bool Selectable::IsPressedBy(int pointerId) const {
    return std::find(pressIds_, pressIds_ + pressCount_, pointerId) != pressIds_ + pressCount_;
}

void Selectable::OnDisable() {
    pressCount_ = 0;
}

bool Selectable::BeginPress(int pointerId) {
    // A repeated press of the same finger succeeds without a second entry, so one EndPress is
    // enough to clear it.
    if (IsPressedBy(pointerId)) return true;
    if (pressCount_ == kMaxPresses) return false;
    pressIds_[pressCount_++] = pointerId;
    return true;
}

bool Selectable::EndPress(int pointerId) {
    int* end = pressIds_ + pressCount_;
    int* it = std::find(pressIds_, end, pointerId);
    if (it == end) return false;
    // Closes the gap, since only the first pressCount_ slots count: ending 5 in {3, 5, 7} leaves
    // {3, 7}.
    std::copy(it + 1, end, it);
    --pressCount_;
    return true;
}

bool Selectable::EndPressIsClick(const PointerEventData& event) {
    // EndPress runs first so that the press is removed even when the widget has become
    // non-interactable and no click follows.
    if (!EndPress(event.pointerId) || !IsInteractable()) return false;
    const UIPointerRouter* router = GetGameObject().GetWorld().GetSystem<UIPointerRouter>();
    return router && router->HandlerAt(event.screenPixels) == &GetGameObject();
}

void Selectable::ApplyTint(bool interactableInHierarchy) {
    Graphic* graphic = targetGraphic.Get();
    // The fallback is looked up on each call and not stored, so targetGraphic stays empty.
    if (!graphic) graphic = GetComponent<Graphic>();
    if (!graphic) return;
    graphic->tint_ = !interactableInHierarchy ? disabledColor : (IsPressed() ? pressedColor : normalColor);
}

// ---------------------------------------------------------------- [SECTION] Button
void Button::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable() || !BeginPress(event.pointerId)) return;
    onPress.Raise();
}

void Button::OnPointerUp(const PointerEventData& event) {
    // Read before EndPressIsClick removes the press. A release away from the button still raises
    // onRelease but not onClick, and a finger whose press was refused or cancelled raises neither.
    const bool pressed = IsPressedBy(event.pointerId);
    const bool click = EndPressIsClick(event);
    if (!pressed) return;
    onRelease.Raise();
    if (click) onClick.Raise();
}

void Button::OnDisable() {
    const bool leaving = IsDestroyRequested() || GetGameObject().IsDestroyRequested();
    // The count must be taken before Selectable::OnDisable clears it. Listeners then run with the
    // button already unpressed, once for each finger that held it.
    const int held = leaving ? 0 : PressCount();
    Selectable::OnDisable();
    for (int i = 0; i < held; ++i) onRelease.Raise();
}

void Button::CancelPress(int pointerId) {
    // Removing the press here also keeps a later OnPointerUp of this finger silent, so onRelease
    // is not raised twice.
    if (EndPress(pointerId)) onRelease.Raise();
}

// ---------------------------------------------------------------- [SECTION] ToggleGroup
Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles) {
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    // Entries whose toggle is gone are dropped whenever the group's membership is edited.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t.IsSet(); });
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t.IsSet() || t.Get() == &toggle; });
}

void ToggleGroup::TurnOffOthers(Toggle& keep) {
    // Copy: a listener may move toggles between groups.
    const std::vector<Ref<Toggle>> all = toggles;
    for (const Ref<Toggle>& t : all) {
        Toggle* toggle = t.Get();
        // Turning a toggle off never calls TurnOffOthers, so this cannot recurse by itself. IsOn
        // is read at each step because an earlier listener may have changed it.
        if (toggle && toggle != &keep && toggle->IsOn()) toggle->Set(false, true);
    }
}

// ---------------------------------------------------------------- [SECTION] Toggle
void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // Done before the equality check so that the checkmark is brought in line even when the value
    // stays the same.
    if (checkmark) checkmark->SetEnabled(value);
    if (value == isOn) return;
    isOn = value;
    if (value) {
        // isOn is already set, so listeners of the toggles turned off find this one on. They are
        // notified even when `notify` is false, which silences only this toggle, and they run
        // before its own listeners.
        if (ToggleGroup* g = group.Get()) g->TurnOffOthers(*this);
    }
    if (notify) onValueChanged.Raise(value);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group = newGroup;
    if (newGroup) {
        newGroup->Add(*this);
        // A toggle that joins while on wins over the one that was on in the group.
        if (isOn) newGroup->TurnOffOthers(*this);
    }
}

void Toggle::OnPointerDown(const PointerEventData& event) {
    // A press refused here leaves no entry, so the matching release is not a click, even if the
    // toggle has become interactable by then.
    if (IsInteractable()) BeginPress(event.pointerId);
}

void Toggle::OnPointerUp(const PointerEventData& event) {
    if (!EndPressIsClick(event)) return;
    ToggleGroup* g = group.Get();
    // In a group that must keep one on, the toggle that is on stays on.
    if (isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Remove(*this);
}

}  // namespace engine
