// The state snapshot: one section per subsystem, each present only when its objects are.
//
// [SECTION] Frame   [SECTION] Money and banner   [SECTION] Demo stations   [SECTION] Panels and log
#include "snapshot.h"

#include "economy/simulation_money_manager.h"
#include "engine/core/log.h"
#include "engine/ui/graphics.h"
#include "frame/full_screen_panel.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "scene/demo_stations.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

namespace {

// ---------------------------------------------------------------- [SECTION] Frame
void AddFrame(engine::World& world, Json& out) {
    out["scene"] = world.ActiveScene().BuildIndex();
    // The cast fixes the stored type as a signed 64-bit integer, whatever type the frame counter
    // itself has.
    out["frame"] = static_cast<int64_t>(world.GetTime().frameCount);
    out["time"] = world.GetTime().time;
}

// ---------------------------------------------------------------- [SECTION] Money and banner
void AddMoneyAndBanner(Json& out) {
    const game::SimulationGameComponents* game = game::SimulationGameComponents::Instance();
    // With no components instance neither "banner" nor "money" is written, so a reader has to take
    // a missing key as "not in this scene", not as a hidden banner or a balance of zero.
    if (!game) return;
    if (const game::NotificationManager* banner = game->notificationManager.Get()) {
        Json b = Json::Object();
        b["visible"] = banner->IsBannerVisible();
        b["text"] = banner->BannerText();
        out["banner"] = std::move(b);
    }
    if (const game::SimulationMoneyManager* money = game->moneyManager.Get()) {
        out["money"] = money->money;
        // The label is read from the text object on its own, not formatted from the number above,
        // so a script can check that the two agree. With no text object it is an empty string.
        out["moneyLabel"] = money->moneyText ? money->moneyText->text : std::string();
    }
}

// ---------------------------------------------------------------- [SECTION] Demo stations
// The two demo stations that stand in until the real stations arrive.
void AddDemoStations(engine::World& world, Json& out) {
    const game::DemoBell* bell = world.FindComponent<game::DemoBell>(true);
    const game::DemoLamp* lamp = world.FindComponent<game::DemoLamp>(true);
    // One station is enough for the section: with a bell and no lamp, "demo" holds the two bell
    // fields and has no "lampOn".
    if (!bell && !lamp) return;
    Json d = Json::Object();
    if (bell) {
        d["bellRings"] = bell->RingCount();
        d["bellShaking"] = bell->IsShaking();
    }
    if (lamp) d["lampOn"] = lamp->isOn;
    out["demo"] = std::move(d);
}

// ---------------------------------------------------------------- [SECTION] Panels and log
void AddPanelsAndLog(engine::World& world, Json& out) {
    Json panels = Json::Array();
    for (game::FullScreenPanel* panel : world.FindComponents<game::FullScreenPanel>(false)) {
        // A panel that has no panelName is listed under its object's name, so an open panel is not
        // lost from the list.
        panels.Push(panel->panelName.empty() ? panel->GetGameObject().Name() : panel->panelName);
    }
    out["panels"] = std::move(panels);
    Json log = Json::Array();
    // Each entry becomes one string, the level name, a colon and the message. Like "panels", "log"
    // is written on every snapshot and is an empty array when there is nothing to tell.
    for (const engine::LogEntry& entry : engine::Log::RecentProblems()) {
        log.Push(std::string(engine::LogLevelName(entry.level)) + ": " + entry.message);
    }
    out["log"] = std::move(log);
}

}  // namespace

// Each helper writes its own top-level keys straight into the shared object, and one that finds
// its objects missing returns without adding anything. A new section therefore needs a key that no
// other helper uses, because assigning to an existing key replaces what was there.
engine::Json BuildSnapshot(engine::World& world) {
    Json out = Json::Object();
    AddFrame(world, out);
    AddPlayerSection(world, out);
    AddMoneyAndBanner(out);
    AddDaySections(world, out);
    AddCustomerSections(world, out);
    AddStarSections(world, out);
    AddStaffSections(world, out);
    AddTraySections(world, out);
    AddKitchenSection(world, out);
    AddPassSection(world, out);
    AddCounterSection(world, out);
    AddSupplySections(world, out);
    AddBoxSections(world, out);
    AddPlacementSection(world, out);
    AddInventorySection(world, out);
    AddFurnitureSections(world, out);
    AddDemoStations(world, out);
    AddPanelsAndLog(world, out);
    return out;
}

}  // namespace app
