#include "supplies/box_save_load.h"

namespace game {
void BoxSaveLoad::OnCreate() {}
void BoxSaveLoad::OnContentRestored(engine::GameObject&) {}
}  // namespace game
