// InteractableObject: the base of every station the player can use (a table, a pan, the sink, the
// counter, a box, a dirt spot, a worker).
//
// A station is targetable while its object is on the interactable layer (15, the registry's
// interactableObjectLayer) and leaves targeting on layer 0. The look ray (TargetLookControl) asks
// ConditionForFrame() when it turns to the station and, on true, calls OpenFrame(): the outline
// lights and the interact button shows actionSprite. Framed <=> the outline is enabled.
//
// Pressing the interact button calls Interact() on the targeted station whether it is framed or
// not, so every Interact() checks its own conditions. A direct touch on the station's collider acts
// only while it is framed, no look swipe is held and the player stands still (TouchContinues).
//
// Virtual operations, in slot order: ConditionForFrame, the creation step (OnCreate), OpenFrame,
// CloseFrame, Interact, ButtonReleased, TouchContinues. Overrides call the base first where it does
// something (the creation step, OpenFrame, CloseFrame, Interact). A hold station replaces the
// direct-touch handler with its own OnPointerDown and OnPointerUp.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace engine {
class Outline;
}

namespace game {

class InteractableObject : public engine::Component {
  public:
    // Scene value: a direct touch acts kTouchDelaySeconds later instead of at once (false on the
    // customer stations).
    bool mouseClickDelayActive = true;
    // The outline highlighter; its enabled flag is the framed flag. Left empty by the scene, the
    // creation step takes the one on this object or else on its parent (customer stations).
    engine::Ref<engine::Outline> outline;
    engine::Sprite actionSprite;  // the icon on the interact button while framed

    // Seconds between a direct touch and its action when mouseClickDelayActive is set; a tap shorter
    // than this has ended, and cleared `rotationActive`, by the time it acts.
    static constexpr float kTouchDelaySeconds = 0.1f;
    // The name the delayed action is scheduled under (cancel it by this name).
    static constexpr const char* kTouchContinues = "TouchContinues";

    // May the station be framed now?
    virtual bool ConditionForFrame() = 0;
    // Colours the outline opaque green.
    void OnCreate() override;
    // Only while the player's state is None: lights the outline and shows actionSprite.
    virtual void OpenFrame();
    // Puts the outline out and gives the interact button its own icon back.
    virtual void CloseFrame();
    // Gives the interact button its own icon back; stations act after calling this.
    virtual void Interact();
    // The interact button was released: hold stations end their hold.
    virtual void ButtonReleased() {}
    // A direct touch: when framed, not turning and standing exactly still, a light haptic pulse
    // and Interact().
    virtual void TouchContinues();

    // The direct touch: now, or kTouchDelaySeconds later when mouseClickDelayActive is set.
    void OnPointerDown(const engine::PointerEventData& event) override;

    bool IsFramed() const;
};

}  // namespace game
