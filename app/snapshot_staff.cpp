// Snapshot sections "staff" and "workers".
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphics.h"
#include "frame/registries.h"
#include "snapshot_sections.h"
#include "staff/buy_worker_ui.h"
#include "staff/worker.h"
#include "staff/worker_components.h"
#include "staff/worker_information_ui.h"
#include "upkeep/worker_room_door.h"

namespace app {

using engine::Json;

void AddStaffSections(engine::World& world, Json& out) {
    const game::WorkerComponents* staff = game::FromScene(&game::SceneRegistry::workerComponents);
    // Without worker components neither "staff" nor "workers" is written.
    if (!staff) return;
    Json s = Json::Object();
    s["shown"] = staff->StaffShown();
    const game::WorkerRoomDoor* door = world.FindComponent<game::WorkerRoomDoor>(true);
    // The room counts as open while the door's collider is enabled; a missing door or collider
    // gives false.
    s["roomOpen"] = door && door->collider && door->collider->Enabled();
    const game::BuyWorkerUI* hire = staff->buyUI.Get();
    // The worker reference is read only while a hire is running, so one that is still set at other
    // times is not reported as being hired.
    const game::Worker* hiring = hire && hire->IsHiring() ? hire->worker.Get() : nullptr;
    s["hiring"] = hiring ? Json(hiring->GetGameObject().Path()) : Json();
    const game::WorkerInformationUI* info = staff->informationUI.Get();
    // Gated in the same way by the panel being open. A non-null result also proves that info is
    // non-null, which the block below relies on.
    const game::Worker* shown = info && info->IsOpen() ? info->currentWorker.Get() : nullptr;
    if (shown) {
        Json i = Json::Object();
        i["worker"] = shown->GetGameObject().Path();
        i["text"] = info->remainingTime ? info->remainingTime->text : std::string();
        s["information"] = std::move(i);
    } else {
        s["information"] = Json();
    }
    out["staff"] = std::move(s);

    Json workers = Json::Array();
    for (const auto& ref : staff->workersScript) {
        const game::Worker* w = ref.Get();
        // Empty references are skipped, so an index in "workers" can differ from the one in
        // workersScript; "path" is the dependable key.
        if (!w) continue;
        Json e = Json::Object();
        e["path"] = w->GetGameObject().Path();
        e["name"] = w->workerDescription;
        e["state"] = std::string(w->StateName());
        e["job"] = Json();  // the jobs' own machines are still to come
        e["remaining"] = w->GetRemainingWorkingTime();
        e["position"] = engine::FromVector3(w->GetTransform().Position());
        const engine::NavMeshAgent* agent = w->agent.Get();
        // The tests run left to right: IsOnNavMesh() is asked only of an agent that exists and is
        // active. A disabled agent therefore reads false wherever it stands.
        e["onMesh"] = agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
        workers.Push(std::move(e));
    }
    out["workers"] = std::move(workers);
}

}  // namespace app
