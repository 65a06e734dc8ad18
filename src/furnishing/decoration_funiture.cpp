#include "furnishing/decoration_funiture.h"

namespace game {

void DecorationFuniture::Placed() {}
void DecorationFuniture::Destroyed() {}

}  // namespace game
