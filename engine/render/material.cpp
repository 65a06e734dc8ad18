/*
 * Keeps a material's named floats and colours in two flat lists, searched from the front by exact
 * name. Setters overwrite an entry or append one; getters return the caller's fallback when the
 * name is absent, so a missing property is no error. The lists are separate, so one name can live
 * in both.
 */
#include "engine/render/material.h"

namespace engine {
namespace {
// The pointer leads into the list itself and holds only until StoreProperty next grows that list;
// the getters copy the value out at once.
template <typename T>
const T* FindProperty(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& entry : list) {
        if (entry.first == name) return &entry.second;
    }
    return nullptr;
}

template <typename T>
void StoreProperty(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    for (auto& entry : list) {
        if (entry.first == name) {
            // Overwriting in place keeps each name in the list once, as FindProperty stops at the
            // first match.
            entry.second = value;
            return;
        }
    }
    list.emplace_back(std::string(name), value);
}
}  // namespace

std::shared_ptr<Material> Material::Sky() {
    auto sky = std::make_shared<Material>(Color::White(), true);
    sky->SetFloat("_Exposure", 1.0f);
    sky->SetColor("_SkyTint", Color::White());
    sky->SetColor("_ZenithColor", kSkyZenith);
    sky->SetColor("_HorizonColor", kSkyHorizon);
    sky->SetColor("_GroundColor", kSkyGround);
    return sky;
}

void Material::SetFloat(std::string_view name, float value) {
    StoreProperty(floats, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* v = FindProperty(floats, name);
    return v ? *v : fallback;
}

bool Material::HasFloat(std::string_view name) const {
    return FindProperty(floats, name) != nullptr;
}

void Material::SetColor(std::string_view name, Color value) {
    StoreProperty(colors, name, value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Color* v = FindProperty(colors, name);
    return v ? *v : fallback;
}

bool Material::HasColor(std::string_view name) const {
    return FindProperty(colors, name) != nullptr;
}

}  // namespace engine
