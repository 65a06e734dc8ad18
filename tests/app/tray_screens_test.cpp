// Screenshots of the ticket strip and the carried tray in an offscreen window, written to screens/
// for a person to look at: the strip expanded with three tickets, the same strip collapsed with
// its badge, and the tray held in front of the camera with two plates. Each picture must differ
// from the same view without them where they stand.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/renderer.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/tray_manager.h"
#include "menu/food.h"
#include "menu/food_list.h"
#include "player/simulation_rotation.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class TrayScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("tray-screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 8");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
        scene = game::SimulationSceneComponents::Instance();
        ASSERT_NE(scene, nullptr);
        // Inside the kitchen's doorway, looking level across the dining room.
        scene->playerComponents->player->GetTransform().SetPosition({-2.0f, 0.0f, 2.0f});
        game->session.GetWorld().FindComponent<game::SimulationRotation>(true)->SetLook(0.0f, 180.0f);
    }
    // Two frames: the strip's layout settles one frame after a ticket lands.
    Shot Take(const std::string& name) {
        game->Run("frames 1");
        return WindowedGameTest::Take(name);
    }
    game::SimulationSceneComponents* scene = nullptr;
};

TEST_F(TrayScreenshots, TheTicketStripExpandedWithThreeTicketsAndCollapsedWithItsBadge) {
    const Shot none = Take("ticket_strip_empty");
    game::FoodCanvasScrollView* board = scene->foodComponents->foodCanvasScrollView.Get();
    const game::FoodList* list = scene->foodComponents->foodList.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(list->foods.size(), 2u);
    board->AddNewFoodRecipe(list->foods[0], true);
    board->AddNewFoodRecipe(list->foods[1], true);
    board->AddNewFoodRecipe(list->foods[0], true);

    const Shot expanded = Take("ticket_strip_expanded");
    EXPECT_GT(expanded.Changed(none, 0.01f, 0.14f, 0.34f, 0.30f), 0.3f)
        << "three cards under the top bar, left";

    game->Run("click FoodCanvasScrollView.button");
    game->Run("advance 0.5");
    const engine::Json tickets = *game->Snapshot().Find("tickets");
    EXPECT_EQ(tickets.Size(), 3u);
    EXPECT_EQ(board->buttonText->text, ">");
    EXPECT_EQ(board->foodCount->text, "3");
    const Shot collapsed = Take("ticket_strip_collapsed");
    EXPECT_GT(collapsed.Changed(expanded, 0.14f, 0.14f, 0.34f, 0.30f), 0.2f)
        << "the second and third cards are gone";
}

TEST_F(TrayScreenshots, TheTrayWithTwoPlatesInFrontOfTheCamera) {
    const Shot none = Take("tray_empty");
    game::TrayManager* trays = scene->playerComponents->tray.Get();
    ASSERT_NE(trays, nullptr);
    for (game::Pool* pool :
         {scene->kitchenComponents->spagettiPool.Get(), scene->kitchenComponents->steakPool.Get()}) {
        ASSERT_NE(pool, nullptr);
        ASSERT_TRUE(trays->TryShowForPlate());
        trays->TakePlateToTray(*pool->SpawnAndGetObject({-2.0f, 1.0f, 1.0f}));
    }
    game->Run("advance 1.2");
    ASSERT_EQ(game->Snapshot().Find("tray")->Size(), 4u);
    EXPECT_NE(trays->CurrentTray()->PlateAt(0), nullptr);
    EXPECT_NE(trays->CurrentTray()->PlateAt(1), nullptr);
    EXPECT_EQ(trays->CurrentTray()->PlateAt(2), nullptr);
    const Shot carried = Take("tray_two_plates");
    EXPECT_GT(carried.Changed(none, 0.2f, 0.65f, 0.8f, 1.0f), 0.1f)
        << "the tray and its plates low in the view";
}

}  // namespace
}  // namespace app_test
