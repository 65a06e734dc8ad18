#include "engine/device/haptics.h"

#include <array>

#include "engine/core/log.h"

namespace engine {

namespace {

// Strengths and durations chosen so the presets stay apart on a typical pad: impacts scale with
// weight, money gains are short and bright, failures long and dull.
constexpr std::array<HapticPreset, 13> kPresets = {{
    {"LightImpact", 0.15f, 0.35f, 40},
    {"SoftImpact", 0.25f, 0.15f, 60},
    {"MediumImpact", 0.40f, 0.50f, 60},
    {"HeavyImpact", 0.80f, 0.60f, 90},
    {"RigidImpact", 0.30f, 0.80f, 35},
    {"Selection", 0.00f, 0.25f, 25},
    {"Success", 0.30f, 0.60f, 120},
    {"Warning", 0.50f, 0.50f, 160},
    {"Failure", 0.70f, 0.40f, 220},
    {"Stack", 0.20f, 0.45f, 45},
    {"Buy", 0.35f, 0.60f, 80},
    {"GetMoney", 0.25f, 0.55f, 70},
    {"SpendMoney", 0.40f, 0.30f, 90},
}};

}  // namespace

const HapticPreset* HapticPresets::Find(std::string_view name) {
    for (const HapticPreset& p : kPresets) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::span<const HapticPreset> HapticPresets::All() {
    return kPresets;
}

}  // namespace engine
