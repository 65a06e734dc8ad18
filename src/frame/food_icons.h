// The dishes' pictures: code-drawn icons of the shared icon set, one per dish of the catalogue,
// each a plate seen from above with what lies on it.
#pragma once

namespace game {

// Adds the dish icons ("dish-spaghetti", "dish-steak", ...) to the icon set. Repeat calls only
// replace them with themselves.
void RegisterFoodIcons();

}  // namespace game
