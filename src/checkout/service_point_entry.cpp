#include "checkout/service_point_entry.h"

namespace game {

bool ServicePointEntry::ConditionForFrame() {
    return false;
}
void ServicePointEntry::Interact() {
    InteractableObject::Interact();
}
void ServicePointEntry::PlayerEnteredTheComputer() {}

}  // namespace game
