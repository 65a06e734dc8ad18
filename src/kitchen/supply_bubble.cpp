/*
 * Bobs the marker on a sine wave around a remembered rest position, restarting from rest at each
 * enable.
 */
#include "kitchen/supply_bubble.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void SupplyBubble::OnEnable() {
    // Taken once only: a marker hidden in mid-bob would otherwise adopt its lifted position as the
    // new rest.
    if (!restTaken) {
        rest = GetTransform().LocalPosition();
        restTaken = true;
    }
    phase = 0.0f;
    GetTransform().SetLocalPosition(rest);
}

void SupplyBubble::OnUpdate() {
    if (bobSeconds <= 0.0f) return;
    phase = std::fmod(phase + engine::Time::DeltaTime(), bobSeconds);
    // With the defaults, phase 0.3 of 1.2 s is a quarter turn, giving +0.06; 0.9 s gives -0.06.
    const float lift = bobHeight * std::sin(kTwoPi * phase / bobSeconds);
    GetTransform().SetLocalPosition(rest + engine::Vector3{0.0f, lift, 0.0f});
}

}  // namespace game
