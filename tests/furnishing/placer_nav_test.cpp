// Placing and cancelling as the walkers see it: a placed piece is cut out of the navigation mesh
// from the end of the frame it was put down in; a piece being carried never is.
#include <vector>

#include "engine/nav/nav_agent.h"
#include "furnishing/inventory_item_ui.h"
#include "placer_fixture.h"

namespace placer_test {

namespace {
float Bend(const std::vector<Vector3>& corners, float line) {
    float most = 0.0f;
    for (const Vector3& c : corners) most = std::max(most, std::fabs(c.z - line));
    return most;
}
}  // namespace

TEST_F(PlacerTest, AnAgentsPathBendsRoundAPlacedTableButNotRoundOneBeingCarried) {
    NavigationSystem& nav = NavigationSystem::Get(*world);
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav.CalculatePath({-4.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 2.0f}, corners));
    ASSERT_LT(Bend(corners, 2.0f), 0.05f);

    Piece table = MakePiece("Table", {1.2f, 0.75f, 3.0f}, AreaTypes::Any);
    Open(table);
    Run(0.1f);
    nav.Rebake();  // anything may bake meanwhile: a carried piece's obstacle is off
    ASSERT_TRUE(nav.CalculatePath({-4.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 2.0f}, corners));
    EXPECT_LT(Bend(corners, 2.0f), 0.05f) << "the table in the player's hands blocks nobody";

    placer->Place();
    ASSERT_FALSE(placer->IsPlacing());
    EXPECT_TRUE(nav.RebakeRequested());
    world->Step(kFrame);
    EXPECT_FALSE(nav.RebakeRequested()) << "baked once, at the end of the frame it was placed in";
    ASSERT_TRUE(nav.CalculatePath({-4.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 2.0f}, corners));
    EXPECT_GT(Bend(corners, 2.0f), 1.5f) << "the walk goes round the placed table";
}

TEST_F(PlacerTest, APieceThatArrivesStandingIsWalkedRound) {
    NavigationSystem& nav = NavigationSystem::Get(*world);
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav.CalculatePath({-4.0f, 0.0f, 5.0f}, {4.0f, 0.0f, 5.0f}, corners));
    // Pieces re-created standing, as the furniture file does at start: nobody asks for a bake.
    for (int i = 0; i < 3; ++i) {
        Piece p = MakePiece("Loaded" + std::to_string(i), {1.2f, 0.75f, 3.0f}, AreaTypes::Restaurant);
        p.root->GetTransform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.0f, 5.0f});
    }
    ASSERT_TRUE(nav.CalculatePath({-4.0f, 0.0f, 5.0f}, {4.0f, 0.0f, 5.0f}, corners));
    EXPECT_GT(Bend(corners, 5.0f), 1.5f) << "the walkers go round the pieces that arrived standing";
    EXPECT_FALSE(nav.RebakeRequested());
}

TEST_F(PlacerTest, ACancelledInventoryPieceIsDestroyedAndItsSlotKeepsItsCount) {
    Piece chair = MakePiece("Chair", {0.5f, 0.9f, 0.5f}, AreaTypes::Any, false);
    PlaceableInventory* inv = chair.root->AddComponent<PlaceableInventory>();
    inv->placer = &chair.volume->GetGameObject();
    InventoryItemUI* slot = CreateObject("Slot")->AddComponent<InventoryItemUI>();
    slot->quantity = 3;
    inv->itemUI = slot;
    world->Step(kFrame);
    Ref<GameObject> copy = chair.root;
    Open(chair);
    Run(0.1f);
    placer->Return();
    world->Step(kFrame);
    EXPECT_FALSE(copy.IsSet()) << "the copy made for placing is gone";
    EXPECT_EQ(slot->quantity, 3) << "the slot gives nothing up for a cancelled placement";
    EXPECT_FALSE(placer->IsPlacing());
}

}  // namespace placer_test
