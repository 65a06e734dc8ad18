#include "kitchen/tray_save_load.h"

namespace game {

void TraySaveLoad::OnCreate() {}
void TraySaveLoad::OnStart() {}
void TraySaveLoad::OnAppPause(bool) {}
void TraySaveLoad::OnAppQuit() {}
TraySaveLoad::SavedData TraySaveLoad::Collect() const {
    return {};
}
void TraySaveLoad::Save() {}
void TraySaveLoad::Load() {}
engine::Json TraySaveLoad::ToJson(const SavedData&) {
    return engine::Json::Object();
}
std::optional<TraySaveLoad::SavedData> TraySaveLoad::FromJson(const engine::Json&, std::string&) {
    return std::nullopt;
}

}  // namespace game
