/*
 * Hands both hooks to the Furnitures statics; the record goes first, while its object still
 * stands.
 */
#include "furnishing/decoration_funiture.h"

#include "furnishing/furniture.h"

namespace game {

void DecorationFuniture::Placed() {
    Furnitures::SaveRecordOf(GetGameObject());
}

void DecorationFuniture::Destroyed() {
    Furnitures::RemoveRecordOf(GetGameObject());
    RemoveObject();
}

}  // namespace game
