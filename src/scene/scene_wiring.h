// Small components the scene author uses to connect pieces that have no field for each other.
//
// ButtonAction: what a scene button does when clicked (the settings panel's switches, its open and
// close buttons), kept for as long as the component lives.
// StateVisibility: shows an object only while an animator is in one state (the cleaning brush is
// seen only while it scrubs).
// WorldLabelVisibility: world-space canvases are drawn over the finished scene, so a sign's text
// would show through the wall behind it and mirrored from its back. This shows a canvas only while
// the main camera is in front of it, within `maxDistance`, with no wall in between.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace game::scene {

class ButtonAction : public engine::Component {
  public:
    // Calls `action` on every click of `button` until this component is destroyed.
    void Bind(engine::Button& button, std::function<void()> action);
    bool IsBound() const { return clicked.Active(); }

  private:
    engine::Subscription clicked;
};

class StateVisibility : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> target;  // a child: hiding this object would stop the check
    int visibleStateHash = 0;

    void OnCreate() override { Apply(); }
    void OnLateUpdate() override { Apply(); }

  private:
    void Apply();
};

class WorldLabelVisibility : public engine::Component {
  public:
    engine::Ref<engine::Canvas> canvas;  // a world canvas; empty: the one on this object
    float maxDistance = 12.0f;           // metres from the camera
    uint32_t occluders = 1u;             // layer mask of what hides it (the walls' layer)

    void OnCreate() override;
    void OnLateUpdate() override;
    // Whether the canvas should show from a camera at `eye` (the test of every late step).
    bool SeenFrom(engine::Vector3 eye) const;
};

}  // namespace game::scene
