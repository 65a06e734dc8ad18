// The journal of moved transforms: what a drain hands back after moves, re-parenting and
// destruction (physics syncs only what it names).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Checks which watched objects a drain of the world's moved-transform journal names. Each test
// builds a small hierarchy, hooks watches on through WatchOn, moves or re-parents transforms, and
// compares the names from Drain with the expected set. A drain empties the journal, so a test that
// needs a clean start drains once before it measures.
class TransformJournal : public ::testing::Test {
  protected:
    // Names of the objects whose watches the drain visited.
    std::set<std::string> Drain() {
        std::set<std::string> seen;
        world.DrainMovedTransforms(
            [&seen](TransformWatch& w) { seen.insert(static_cast<GameObject*>(w.user)->Name()); });
        return seen;
    }
    TransformWatch& WatchOn(GameObject* go) {
        TransformWatch& w = watches[count++];
        // Drain casts user back to GameObject*, so it has to hold exactly that pointer type.
        w.user = go;
        go->GetTransform().Watch(w);
        return w;
    }
    World world;
    // A fixed array keeps handed-out references valid, which a growing vector would not. A test
    // can take four watches at most, as count only goes up.
    TransformWatch watches[4];
    int count = 0;
};

using Names = std::set<std::string>;

TEST_F(TransformJournal, AMoveAtOrAboveAWatchNamesItAndUnwatchedMovesCostNothing) {
    GameObject* root = CreateObject("Root");
    GameObject* arm = CreateObject("Arm", &root->GetTransform());
    GameObject* hand = CreateObject("Hand", &arm->GetTransform());
    GameObject* lamp = CreateObject("Lamp");
    WatchOn(hand);
    // Throws away whatever the setup journalled, so the size check below speaks of the lamp alone.
    Drain();

    lamp->GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(world.MovedJournalSize(), 0u) << "nothing below the lamp is watched";
    root->GetTransform().SetPosition({0, 1, 0});
    arm->GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    hand->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(Drain(), (Names{"Hand"})) << "three moves above and at the hand name it";
    EXPECT_EQ(Drain(), Names{}) << "a drain empties the journal";

    hand->SetLayer(4);
    EXPECT_EQ(Drain(), (Names{"Hand"})) << "a layer change is news to a watcher too";
}

TEST_F(TransformJournal, ReparentingCarriesTheWatchesAlongAndUnwatchingForgetsThem) {
    GameObject* cart = CreateObject("Cart");
    GameObject* shelf = CreateObject("Shelf");
    GameObject* box = CreateObject("Box", &cart->GetTransform());
    TransformWatch& w = WatchOn(box);
    box->GetTransform().SetParent(&shelf->GetTransform());
    // Discards anything the re-parenting itself reported; only later moves are under test.
    Drain();

    cart->GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(Drain(), Names{}) << "the box left the cart";
    shelf->GetTransform().SetPosition({0, 0, 3});
    EXPECT_EQ(Drain(), (Names{"Box"})) << "it rides on the shelf now";

    box->GetTransform().Unwatch(w);
    shelf->GetTransform().SetPosition({0, 0, 4});
    EXPECT_FALSE(shelf->GetTransform().IsWatchedBelow());
    EXPECT_EQ(Drain(), Names{});
}

TEST_F(TransformJournal, ATransformMovedThenDestroyedIsSkipped) {
    GameObject* doomed = CreateObject("Doomed");
    GameObject* kept = CreateObject("Kept");
    TransformWatch& w = WatchOn(doomed);
    WatchOn(kept);
    doomed->GetTransform().SetPosition({1, 0, 0});
    kept->GetTransform().SetPosition({1, 0, 0});
    // The move is already journalled while the watch goes, so the drain must cope with an entry
    // whose object is gone.
    doomed->GetTransform().Unwatch(w);  // as a collider does when its object goes
    Destroy(doomed);
    // Lets the destruction take effect before the drain.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Drain(), (Names{"Kept"}));
}

}  // namespace
