// Snapshot section "placement": whether the placer is open, the object placed (path), the kind of
// area it needs, whether the spot is valid and the piece wholly inside its area, its world
// position and yaw (degrees), and whether a turn is running.
#include "engine/core/math.h"
#include "frame/registries.h"
#include "furnishing/object_placer.h"
#include "snapshot_sections.h"

namespace app {

void AddPlacementSection(engine::World& /*world*/, engine::Json& out) {
    const game::ObjectPlacer* placer = game::FromScene(&game::SceneRegistry::objectPlacer);
    if (!placer) return;
    engine::Json p = engine::Json::Object();
    const engine::GameObject* object = placer->currentObject.Get();
    p["active"] = object != nullptr;
    p["object"] = object ? engine::Json(object->Path()) : engine::Json(nullptr);
    p["areaType"] = std::string(game::PlacementArea::AreaTypeName(placer->NeededArea()));
    p["valid"] = placer->ReadyToPlace();
    p["inside"] = placer->objectIsFullyInsideCorrectArea;
    if (object) {
        p["position"] = engine::FromVector3(object->GetTransform().Position());
        p["yaw"] = object->GetTransform().EulerAngles().y;
    } else {
        p["position"] = engine::Json(nullptr);
        p["yaw"] = engine::Json(nullptr);
    }
    p["turning"] = placer->IsTurning();
    out["placement"] = std::move(p);
}

}  // namespace app
