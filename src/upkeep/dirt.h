// Dirt: one stain on the restaurant floor. The player cleans it by holding the interact button (or
// a finger) on it while the fill bar runs and the stain fades; a hired waiter cleans stains too.
//
// A press starts cleaning only while the stain is framed, no look swipe is held, the stain is not
// already being pressed and the fill bar is not busy with another stain (the player has one brush). While it
// lasts a hold check runs every kHoldCheckSeconds: looking at nothing, or at a station that is not a stain,
// stops the fill and the brush. The press itself stays (`isCleaning`) until it is released, so the player
// must release and press again to go on; progress is kept across presses. A press whose stain lost track of
// it (its release went to another station) is over: the next press on the stain starts afresh instead of
// being ignored.
//
// Opacity: each part keeps the opacity it was authored with; UpdateAlpha(a) shows a x that. Each
// part's material is made its own at creation, so fading one stain never fades another that shared
// the material.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "player/interactable_object.h"

namespace game {

class Dirt : public InteractableObject {
  public:
    static constexpr float kCleaningSeconds = 2.0f;    // a fresh stain at cleaning-speed level 0
    static constexpr float kHoldCheckSeconds = 0.2f;   // period of the hold check, scaled time
    static constexpr float kWorkerCleaningPay = 1.0f;  // dollars when the waiter cleans a stain
    static constexpr float kCleaned = 1.0f;            // cleaningProgress of a clean stain

    // The stain's visible parts (scene data): flat decals and solid bits, faded together.
    std::vector<engine::Ref<engine::MeshRenderer>> spriteRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<float> alphaOfSpriteRenderers;  // each part's own opacity, recorded at creation
    std::vector<float> alphaOfMeshRenderers;
    float cleaningProgress = 0.0f;    // 0..1
    bool isCleaning = false;          // a press is in progress
    bool destroyWhenCleaned = false;  // scene setting: removed for good instead of hidden for reuse
    engine::RoutineHandle holdCheck;  // the running hold check; not running when not tracking

    bool ConditionForFrame() override { return true; }
    // Base creation, then the parts' own opacities.
    void OnCreate() override;
    // The interact button: starts cleaning (see the conditions above).
    void Interact() override;
    // The interact button released: the press ends, progress stays.
    void ButtonReleased() override;
    // A finger on the stain starts and ends a press the same way.
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Clamps to 0..1; every part still there shows alpha x its own opacity.
    void UpdateAlpha(float alpha);
    // The fill bar completed: pays, and the stain leaves the floor.
    void Cleaned();
    // The waiter finished it: pays kWorkerCleaningPay without a floating gain.
    void CleanedByWorker();
    // Hidden, fresh and targetable again, ready for a later day.
    void ResetDirt();

    bool IsTracking() const { return holdCheck.IsRunning(); }

  private:
    bool CanStartPress() const;
    void StartPress();
    void EndPress();
    void StopTracking();
    // Closes the fill bar and the brush when they work on this stain (another stain's must go on).
    void CloseFillAndBrush();
    void RemoveOrReset();
    void LeaveFloor();
    // The player's look rests on a stain.
    static bool PlayerLooksAtAStain();
    engine::Routine HoldCheck();
};

}  // namespace game
