#include "kitchen/oven_bell.h"

namespace game {

void OvenBell::OnCreate() {
    InteractableObject::OnCreate();
}
void OvenBell::Interact() {
    InteractableObject::Interact();
}

}  // namespace game
