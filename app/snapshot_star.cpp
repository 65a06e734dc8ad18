// Snapshot sections "star", "energy", "energyLabel", "energyCapacity".
#include "economy/energy_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "engine/ui/graphics.h"
#include "frame/registries.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

void AddStarSections(engine::World& /*world*/, Json& out) {
    // The stars and the energy come from separate managers, and either part is written without the
    // other; a missing manager leaves its keys out.
    if (const game::StarManager* stars = game::FromGame(&game::GameRegistry::starManager)) {
        Json s = Json::Object();
        s["level"] = stars->level;
        s["exp"] = stars->exp;
        s["threshold"] = stars->TotalLevelCountToReach();
        s["expLabel"] = stars->expUI ? stars->expUI->text : std::string();
        // Prefers the amount the image shows now and falls back to the manager's target when there
        // is no image, so with an image the figure may differ from the target.
        s["fill"] = stars->expFillingImage ? stars->expFillingImage->fillAmount : stars->FillTarget();
        s["inFlight"] = stars->StarsInFlight();
        const game::StarLevelPanel* panel = stars->panel.Get();
        // A closed panel is reported as null, so its last level and money do not show up as
        // current.
        if (panel && panel->IsOpen()) {
            Json p = Json::Object();
            p["level"] = panel->ShownLevel();
            p["money"] = panel->currentStarLevelPassed.money;
            s["panel"] = std::move(p);
        } else {
            s["panel"] = Json();
        }
        out["star"] = std::move(s);
    }
    if (const game::EnergyManager* energy = game::FromGame(&game::GameRegistry::energyManager)) {
        out["energy"] = energy->energy;
        out["energyLabel"] = energy->energyText ? energy->energyText->text : std::string();
        // The key is written either way: null means that capacityOn is not set, not that the
        // capacity is zero.
        out["energyCapacity"] = energy->capacityOn ? Json(energy->TotalCapacity()) : Json();
    }
}

}  // namespace app
