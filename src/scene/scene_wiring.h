// Small components the scene author uses to connect pieces that have no field for each other.
//
// ButtonAction: what a scene button does when clicked (the settings panel's switches, its open and
// close buttons), kept for as long as the component lives.
// StateVisibility: shows an object only while an animator is in one state (the cleaning brush is
// seen only while it scrubs).
// WorldLabelVisibility: world-space canvases are drawn over the finished scene, so a sign's text
// would show through the wall behind it and mirrored from its back. This shows a canvas only while
// the main camera is in front of it, within `maxDistance`, with no wall in between. The wall test
// is a ray; its answer is kept while the eye stays within kRecastDistance of where it was cast, and
// otherwise renewed at most every kMinRecastFrames (every kMaxRecastFrames regardless, for doors
// that move), the labels taking turns: a label shows or hides at most a few frames late, and the
// dining room's labels cost a ray a frame or less instead of one each.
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

    static constexpr float kRecastDistance = 0.1f;  // metres the eye may move before the ray is cast again
    static constexpr int kMinRecastFrames = 3;
    static constexpr int kMaxRecastFrames = 15;

    void OnCreate() override;
    void OnLateUpdate() override;
    // Whether the canvas should show from a camera at `eye`, with a fresh ray.
    bool SeenFrom(engine::Vector3 eye) const;
    // Rays cast by the late steps so far (for tests and benchmarks).
    int RaysCast() const { return raysCast; }

  private:
    bool InFront(engine::Vector3 eye, float& distance) const;
    bool Unobstructed(engine::Vector3 eye, float distance) const;

    engine::Vector3 castEye;  // where the last ray started
    bool castClear = false;   // its answer
    bool hasCast = false;
    int framesSinceCast = 0;
    int raysCast = 0;
};

}  // namespace game::scene
