// The object placer in a small room: where a piece may go down, the tint, the wall snap, turning,
// placing and cancelling.
#include "placer_fixture.h"

namespace placer_test {

// ---------------------------------------------------------------- where a piece may go down
TEST_F(PlacerTest, AFloorTableHalfOutsideItsAreaIsRedAndGreenOnceWhollyInside) {
    // The area covers x in [-2, 2]; the player at x = 1.6 holds the 1 m table half over the edge.
    MakeArea("Dining", {0.0f, 0.0f, 2.0f}, {4.0f, 2.5f, 4.0f}, AreaTypes::Restaurant);
    Piece table = MakePiece("Table", {1.0f, 0.75f, 1.0f}, AreaTypes::Restaurant);
    // The placement point is 2 m ahead, so the table's middle is at x = 2 and it spans 1.5 to 2.5,
    // while the area ends at 2.
    StandAt({2.0f, 0.0f, 0.0f});
    Open(table);
    Run(0.1f);
    // Touching the area and lying wholly inside it are tracked apart: the list already holds the
    // area while the flag is still false.
    EXPECT_EQ(placer->touchedCorrectAreas.size(), 1u);
    EXPECT_FALSE(placer->objectIsFullyInsideCorrectArea);
    EXPECT_FALSE(placer->ReadyToPlace());
    EXPECT_TRUE(IsTint(*table.renderer, kRed)) << "half outside the floor area the table is red";
    placer->Place();
    EXPECT_TRUE(placer->IsPlacing()) << "the place button does nothing on a red spot";

    // Now the table spans -0.5 to 0.5 in x and 1.5 to 2.5 in z, well within the area. StandAt()
    // runs the frames that bring the new overlaps, so no further wait is needed.
    StandAt({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(placer->objectIsFullyInsideCorrectArea);
    EXPECT_TRUE(placer->ReadyToPlace());
    EXPECT_TRUE(IsTint(*table.renderer, kGreen)) << "wholly inside and clear the table is green";
    EXPECT_EQ(hub->State(), SimulationPlayer::States::InObjectPlacement);
}

TEST_F(PlacerTest, TwoOverlappingAreasOfTheNeededKindMakeTheSpotInvalid) {
    MakeArea("Dining", {0.0f, 0.0f, 2.0f}, {4.0f, 2.5f, 4.0f}, AreaTypes::Restaurant);
    // The annex shares the dining area's middle and is 3 m wide, so the 1 m table is wholly inside
    // both. Only the number of areas can make this spot invalid.
    PlacementArea* annex = MakeArea("Annex", {0.0f, 0.0f, 2.0f}, {3.0f, 2.5f, 3.0f}, AreaTypes::Restaurant);
    MakeArea("Wall", {0.0f, 0.0f, 2.0f}, {4.0f, 2.5f, 4.0f}, AreaTypes::Wall);  // another kind: ignored
    Piece table = MakePiece("Table", {1.0f, 0.75f, 1.0f}, AreaTypes::Restaurant);
    Open(table);
    Run(0.1f);
    // Three area volumes are touched, but the list takes only those of the piece's own kind.
    EXPECT_EQ(placer->touchedCorrectAreas.size(), 2u);
    EXPECT_FALSE(placer->ReadyToPlace());
    EXPECT_TRUE(IsTint(*table.renderer, kRed));
    annex->GetGameObject().SetActive(false);  // its exit comes at once
    Run(0.05f);
    EXPECT_TRUE(placer->ReadyToPlace()) << "one area left, the table wholly inside it";
}

TEST_F(PlacerTest, AnAnyPieceIsValidWhereverNothingOverlapsIt) {
    Piece box = MakePiece("Box", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    // A yaw of 90 degrees turns ahead from +z to +x, so the box stands at (12, 0, 10), which is
    // where the crate and the zone are put below.
    StandAt({10.0f, 0.0f, 10.0f}, 90.0f);  // no area anywhere near
    Open(box);
    Run(0.1f);
    EXPECT_TRUE(placer->ReadyToPlace());
    EXPECT_TRUE(IsTint(*box.renderer, kGreen));
    // Something solid under it turns it red; a trigger does not (a seat's volume, a door's zone).
    BoxCollider* crate = Crate("Crate", {12.0f, 0.0f, 10.0f}, {0.4f, 0.4f, 0.4f});
    BoxCollider* zone = Crate("Zone", {12.0f, 0.0f, 10.0f}, {3.0f, 3.0f, 3.0f});
    // Crate() builds a solid box. The flag is set before the next step, so the zone is never met
    // as a solid one.
    zone->isTrigger = true;
    Run(0.1f);
    EXPECT_FALSE(placer->ReadyToPlace());
    EXPECT_TRUE(IsTint(*box.renderer, kRed));
    // The single entry is the crate. The zone overlaps the box too but is a trigger, and the floor
    // lies 2 cm below the volume.
    EXPECT_EQ(placer->touchedTransforms.size(), 1u);
    crate->GetGameObject().SetActive(false);
    Run(0.05f);
    // The zone is still there at this point, so the green spot also shows that a trigger alone
    // does not block.
    EXPECT_TRUE(placer->ReadyToPlace());
}

TEST_F(PlacerTest, PlaceAsksAgainAndRefusesASpotTakenSinceTheLastFixedStep) {
    Piece box = MakePiece("Box", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    Open(box);
    Run(0.1f);
    ASSERT_TRUE(placer->ReadyToPlace());
    // A crate lands in the spot between two fixed steps: the lists have not heard of it yet.
    Crate("Crate", {0.0f, 0.0f, 2.0f}, {0.3f, 0.3f, 0.3f});
    // No step has run since the crate appeared, so the lists must still say yes. Without this
    // check the refusal below could come from the lists and not from the fresh query.
    ASSERT_TRUE(placer->ReadyToPlace());
    placer->Place();
    EXPECT_TRUE(placer->IsPlacing()) << "the query of this frame disagrees with the stale lists";
    EXPECT_EQ(static_cast<TestPiece*>(box.script)->grounded, 0);
}

// ---------------------------------------------------------------- walls
TEST_F(PlacerTest, AWallPieceSnapsOntoTheWallsPlaneAndAngleOnlyWithinSixUnits) {
    // A wall along z at x = 3; its area reaches 1.5 m into the room, the snap plane 6 cm off it.
    auto* wall =
        MakeArea<WallPlacementArea>("LeftWall", {2.94f, 0.0f, 0.0f}, {1.5f, 2.0f, 10.0f}, AreaTypes::Wall);
    // The shifted centre makes the box run from 2.94 - 0.69 - 0.75 = 1.5 to 2.94 - 0.69 + 0.75 =
    // 3.0 in x, while the object's own position stays at 2.94, the plane pieces snap to.
    wall->GetGameObject().GetComponent<BoxCollider>()->center = {-0.69f, 1.0f, 0.0f};
    wall->isConstantX = true;
    wall->changeAngle = true;
    wall->yAngle = 270.0f;
    Piece frame = MakePiece("Frame", {0.6f, 0.4f, 0.04f}, AreaTypes::Wall);
    frame.script->plusPlacementPosition = {0.0f, 1.2f, 5.0f};  // the frame reaches 7 m ahead
    // Facing the wall (+x) from 7 m: the frame enters the area but is too far to snap.
    OpenAtAngle(frame, 0.0f);
    // The point is 2 + 5 = 7 m ahead, which puts the frame at x = 2.5, inside the area. The player
    // is 7.44 m from the plane, beyond the limit, so touching the area is not enough.
    StandAt({-4.5f, 0.0f, 0.0f}, 90.0f);
    EXPECT_EQ(placer->touchedCorrectAreas.size(), 1u);
    EXPECT_FALSE(placer->ReadyToPlaceForWallObject());
    EXPECT_TRUE(IsTint(*frame.renderer, kRed)) << "further than 6 units the frame is not snapped";
    EXPECT_NEAR(frame.root->GetTransform().LocalPosition().x, 0.0f, 1e-4f);

    // From 3 m the frame snaps onto the plane and turns to the wall's angle.
    frame.script->plusPlacementPosition = {0.0f, 1.2f, 0.0f};
    placer->ClosePlacer();
    OpenAtAngle(frame, 0.0f);
    // The frame is carried at x = 1.9, inside the area, with the player 3.04 m from the plane.
    // Snapping therefore has to move it from 1.9 to 2.94 in x and leave z at 0.3.
    StandAt({-0.1f, 0.0f, 0.3f}, 90.0f);
    const Transform& t = frame.root->GetTransform();
    EXPECT_NEAR(t.Position().x, 2.94f, 1e-4f);
    EXPECT_NEAR(t.Position().z, 0.3f, 1e-3f) << "along the wall the frame stays in front of the player";
    // The angle comes from the wall, not from the opening angle of 0 or the player's yaw of 90.
    EXPECT_NEAR(t.EulerAngles().y, 270.0f, 1e-2f);
    EXPECT_TRUE(placer->ReadyToPlaceForWallObject());
    EXPECT_TRUE(IsTint(*frame.renderer, kGreen));
    placer->Place();
    EXPECT_FALSE(placer->IsPlacing());
    EXPECT_NEAR(t.Position().x, 2.94f, 1e-4f) << "placed where it snapped";
}

// ---------------------------------------------------------------- turning
TEST_F(PlacerTest, TwoRightTurnsGiveHalfATurnAndAPressMidTurnDoesNothing) {
    Piece table = MakePiece("Table", {1.0f, 0.75f, 0.6f}, AreaTypes::Any);
    Open(table);
    Transform& t = table.root->GetTransform();
    placer->RotateRight();
    // A turn lasts longer than 0.25 s and is over by 0.55 s, so the two presses below fall in the
    // middle of it.
    Run(0.25f);
    EXPECT_TRUE(placer->IsTurning());
    placer->RotateRight();  // ignored: the first turn is still running
    placer->RotateLeft();
    Run(0.3f);
    // Had either press been queued or restarted the turn, the piece would still be moving at 0.55
    // s.
    EXPECT_FALSE(placer->IsTurning());
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 0.01f);
    placer->RotateRight();
    Run(0.6f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 180.0f, 0.01f);
    placer->RotateLeft();
    Run(0.6f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 0.01f);

    // A piece at a fixed angle does not turn, and its turn buttons are hidden.
    placer->ClosePlacer();
    auto* right = CreateObject("Right")->AddComponent<Button>();
    // The fixture wires no buttons to the placer, so one is assigned by hand, before the opening
    // that should hide it.
    placer->rightRotateButton = right;
    OpenAtAngle(table, 45.0f);
    EXPECT_FALSE(right->GetGameObject().ActiveSelf());
    // Calling the method directly bypasses the hidden button: the placer itself has to refuse the
    // turn, and 0.6 s would have been enough to finish one.
    placer->RotateRight();
    Run(0.6f);
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 0.01f);
    placer->ClosePlacer();
    EXPECT_TRUE(right->GetGameObject().ActiveSelf()) << "closing shows both turn buttons again";
}

// ---------------------------------------------------------------- placing and cancelling
TEST_F(PlacerTest, TheTintIsOnTheCopysOwnMaterialAndClosingGivesTheOriginalBack) {
    Piece a = MakePiece("A", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    Piece b = MakePiece("B", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);  // shares the template's material
    const Color before = shared->color;
    Open(a);
    Run(0.1f);
    EXPECT_TRUE(IsTint(*a.renderer, kGreen));
    // These compare material pointers, not colours: the held piece has a material of its own while
    // its neighbour still uses the shared one.
    EXPECT_NE(a.renderer->material, shared);
    EXPECT_EQ(b.renderer->material, shared);
    EXPECT_EQ(shared->color.g, before.g) << "the other copies keep their colour";
    placer->Return();
    EXPECT_EQ(a.renderer->material, shared);
    // The tint's alpha is 150/255, so a tint left on the material would show here.
    EXPECT_EQ(a.renderer->material->color.a, 1.0f);
}

TEST_F(PlacerTest, APlacedPieceIsSolidAtOnceAndTargetableOnlyAfterOneSecond) {
    Piece table = MakePiece("Table", {1.0f, 0.75f, 1.0f}, AreaTypes::Any);
    Open(table);
    EXPECT_FALSE(table.solid->Enabled()) << "carried, the piece would shove whoever it passes";
    EXPECT_EQ(table.root->Layer(), 0);
    Run(0.1f);
    placer->Place();
    ASSERT_FALSE(placer->IsPlacing());
    // The cast is valid because MakePiece() gives a piece a TestPiece unless it is told to leave
    // the script out.
    EXPECT_EQ(static_cast<TestPiece*>(table.script)->grounded, 1);
    EXPECT_EQ(table.root->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(table.root->GetTransform().Position().z, 2.0f, 1e-4f) << "it stays where it was put";
    EXPECT_TRUE(table.solid->Enabled());
    EXPECT_FALSE(table.volume->GetGameObject().ActiveSelf()) << "the placement volume hides";
    EXPECT_EQ(hub->State(), SimulationPlayer::States::None);
    // The two waits bracket the one second delay: at 0.9 s the layer is still 0, at 1.05 s the
    // piece has its own layer back.
    Run(0.9f);
    EXPECT_EQ(table.root->Layer(), 0) << "not targetable during the first second";
    Run(0.15f);
    EXPECT_EQ(table.root->Layer(), kInteractableObjectLayer);
}

TEST_F(PlacerTest, CancellingHandsThePieceBackAndLeavesThePlayerFree) {
    Piece box = MakePiece("Box", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    // The offset is set before opening because opening adds it to the shared placement point,
    // which moves from 2 to 3 m ahead.
    box.script->plusPlacementPosition = {0.0f, 0.0f, 1.0f};
    Transform& point = hub->placementItemParent->GetTransform();
    Open(box);
    EXPECT_NEAR(point.LocalPosition().z, kPointAhead.z + 1.0f, 1e-5f);
    Run(0.1f);
    placer->Return();
    // A cancelled piece is told to stack again and is never told it was grounded, so the two
    // endings cannot be confused.
    EXPECT_EQ(static_cast<TestPiece*>(box.script)->stackedAgain, 1);
    EXPECT_EQ(static_cast<TestPiece*>(box.script)->grounded, 0);
    EXPECT_FALSE(placer->IsPlacing());
    EXPECT_TRUE(placer->touchedTransforms.empty());
    EXPECT_NEAR(point.LocalPosition().z, kPointAhead.z, 1e-5f) << "the piece's offset is taken off again";
    EXPECT_EQ(hub->State(), SimulationPlayer::States::None);
    EXPECT_FALSE(placer->GetGameObject().ActiveSelf()) << "the bar hides when idle";
}

TEST_F(PlacerTest, ASecondOpeningCancelsTheFirstPiece) {
    Piece first = MakePiece("First", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    Piece second = MakePiece("Second", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    Open(first);
    Run(0.1f);
    Open(second);
    EXPECT_EQ(static_cast<TestPiece*>(first.script)->stackedAgain, 1)
        << "the first goes back where it came from";
    EXPECT_EQ(first.renderer->material, shared);
    EXPECT_EQ(placer->currentObject.Get(), second.root);
    // Cancelling the first piece ends its own placement, but the player must still come out of the
    // second opening in placement mode.
    EXPECT_EQ(hub->State(), SimulationPlayer::States::InObjectPlacement);
}

TEST_F(PlacerTest, APieceDestroyedWhileHeldGivesThePlayerBack) {
    Piece box = MakePiece("Box", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    Open(box);
    Run(0.1f);
    // Neither Place() nor Return() is called: the placer has to notice by itself, within three
    // frames, that the piece it holds is gone.
    Destroy(box.root);
    Run(0.05f);
    EXPECT_FALSE(placer->IsPlacing());
    EXPECT_EQ(hub->State(), SimulationPlayer::States::None) << "the player is not left in the placement mode";
    EXPECT_FALSE(placer->GetGameObject().ActiveSelf());
}

TEST_F(PlacerTest, ThePieceFollowsTheBodysYawAndNeverTipsWithTheLook) {
    Piece box = MakePiece("Box", {0.5f, 0.5f, 0.5f}, AreaTypes::Any);
    // The pitch is on the camera, a child of the body, while the placement point hangs on the body
    // itself. Only the body's yaw can reach the piece.
    GameObject* eye = CreateObject("Camera", &body->GetTransform());
    eye->GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});  // looking down
    Open(box);
    StandAt({1.0f, 0.0f, 1.0f}, 90.0f);
    const Vector3 at = box.root->GetTransform().Position();
    // From x = 1 and turned to face +x, the point 2 m ahead is at x = 3, with z unchanged at 1.
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
    EXPECT_NEAR(box.root->GetTransform().EulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace placer_test
