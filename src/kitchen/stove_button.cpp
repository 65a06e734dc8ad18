#include "kitchen/stove_button.h"

namespace game {
void StoveButton::Interact() {}
void StoveButton::LightToGreen() {}
void StoveButton::LightToRed() {}
void StoveButton::Light(bool) {}
}  // namespace game
