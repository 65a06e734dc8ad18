// The restaurant's layout as the game's people use it: the navigation mesh over the floors, the
// widget names scripted play reaches, the player on the floor.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "economy/new_day_energy_ui.h"
#include "economy/simulation_money_manager.h"
#include "engine/nav/navigation.h"
#include "frame/boot_game.h"
#include "frame/notification_manager.h"
#include "frame/settings.h"
#include "player/interact_button.h"
#include "player/movement_controller.h"
#include "player/simulation_movement.h"
#include "scene/restaurant_layout.h"
#include "scene_fixture.h"
#include "upkeep/dirt.h"  // dirt_cleaning_canvas.h needs Dirt complete
#include "upkeep/dirt_cleaning_canvas.h"

namespace {

using engine::Vector3;
using scene_test::GameSceneTest;
namespace L = game::layout;

// Checks the loaded restaurant from three sides: the ground people walk on, the widget names
// against the fields that hold them, and the player's body at rest and under a joystick drag. A
// Place pairs a label for failure messages with a world point, and the navigation test feeds such
// pairs to point sampling and path finding. The naming test gathers the objects whose names
// IsFieldName accepts, demands one object per name, then compares a hand-written table of fields
// with the names of the objects they hold.
struct Place {
    const char* name;
    Vector3 point;
};

TEST_F(GameSceneTest, TheNavigationMeshCoversTheRoomsTheSidewalkAndTheCrossing) {
    engine::NavigationSystem* nav = engine::NavigationSystem::Find(*world);
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->HasMesh()) << "the floors were baked when the restaurant loaded";

    constexpr float kNear = 0.3f;  // metres: a point on the mesh right under the asked one
    const std::vector<Place> places = {
        {"dining room", L::kDiningPoint},       {"just inside the entrance", {0.0f, 0.0f, 1.0f}},
        {"kitchen", L::kKitchenPoint},          {"worker room", L::kWorkerRoomPoint},
        {"sidewalk", L::kSidewalkPoint},        {"street crossing", L::kCrossingPoint},
        {"far sidewalk", L::kFarSidewalkPoint}, {"alley", L::kAlleyPoint},
    };
    for (const Place& place : places) {
        Vector3 onMesh;
        // This stops the test on a miss, because the two checks below read onMesh, which means
        // nothing unless the sampling succeeded.
        ASSERT_TRUE(nav->SamplePosition(place.point, kNear, onMesh)) << place.name << " is walkable";
        // The sideways limit is much tighter than the search distance: a place over a hole,
        // answered by mesh 0.2 m to its side, passes the sampling and fails here.
        EXPECT_LT((onMesh - place.point).Horizontal().Length(), 0.05f) << place.name;
        EXPECT_NEAR(onMesh.y, place.point.y, 0.1f) << place.name << " at floor height";
    }

    // Ways the customers and the staff walk: in through the entrance, into the kitchen through its
    // door, across the street, round the side to the back door.
    const std::vector<std::pair<Place, Place>> walks = {
        {{"sidewalk", L::kSidewalkPoint}, {"dining room", L::kDiningPoint}},
        {{"dining room", L::kDiningPoint}, {"kitchen", L::kKitchenPoint}},
        {{"far sidewalk", L::kFarSidewalkPoint}, {"sidewalk", L::kSidewalkPoint}},
        {{"alley", L::kAlleyPoint}, {"kitchen", L::kKitchenPoint}},
    };
    std::vector<Vector3> corners;
    // Only the result of the path search is judged; corners is scratch space shared by the walks.
    // A failed walk does not end the loop, so one run reports every broken connection.
    for (const auto& [from, to] : walks) {
        EXPECT_TRUE(nav->CalculatePath(from.point, to.point, corners))
            << "a walk from the " << from.name << " to the " << to.name;
    }

    // Counters are obstacles: nobody's path runs through them.
    const std::vector<Place> blocked = {
        {"checkout counter", (L::kCheckoutCounterMin + L::kCheckoutCounterMax) * 0.5f},
        {"kitchen counter", {-2.0f, 0.0f, L::kBuildingBack - 0.35f}},
    };
    for (const Place& place : blocked) {
        Vector3 onMesh;
        // The checkout counter's point is the middle of its two corners, so its height is halfway
        // between theirs. Dropping to floor height makes a miss depend on the counter's footprint
        // and not on how high the point lies.
        const Vector3 floor{place.point.x, 0.0f, place.point.z};
        // The search distance is 0.1 m here against 0.3 m above, so that walkable floor beside a
        // counter does not answer for the spot inside it.
        EXPECT_FALSE(nav->SamplePosition(floor, 0.1f, onMesh)) << "the " << place.name << " is not walkable";
    }
}

// Names of the form Type.field, with an index for list fields ("ClickableUIList.clickableUIs[0]").
bool IsFieldName(std::string_view name) {
    // The empty test must come first, since part[0] is read right after it. The casts are needed
    // because the character functions are undefined for negative char values.
    const auto identifier = [](std::string_view part) {
        if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0]))) return false;
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    };
    // The split is at the first dot, so a second one stays in the field part and fails the
    // identifier check: "A.b.c" is refused, as is a plain name such as "Sign".
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view field = name.substr(dot + 1);
    // For "ClickableUIList.clickableUIs[0]" the field is "clickableUIs[0]", the bracket is at 12
    // and the index text is "0]", closing bracket included.
    if (const size_t bracket = field.find('['); bracket != std::string_view::npos) {
        const std::string_view index = field.substr(bracket + 1);
        // Fewer than two characters means no digit: "x[]" leaves "]" and "x[" leaves nothing. The
        // size test also keeps back() from being called on an empty view.
        if (index.size() < 2 || index.back() != ']') return false;
        // Everything before the closing bracket must be a digit, so a double index such as
        // "x[1][2]" fails on its inner bracket.
        if (!std::all_of(index.begin(), index.end() - 1,
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        // Cutting the index off leaves a bare name for the identifier check; "Type.[0]" becomes an
        // empty field and is refused there.
        field = field.substr(0, bracket);
    }
    return identifier(name.substr(0, dot)) && identifier(field);
}

TEST_F(GameSceneTest, WidgetsNamedAfterFieldsAreUniqueAndAreTheOnesTheFieldsReferTo) {
    std::map<std::string, int> counts;
    world->ForEachObject([&](engine::GameObject& o) {
        // Names of any other form are not counted, so ordinary objects may share a name freely.
        if (IsFieldName(o.Name())) ++counts[o.Name()];
    });
    for (const auto& [name, count] : counts) EXPECT_EQ(count, 1) << "only one object is named " << name;

    // The field each name stands for holds that very object.
    auto cycle = Scene().dayNightCycle.Get();
    auto* settings = game::SimulationGameComponents::Instance()->settings.Get();
    auto* notifications = game::SimulationGameComponents::Instance()->notificationManager.Get();
    auto* statistics = Scene().dayStatistics.Get();
    auto* reward = Scene().uiComponents->newDayEnergyUI.Get();
    auto* button = Scene().uiComponents->interactButton.Get();
    auto* joystick = One<game::SimulationMovement>();
    auto* fill = Scene().uiComponents->dirtCleaningCanvas.Get();
    // Holding the widgets as plain Component pointers lets buttons, texts and sliders share one
    // table, with the expected object name as the key.
    const std::map<std::string, const engine::Component*> widgets = {
        {"DayNightCycle.endButton", cycle->endButton.Get()},
        {"DayNightCycle.dayChangerScreen", cycle->dayChangerScreen.Get()},
        {"DayNightCycle.dayText", cycle->dayText.Get()},
        {"DayNightCycle.timeText", cycle->timeText.Get()},
        {"Settings.settingsButton", settings->settingsButton.Get()},
        {"Settings.joystickSlider", settings->joystickSlider.Get()},
        {"Settings.musicSlider", settings->musicSlider.Get()},
        {"Settings.effectsSlider", settings->effectsSlider.Get()},
        {"Settings.vibrationSlider", settings->vibrationSlider.Get()},
        {"Settings.joystickCanvas", settings->joystickCanvas.Get()},
        {"SimulationMoneyManager.moneyText",
         game::SimulationGameComponents::Instance()->moneyManager->moneyText.Get()},
        {"NotificationManager.notificationText", notifications->notificationText.Get()},
        {"NotificationManager.banner", notifications->banner.Get()},
        {"NotificationManager.warningIcon", notifications->warningIcon.Get()},
        {"DayStatistics.newDayButton", statistics->newDayButton.Get()},
        {"DayStatistics.incomeText", statistics->incomeText.Get()},
        {"DayStatistics.profitText", statistics->profitText.Get()},
        {"NewDayEnergyUI.button", reward->button.Get()},
        {"NewDayEnergyUI.energyText", reward->energyText.Get()},
        {"InteractButton.image", button->image.Get()},
        {"SimulationMovement.joystickBG", joystick->joystickBG.Get()},
        {"SimulationMovement.containerRect", joystick->containerRect.Get()},
        {"DirtCleaningCanvas.fillingImage", fill->fillingImage.Get()},
    };
    for (const auto& [name, widget] : widgets) {
        // The next line goes through the pointer, so an unset field has to end the test here.
        ASSERT_NE(widget, nullptr) << name << " is set";
        EXPECT_EQ(widget->GetGameObject().Name(), name) << "the widget in " << name << " carries that name";
    }
    // These four fields hold the object itself and not a component on it, so they stay out of the
    // table and are asked for their name directly.
    EXPECT_EQ(settings->settingsObjects->Name(), "Settings.settingsObjects");
    EXPECT_EQ(statistics->ui->Name(), "DayStatistics.ui");
    EXPECT_EQ(reward->ui->Name(), "NewDayEnergyUI.ui");
    EXPECT_EQ(cycle->endDayHand->Name(), "DayNightCycle.endDayHand");
    ASSERT_NE(settings->settingsObjects->GetTransform().Find(game::Settings::kJoystickRowName), nullptr)
        << "the settings panel has its \"Joystick\" row as a child";
}

TEST_F(GameSceneTest, ThePlayerStandsOnTheFloorJustInsideTheEntranceLookingIn) {
    const Vector3 feet = Body().Position();
    EXPECT_NEAR(feet.y, L::kPlayerSkin, 0.02f) << "resting on the floor, a skin above it";
    EXPECT_NEAR(feet.x, L::kPlayerSpawn.x, 0.01f);
    EXPECT_NEAR(feet.z, L::kPlayerSpawn.z, 0.01f);
    EXPECT_GT(feet.z, L::kBuildingFront) << "inside the front wall";
    EXPECT_TRUE(One<game::MovementController>()->Grounded);
    EXPECT_NEAR(Eye().LocalPosition().y, L::kEyeHeight, 1e-4f) << "the camera at eye height on the body";
    // For a unit direction, 0.95 allows a turn of about 18 degrees away from +Z.
    EXPECT_GT(Eye().Forward().z, 0.95f) << "looking into the dining room";
}

TEST_F(GameSceneTest, TheJoystickWalksThePlayerForwardOnTheFloor) {
    const Vector3 start = Body().Position();
    // A thumb on the left half, pushed up: full speed forward.
    const engine::Vector2 thumb{450.0f, 400.0f};
    driver->PressAt(thumb, 1);
    // The drag goes from y 400 to y 550 with x unchanged. The check for walking straight ahead
    // relies on there being no sideways part.
    driver->DragTo({thumb.x, thumb.y + 150.0f}, 1, 2);
    auto* ring = One<game::SimulationMovement>()->joystickBG.Get();
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf()) << "the ring appears where the thumb lands";
    RunSeconds(1.0f);
    driver->Release(1);
    // These frames let the player come to rest before the end position and the speed are read.
    Run(10);

    const Vector3 end = Body().Position();
    // The bound is below the expected 4 m, which leaves room for getting up to speed. Measuring
    // along z works because the player starts out looking into the room along +Z.
    EXPECT_GT(end.z - start.z, 3.0f) << "about 4 m in a second of walking at full speed";
    EXPECT_NEAR(end.x, start.x, 0.05f) << "straight ahead";
    EXPECT_NEAR(end.y, start.y, 0.02f) << "still on the floor";
    // The comparison is exact: a speed that merely fades towards zero would fail.
    EXPECT_EQ(One<game::MovementController>()->_speed, 0.0f) << "standing still once the thumb lifts";
}

}  // namespace
