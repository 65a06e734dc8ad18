/*
 * Keeps one list of enabled cameras for the whole program, picks the one that renders, and
 * converts between world, view and screen space. OnEnable and OnDisable edit the list, and Main
 * scans it on each call. The projection, the rays and the world-to-screen mapping share
 * VerticalFieldOfView and the Screen aspect, so a picked point matches the drawn one. The list
 * holds raw pointers, so a camera has to be disabled before it is destroyed.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        // The comparison is strict: at equal depth the camera enabled first wins.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Inverse of the camera's rigid pose (scale ignored), then z flipped: the world is left-handed
    // with +Z forward, the renderer's view space right-handed looking down -Z.
    const Matrix4 pose = Matrix4::TRS(t.Position(), t.Rotation(), Vector3::One());
    Matrix4 flip;
    flip.m[2][2] = -1.0f;
    return flip * pose.Inverse();
}

float Camera::VerticalFieldOfView() const {
    if (minHorizontalFieldOfView <= 0.0f || minHorizontalFieldOfView >= 180.0f) return fieldOfView;
    // With a minimum of 60 degrees and an aspect of 0.5, tan(30) / 0.5 = 1.155, which gives about
    // 98 degrees vertically.
    const float tanHalf = std::tan(minHorizontalFieldOfView * math::kDeg2Rad * 0.5f) / Screen::Aspect();
    return std::max(fieldOfView, 2.0f * std::atan(tanHalf) * math::kRad2Deg);
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(VerticalFieldOfView(), Screen::Aspect(), nearClip, farClip);
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float tanHalf = std::tan(VerticalFieldOfView() * math::kDeg2Rad * 0.5f);
    // At z = 1 the view's half height is tanHalf, so x and y are plain tangents.
    const Vector3 local{ndcX * tanHalf * Screen::Aspect(), ndcY * tanHalf, 1.0f};
    const Transform& t = GetTransform();
    return Ray{t.Position(), (t.Rotation() * local).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return ViewportPointToRay({pixels.x / w, 1.0f - pixels.y / h});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    const Vector3 d = t.Rotation().Inverse() * (world - t.Position());
    const float tanHalf = std::tan(VerticalFieldOfView() * math::kDeg2Rad * 0.5f);
    // Keeps the divisions below finite for a point level with the eye; the returned z stays the
    // unclamped d.z.
    const float z = std::fabs(d.z) < 1e-6f ? 1e-6f : d.z;
    const float ndcX = d.x / (z * tanHalf * Screen::Aspect());
    const float ndcY = d.y / (z * tanHalf);
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {(ndcX + 1.0f) * 0.5f * w, (1.0f - ndcY) * 0.5f * h, d.z};
}

}  // namespace engine
