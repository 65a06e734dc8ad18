// The pieces every dining table of the restaurant is made of: its chairs and its dressed top, so
// the decorative tables and the tables customers sit at read as one set.
#pragma once

#include <string>

#include "scene/scene_kit.h"

namespace game {
class Table;
}

namespace game::scene {

inline constexpr float kDiningTableTop = 0.9f;      // a four-seat table, metres square
inline constexpr float kDiningChairOffset = 0.72f;  // chair centres from the table centre, metres

// A chair facing local +Z (its table), its back on the far side; `cushion` tells sets apart.
void DiningChair(const Builder& b, engine::Transform* parent, const std::string& name,
                 engine::Vector3 position, float yaw, const MaterialPtr& cushion);

// The table itself under `t`: top (an obstacle for walkers), cloth, runner, pedestal and foot. The
// runner lies along local X, or along Z when `runnerAlongZ`.
void DiningTableBody(const Builder& b, engine::Transform* t, const MaterialPtr& runner, bool runnerAlongZ);

// How one kind of dining table looks and seats.
struct DiningTableStyle {
    int seats = 2;  // 2 (west and east) or 4 (every side)
    MaterialPtr runner;
    MaterialPtr cushion;
    bool candle = true;
};

// A table customers sit at, under `parent` at `position` (restaurant_tables.cpp): its body,
// chairs and seats with their points and pop-ups, its station, its big collider (on), its chatter.
// On the interactable layer, with its outline off.
Table* BuildDiningTable(const Builder& b, engine::Transform* parent, const std::string& name,
                        engine::Vector3 position, const DiningTableStyle& style);

}  // namespace game::scene
