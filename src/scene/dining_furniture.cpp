/*
 * Builds chairs and table bodies from boxes, each given by two opposite corners in its parent's
 * local space. Leg and pedestal heights derive from the layout's seat and table heights, so
 * changing those resizes them. Only the seat and the table top pass a body kind.
 */
#include "scene/dining_furniture.h"

#include "scene/restaurant_layout.h"

namespace game::scene {

using engine::Vector3;
namespace L = layout;

void DiningChair(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 position,
                 float yaw, const MaterialPtr& cushion) {
    const Materials& m = b.Mat();
    engine::GameObject* chair = Builder::Group(name, parent, position, {0.0f, yaw, 0.0f});
    engine::Transform* t = &chair->GetTransform();
    constexpr float kSeat = 0.44f, kLeg = 0.04f;
    const float seat = L::kChairSeatHeight;
    b.Block("Seat", t, {-kSeat * 0.5f, seat - 0.05f, -kSeat * 0.5f}, {kSeat * 0.5f, seat, kSeat * 0.5f},
            m.walnut, Body::Solid);
    b.Block("Cushion", t, {-kSeat * 0.45f, seat, -kSeat * 0.45f},
            {kSeat * 0.45f, seat + 0.04f, kSeat * 0.45f}, cushion);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            // Leg centres sit at 0.22 - 0.04 = 0.18 from the middle, so each leg spans 0.16 to
            // 0.20 and stays 0.02 inside the seat's edge.
            const float x = sx * (kSeat * 0.5f - kLeg), z = sz * (kSeat * 0.5f - kLeg);
            b.Block("Leg", t, {x - kLeg * 0.5f, 0.0f, z - kLeg * 0.5f},
                    {x + kLeg * 0.5f, seat - 0.05f, z + kLeg * 0.5f}, m.walnutDark);
        }
    }
    // The back rises at the chair's far side (local -Z: the chair faces +Z, towards its table).
    b.Block("Back", t, {-kSeat * 0.5f, seat, -kSeat * 0.5f},
            {kSeat * 0.5f, seat + 0.5f, -kSeat * 0.5f + 0.05f}, m.walnut);
}

void DiningTableBody(const Builder& b, engine::Transform* t, const MaterialPtr& runner, bool runnerAlongZ) {
    const Materials& m = b.Mat();
    const float h = kDiningTableTop * 0.5f, top = L::kTableHeight;
    constexpr float kRunnerHalfWidth = 0.14f;
    // With h = 0.45 the runner reaches 0.48, just past the cloth's 0.47, so its ends show beyond
    // the cloth.
    const float across = h + 0.03f;  // the runner hangs a little over both edges
    b.Block("Top", t, {-h, top - 0.05f, -h}, {h, top, h}, m.walnut, Body::Obstacle);
    // Cloth and runner are stacked: the runner starts at the cloth's upper face, top + 0.01, and
    // must end above it to be seen.
    b.Block("Cloth", t, {-h - 0.02f, top, -h - 0.02f}, {h + 0.02f, top + 0.01f, h + 0.02f}, m.linen);
    if (runnerAlongZ) {
        b.Block("Runner", t, {-kRunnerHalfWidth, top + 0.01f, -across},
                {kRunnerHalfWidth, top + 0.015f, across}, runner);
    } else {
        b.Block("Runner", t, {-across, top + 0.01f, -kRunnerHalfWidth},
                {across, top + 0.015f, kRunnerHalfWidth}, runner);
    }
    b.Block("Pedestal", t, {-0.06f, 0.0f, -0.06f}, {0.06f, top - 0.05f, 0.06f}, m.walnutDark);
    b.Block("Foot", t, {-0.3f, 0.0f, -0.3f}, {0.3f, 0.04f, 0.3f}, m.walnutDark);
}

}  // namespace game::scene
