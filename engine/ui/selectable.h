// Selectables: widgets that react to the pointer. Selectable (interactable flag, colour tint of
// its graphic), Button, Toggle and ToggleGroup.
//
// A press starts with OnPointerDown on the widget (the router sent it because this widget's object
// was the first pointer handler above the topmost graphic under the finger) and ends with
// OnPointerUp from the same finger, wherever it is by then. A click is a press and a release on
// the same widget: the release point must still reach this widget through the router (a panel
// opened over it in between takes the release). A widget that is not interactable, or sits under a
// CanvasGroup that is not, still blocks the pointer but does nothing.
//
// Several fingers may press one widget; each pointer id is tracked on its own (up to kMaxPresses).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
  public:
    static constexpr int kMaxPresses = 10;

    bool interactable = true;
    // The graphic tinted by state; empty: the graphic on this object.
    Ref<Graphic> targetGraphic;
    // Multipliers of the graphic's colour.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable here and in every CanvasGroup above (up to one that ignores its parents).
    bool IsInteractable() const;
    bool IsPressed() const { return pressCount_ > 0; }
    int PressCount() const { return pressCount_; }
    bool IsPressedBy(int pointerId) const;

    // Forgets presses in progress (a hidden widget cannot be released).
    void OnDisable() override;

  protected:
    Selectable() : UIBehaviour(Kind::Selectable) {}

    // Whether this widget keeps the drags of a press for itself (a slider). The others let a scroll
    // view around them take a press that turns into a drag.
    virtual bool TakesDrag() const { return false; }
    // The press of `pointerId` was handed to someone else (a scroll view): no release, no click.
    virtual void CancelPress(int pointerId) { EndPress(pointerId); }
    // Called by every layout pass before the children of this object are laid out.
    virtual void OnLayoutPass() {}

    bool BeginPress(int pointerId);
    // True when `pointerId` was pressing this widget.
    bool EndPress(int pointerId);
    // For OnPointerUp: ends the press and says whether it was a click (interactable, and the release
    // point reaches this widget).
    bool EndPressIsClick(const PointerEventData& event);

  private:
    friend class UIRegistry;
    friend class UIPointerRouter;
    void ApplyTint(bool interactableInHierarchy);

    int pressIds_[kMaxPresses] = {};
    int pressCount_ = 0;
};

class Button : public Selectable {
  public:
    Event<> onClick;    // press and release on this button
    Event<> onPress;    // pointer down
    Event<> onRelease;  // pointer up, wherever it is (also when a scroll view takes the press)

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    // A button hidden while held reports the release of each press (a hold on the interact
    // button must not stay down forever); one being destroyed stays silent.
    void OnDisable() override;

  protected:
    void CancelPress(int pointerId) override;
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false one always is, once any was.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

  private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOffOthers(Toggle& keep);
    std::vector<Ref<Toggle>> toggles;
};

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    // Shown while on (its enabled flag follows isOn).
    Ref<Graphic> checkmark;

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes; in a group, turning on turns the others off.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group.Get(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    bool isOn = false;
    Ref<ToggleGroup> group;
};

}  // namespace engine
