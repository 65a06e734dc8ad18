#include "supplies/box.h"

#include <string>

#include "engine/storage/prefs.h"
#include "frame/registries.h"
#include "supplies/box_save_load.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"
#include "supplies/product_box.h"

namespace game {

void Box::OnCreate() {
    if (templateName.empty()) templateName = GetGameObject().Name();
    if (!saveLoad) {
        if (BoxSaveLoad* store =
                FromScene(&SceneRegistry::boxComponents, &SimulationBoxComponents::boxSaveLoad))
            saveLoad = store;
    }
    if (!data) {
        if (const OrderItem* item = GetComponent<OrderItem>()) data = item->data;
    }
}

int Box::IndexInList() {
    const OrderManager* orders = FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderManager);
    if (!orders || !data) return -1;
    for (size_t i = 0; i < orders->orderItems.size(); ++i) {
        if (orders->orderItems[i].data == data) return static_cast<int>(i);
    }
    return -1;
}

void Box::Save() {
    SaveableObject::Save();
    leftTheStore = false;
    // Contents left under this index by a box whose record was lost with its file belong to no box
    // now: the new one starts full.
    const std::string key = std::string(ProductBox::kSpecificSaveKey) + std::to_string(saveIndex);
    if (engine::Prefs::HasKey(key)) {
        engine::Prefs::DeleteKey(key);
        engine::Prefs::Flush();
    }
}

void Box::TakeSavedName() {
    // A copy re-created inside a creation batch is named before its own creation step has run.
    if (templateName.empty()) templateName = GetGameObject().Name();
    GetGameObject().SetName(templateName + std::to_string(saveIndex));
}

void Box::UnSave() {
    SaveableObject::UnSave();
    leftTheStore = true;
}

void Box::OnAppPause(bool paused) {
    if (!leftTheStore) SaveableObject::OnAppPause(paused);
}

void Box::OnAppQuit() {
    if (!leftTheStore) SaveableObject::OnAppQuit();
}

}  // namespace game
