// Snapshot sections "furniture", "furnitureRecords" and "shop".
#include "customers/furniture_effects.h"
#include "customers/restaurant_manager.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "furnishing/furniture.h"
#include "furnishing/furnitures_save_load.h"
#include "snapshot_sections.h"
#include "staff/worker_pack.h"
#include "supplies/shop_packs.h"

namespace app {

using engine::Json;

namespace {

std::string TypeName(int type) {
    // Saved records hold the type as a plain integer that may match no known type. Such a number
    // is kept as text, so a type of 42 that TypeFromInt does not know reads "42" and the record
    // stays in the list.
    const auto known = game::Furnitures::TypeFromInt(type);
    return known ? std::string(game::Furnitures::TypeName(*known)) : std::to_string(type);
}

// Shared by both kinds of shop pack; the caller passes the button because the two keep it in
// different fields. A pack without a button still gets an entry, with "interactable" false.
Json ButtonEntry(const engine::Component& pack, const engine::Button* button) {
    Json e = Json::Object();
    e["path"] = pack.GetGameObject().Path();
    e["button"] = button ? Json(button->GetGameObject().Path()) : Json();
    // True only when the button accepts presses and is active in the hierarchy, so an enabled
    // button on a closed page reads false.
    e["interactable"] = button && button->interactable && button->GetGameObject().ActiveInHierarchy();
    return e;
}

}  // namespace

void AddFurnitureSections(engine::World& world, Json& out) {
    const game::RestaurantManager* manager = game::FromScene(&game::SceneRegistry::restaurantManager);
    game::Furnitures* registry = manager ? manager->furnitures.Get() : nullptr;
    // Both furniture sections depend on the registry. Without it they are left out, but the shop
    // packs below are still reported.
    if (registry) {
        // Every piece standing in the restaurant (a piece held by the placer stands nowhere yet).
        Json pieces = Json::Array();
        for (const game::Furniture* f : world.FindComponents<game::Furniture>()) {
            const engine::Transform& t = f->GetTransform();
            // A piece with a parent is taken as not standing in the room, so only pieces at the
            // root of the scene are listed. Placing furniture under a parent object would drop it
            // from this section.
            if (t.Parent()) continue;
            Json e = Json::Object();
            e["path"] = f->GetGameObject().Path();
            e["type"] = std::string(game::Furnitures::TypeName(f->type));
            e["position"] = engine::FromVector3(t.Position());
            e["yaw"] = t.EulerAngles().y;
            const auto* effects = f->GetGameObject().GetComponent<game::FurnitureEffects>();
            // A piece without the effects component reports 0 users, the same as one that nobody
            // is using.
            e["users"] = effects ? static_cast<int64_t>(effects->charactersUsingFurniture.size()) : 0;
            pieces.Push(std::move(e));
        }
        out["furniture"] = std::move(pieces);
        // These entries come from the save/load component's records and not from the objects in
        // the scene, so a script can compare them with "furniture". Nothing here pairs the two
        // lists, so do not match them by index.
        if (game::FurnituresSaveLoad* file = registry->furnituresSaveLoad.Get()) {
            Json records = Json::Array();
            for (const game::FurnituresSaveLoad::Record& r : file->Records()) {
                Json e = Json::Object();
                e["type"] = TypeName(r.data.type);
                e["position"] = engine::FromVector3(r.data.position);
                e["eulerAngles"] = engine::FromVector3(r.data.eulerAngles);
                records.Push(std::move(e));
            }
            out["furnitureRecords"] = std::move(records);
        }
    }

    const std::vector<game::ShopPacks*> money = world.FindComponents<game::ShopPacks>(true);
    const std::vector<game::WorkerPack*> workers = world.FindComponents<game::WorkerPack>(true);
    // One kind of pack is enough for "shop" to appear; the list of the other kind is then an empty
    // array.
    if (money.empty() && workers.empty()) return;
    Json shop = Json::Object();
    Json moneyPacks = Json::Array();
    for (const game::ShopPacks* pack : money) moneyPacks.Push(ButtonEntry(*pack, pack->button.Get()));
    shop["moneyPacks"] = std::move(moneyPacks);
    Json workerPacks = Json::Array();
    for (const game::WorkerPack* pack : workers) {
        Json e = ButtonEntry(*pack, pack->energyButton.Get());
        const engine::GameObject* lock = pack->lockObj.Get();
        // Tests the lock's own flag and not the hierarchy, so a lock that is switched on still
        // reads as locked while the page around it is closed, even though "interactable" is false
        // then.
        e["locked"] = lock && lock->ActiveSelf();
        workerPacks.Push(std::move(e));
    }
    shop["workerPacks"] = std::move(workerPacks);
    out["shop"] = std::move(shop);
}

}  // namespace app
