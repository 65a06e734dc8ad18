// Screenshots of customers in an offscreen window: the door line on the sidewalk seen from the
// street, and customers seated at the tutorial table. Each is compared with the same view before
// anyone came (the people must change the picture where they stand) and written to screens/ for
// a person to look at.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "frame/registries.h"
#include "player/simulation_rotation.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class CustomerScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("customer-screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 8");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    void Stand(engine::Vector3 position, float pitch, float yaw) {
        auto* scene = game::SimulationSceneComponents::Instance();
        scene->playerComponents->player->GetTransform().SetPosition(position);
        game->session.GetWorld().FindComponent<game::SimulationRotation>(true)->SetLook(pitch, yaw);
    }
    // The sign flipped open, and `customers` let in at once (a window draws every frame: the
    // shortcut keeps the waits short).
    void OpenTheRestaurant(int customers) {
        game->Run("goto OpenCloseBoard");
        game->Run("look OpenCloseBoard");
        game->Run("press interact");
        game->Run("release interact");
        for (int i = 0; i < customers; ++i) game->Run("key C");
    }
};

// On the street, looking back at the entrance over the door line.
constexpr engine::Vector3 kStreetView{2.6f, 0.0f, -8.5f};
constexpr float kStreetPitch = 4.0f, kStreetYaw = -20.0f;
// Inside by the entrance, looking at the tutorial table.
constexpr engine::Vector3 kTableView{-4.0f, 0.0f, 0.7f};
constexpr float kTablePitch = 16.0f, kTableYaw = -56.0f;

TEST_F(CustomerScreenshots, TheDoorLineWaitsOnTheSidewalk) {
    Stand(kStreetView, kStreetPitch, kStreetYaw);
    const Shot empty = Take("door_line_empty");
    OpenTheRestaurant(6);
    game->Run("advance 18");
    const engine::Json snapshot = game->Snapshot();
    ASSERT_GE(snapshot.Find("doorLine")->Size(), 3u) << "a line has formed";
    Stand(kStreetView, kStreetPitch, kStreetYaw);
    const Shot line = Take("door_line");
    EXPECT_GT(line.Changed(empty, 0.3f, 0.25f, 0.7f, 0.9f), 0.04f)
        << "people stand where the street was empty";
}

TEST_F(CustomerScreenshots, CustomersSitAtTheTutorialTable) {
    Stand(kTableView, kTablePitch, kTableYaw);
    const Shot empty = Take("tutorial_table_empty");
    OpenTheRestaurant(2);
    game->Run("advance 24");
    const engine::Json snapshot = game->Snapshot();
    const engine::Json* seats = snapshot.Find("tables")->At(0).Find("seats");
    ASSERT_FALSE(seats->At(0).Find("customer")->IsNull()) << "the first seat is taken";
    ASSERT_FALSE(seats->At(1).Find("customer")->IsNull()) << "the second seat is taken";
    Stand(kTableView, kTablePitch, kTableYaw);
    const Shot seated = Take("tutorial_table_seated");
    EXPECT_GT(seated.Changed(empty, 0.2f, 0.2f, 0.8f, 0.8f), 0.04f)
        << "two people and their pop-ups at the table";
}

}  // namespace
}  // namespace app_test
