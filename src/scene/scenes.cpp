#include "scene/scenes.h"

#include <iterator>
#include <memory>

#include "frame/game_icons.h"
#include "scene/boot_scene.h"
#include "scene/onboarding_stand_in.h"
#include "scene/restaurant_build.h"
#include "services/game_sounds.h"

namespace game {

namespace {

// One step a frame while the restaurant loads, so the boot scene's bar moves. The steps share one
// build context, which lives as long as the load's steps do.
void DescribeRestaurant(engine::SceneBuildSteps& steps) {
    auto build = std::make_shared<scene::RestaurantBuild>();
    using Step = void (*)(scene::RestaurantBuild&);
    struct Named {
        const char* label;
        Step run;
    };
    static constexpr Named kSteps[] = {
        {"past the onboarding", scene::TreatAFreshStartAsPastTheOnboarding},
        {"environment", scene::BuildEnvironment},
        {"street", scene::BuildStreet},
        {"shell", scene::BuildShell},
        {"entrance", scene::BuildEntrance},
        {"dining room", scene::BuildDiningRoom},
        {"kitchen", scene::BuildKitchen},
        {"worker room", scene::BuildWorkerRoom},
        {"inner doors", scene::BuildInnerDoors},
        {"dirt", scene::BuildDirt},
        {"player", scene::BuildPlayer},
        {"controls", scene::BuildControls},
        {"panels", scene::BuildPanels},
        {"pools", scene::BuildPools},
        {"menu", scene::BuildMenu},
        {"managers", scene::BuildManagers},
        {"placement", scene::BuildPlacement},
        {"inventory", scene::BuildInventory},
        {"tray and tickets", scene::BuildTrayAndTickets},
        {"supplies", scene::BuildSupplies},
        {"tables", scene::BuildTables},
        {"customers", scene::BuildCustomers},
        {"furniture", scene::BuildFurniture},
        // The sides first: the cooking step hands its stations to the kitchen manager.
        {"kitchen sides and pass", scene::BuildPass},
        {"cooking", scene::BuildCooking},
        {"counter", scene::BuildCounter},
        {"staff", scene::BuildStaff},
        {"boxes", scene::BuildBoxes},
        {"box buttons and label", scene::BuildBoxUI},
        {"shop", scene::BuildShopPacks},
    };
    for (const Named& step : kSteps) {
        steps.Add(step.label, [build, run = step.run] { run(*build); });
    }
}

}  // namespace

void RegisterScenes(engine::World& world) {
    // What the scenes draw and play is the game's own, registered before anything is built.
    RegisterGameIcons();
    RegisterGameSounds();
    world.RegisterScene(kBootSceneIndex,
                        {"Boot", [](engine::SceneBuildSteps& steps) { scene::DescribeBootScene(steps); }});
    world.RegisterScene(kGameSceneIndex, {"Restaurant", DescribeRestaurant});
}

}  // namespace game
