#include "kitchen/tomato_sauce_pouring.h"

namespace game {
void TomatoSaucePouring::OnEnable() {}
void TomatoSaucePouring::OnDisable() {}
}  // namespace game
