// Camera: where the scene is seen from. The enabled camera with the highest depth renders; the
// others stay silent. Screen points are window pixels with the origin at the top left.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // On a narrow (portrait) screen the vertical angle widens so the horizontal one stays at least
    // this (degrees, 0 = off, below 180): a tall phone still sees the room, not a slit of it.
    float minHorizontalFieldOfView = 0.0f;
    float nearClip = 0.05f;              // metres
    float farClip = 250.0f;              // metres
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set = layer n is drawn
    float depth = 0.0f;
    Color backgroundColor = Color(0.45f, 0.62f, 0.80f, 1.0f);
    bool drawSky = true;  // clear with the procedural sky, else with backgroundColor

    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera with the highest depth, or null.
    static Camera* Main();

    // The vertical angle drawn on the current screen (degrees): fieldOfView, widened for
    // minHorizontalFieldOfView. Everything that projects uses this one.
    float VerticalFieldOfView() const;
    Matrix4 ViewMatrix() const;        // world to camera, in the renderer's right-handed space
    Matrix4 ProjectionMatrix() const;  // aspect from Screen
    Ray ScreenPointToRay(Vector2 pixels) const;
    Ray ViewportPointToRay(Vector2 viewport) const;  // (0,0) bottom left .. (1,1) top right
    // x, y in window pixels (top left origin); z = distance along the view direction (negative
    // behind the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    bool IsLayerVisible(int layer) const { return (cullingMask >> layer) & 1u; }
};

}  // namespace engine
