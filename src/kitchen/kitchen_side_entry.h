// KitchenSideEntry: what the two kitchen entry stations share. An entry switches the player into
// its side's fixed camera; moving to the other side and leaving go through its on-screen buttons.
//
// Every change of view is a camera cut now and the stations a second later, so that nothing can be
// tapped while the view is still settling:
//
//   step        enter                                   translate                 exit
//   at once     tray hidden, own camera on, all         buttons hidden, all       own camera off,
//               stations closed, panels and controls    stations closed, other    buttons hidden
//               hidden, look and movement stopped,      side's camera on, own
//               usageStatus = Player                    camera off
//   after 1 s   this side's stations, its buttons       other side's stations     outside again,
//                                                       and buttons               control back
//
// The buttons are hidden during every pause, so a second transition cannot start inside one.
// OvenCookEntry and OvenPreparetionEntry add the side-specific names.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "player/interactable_object.h"

namespace game {

class KitchenComponents;
class OvenManager;

class KitchenSideEntry : public InteractableObject {
  public:
    static constexpr float kTransitionSeconds = 1.0f;  // scaled time between the cut and the stations
    static constexpr const char* kBoxInHandWarning = "You can't enter kitchen with a box in your hand";
    static constexpr float kBoxInHandWarningSeconds = 3.0f;

    engine::Ref<engine::GameObject> camera;            // this side's camera
    engine::Ref<engine::Button> exitButton;            // leaves the kitchen
    engine::Ref<KitchenComponents> kitchenComponents;  // from the scene registry after creation

    void OnCreate() override;
    void OnStart() override;
    // Only while nobody uses the kitchen and the player carries no box.
    bool ConditionForFrame() override;
    // A box in hand is refused with a warning; otherwise the tray is put away and the side entered.
    void Interact() override;

  protected:
    // The side's translate button (right on the cooking side, left on the preparation side).
    virtual engine::Button* TranslateButton() const = 0;
    // OvenManager's stations for this side.
    virtual void SetSideStations(OvenManager& manager) const = 0;
    // The other side's entry.
    virtual KitchenSideEntry* OtherSide() const = 0;

    void Enter();
    void TranslateToOtherSide();
    // Called on the side being moved to.
    void TranslatedHere();
    void Exit();

    void AfterEnter();
    void AfterTranslation() { AfterEnter(); }
    void AfterExit();
    void OpenButtons();
    void CloseButtons();

    OvenManager* Manager() const;

  private:
    void SetCamera(bool shown);

    engine::Subscription translateClick;
    engine::Subscription exitClick;
};

}  // namespace game
