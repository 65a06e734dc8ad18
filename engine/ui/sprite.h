// Sprite: names a code-drawn icon (see icons.h), with the ink colour of its pictogram.
#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {

struct Sprite {
    std::string name;             // a registered icon ("bell", "coin"); empty: no icon
    Color tint = Color::White();  // the pictogram's ink
    bool badge = true;            // drawn on a round badge in the image's colour; false: the pictogram alone

    Sprite() = default;
    Sprite(std::string name_, Color tint_ = Color::White(),
           bool badge_ = true)  // NOLINT: a name reads as a sprite
        : name(std::move(name_)), tint(tint_), badge(badge_) {}
    Sprite(const char* name_) : name(name_) {}  // NOLINT: "bell" reads as a sprite
    bool IsSet() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
