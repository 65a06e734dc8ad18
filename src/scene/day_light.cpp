/*
 * Turns the cycle's hour into a light blend and writes the matching ambient colour, emissions and
 * lamp intensities. Each value comes from a stored base, not from the last frame's result, so
 * nothing accumulates. Without a cycle nothing changes.
 */
#include "scene/day_light.h"

#include "economy/day_night_cycle.h"

namespace game {

float DayLight::GlowFor(float blend) {
    // Blend 0.2625 gives t = 0.25 and a glow of about 0.16; 0.375 gives 0.5 for both.
    const float t = engine::math::Clamp01((blend - kGlowFrom) / (kGlowFull - kGlowFrom));
    return t * t * (3.0f - 2.0f * t);  // smooth at both ends
}

void DayLight::Apply() {
    const DayNightCycle* c = cycle.Get();
    if (!c) return;
    const float blend = c->LightBlend(c->HourOfDay());
    const float glow = GlowFor(blend);
    engine::RenderSettings::ambientColor = engine::Lerp(dayAmbient, nightAmbient, blend);
    const engine::Color tint = facade ? facade->color : engine::Color::White();
    for (const Tinted& t : tinted) {
        if (!t.material) continue;
        t.material->color = engine::Color(t.base.r * tint.r, t.base.g * tint.g, t.base.b * tint.b, t.base.a);
        t.material->emission = t.dayEmission * (1.0f - blend);
    }
    for (const Glowing& g : glowing) {
        if (g.material) g.material->emission = g.nightEmission * glow;
    }
    for (const Lamp& l : lamps) {
        if (engine::Light* light = l.light.Get()) light->intensity = l.nightIntensity * glow;
    }
}

}  // namespace game
