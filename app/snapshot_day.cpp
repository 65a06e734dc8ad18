// Snapshot sections "day", "stats", "sign", "dirt".
#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "engine/storage/prefs.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "snapshot_sections.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"

namespace app {

using engine::Json;

void AddDaySections(engine::World& world, Json& out) {
    game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    // This return also leaves out "sign", although the board is searched for in the world and not
    // in these components.
    if (!scene) return;
    if (const game::DayNightCycle* cycle = scene->dayNightCycle.Get()) {
        Json d = Json::Object();
        d["number"] = cycle->day;
        d["part"] = game::DayNightCycle::DayPartName(cycle->dayPart);
        d["cycleTimer"] = cycle->cycleTimer;
        // A label without a text object is reported as an empty string, so the keys of "day" stay
        // the same in every scene that has a cycle.
        d["dayLabel"] = cycle->dayText ? cycle->dayText->text : std::string();
        d["clockLabel"] = cycle->timeText ? cycle->timeText->text : std::string();
        d["endButton"] = cycle->endButton && cycle->endButton->GetGameObject().ActiveInHierarchy();
        out["day"] = std::move(d);
    }
    // The component only decides whether "stats" appears. The figures come from the preference
    // store under the component's keys, and a key not yet stored reads as zero.
    if (scene->dayStatistics) {
        Json s = Json::Object();
        s["income"] = engine::Prefs::GetFloat(game::DayStatistics::IncomeKey, 0.0f);
        s["cost"] = engine::Prefs::GetFloat(game::DayStatistics::CostKey, 0.0f);
        s["customers"] = engine::Prefs::GetInt(game::DayStatistics::CustomerCountKey, 0);
        out["stats"] = std::move(s);
    }
    if (const game::OpenCloseBoard* sign = world.FindComponent<game::OpenCloseBoard>(true)) {
        Json s = Json::Object();
        s["open"] = sign->isOpen;
        // Usability is asked of the class and not of the board found, so it is reported beside
        // "open" and says nothing about whether this board is open.
        s["usable"] = game::OpenCloseBoard::IsUsable();
        out["sign"] = std::move(s);
    }
    if (const game::DirtSpawner* spawner = scene->dirtSpawner.Get()) {
        Json active = Json::Array();
        for (const auto& stain : spawner->activeDirts) {
            // Stains whose reference no longer resolves are left out. With none left, "dirt" is
            // still written, holding an empty "active" list.
            if (const engine::GameObject* go = stain.Get()) active.Push(go->Path());
        }
        Json d = Json::Object();
        d["active"] = std::move(active);
        out["dirt"] = std::move(d);
    }
}

}  // namespace app
