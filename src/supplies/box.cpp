#include "supplies/box.h"

namespace game {
void Box::OnCreate() {}
int Box::IndexInList() {
    return -1;
}
void Box::Save() {
    SaveableObject::Save();
}
void Box::UnSave() {
    SaveableObject::UnSave();
}
void Box::OnAppPause(bool paused) {
    SaveableObject::OnAppPause(paused);
}
void Box::OnAppQuit() {
    SaveableObject::OnAppQuit();
}
}  // namespace game
