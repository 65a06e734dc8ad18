// The one-canvas guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "services/canvas_manager.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;

namespace {

struct CanvasFixture {
    game_test::Sandbox sandbox;
    World world;
    CanvasManager* manager = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;

    CanvasFixture() {
        CreationBatch batch;
        manager = CreateObject("CanvasManager")->AddComponent<CanvasManager>();
        first = CreateObject("Inventory");
        second = CreateObject("Shop");
        first->SetActive(false);
        second->SetActive(false);
    }
};

}  // namespace

TEST(CanvasManager, ASecondCanvasWhileOneIsOpenDoesNothingAndWorksAgainAfterClosing) {
    CanvasFixture f;
    f.manager->OpenCanvas(f.first);
    EXPECT_TRUE(f.manager->isCanvasOpen);
    EXPECT_TRUE(f.first->ActiveSelf());

    f.manager->OpenCanvas(f.second);
    EXPECT_FALSE(f.second->ActiveSelf());
    EXPECT_EQ(f.sandbox.services.haptics->Played(), std::vector<std::string>{"Selection"})
        << "no pulse when refused";

    f.manager->CloseCanvas(f.first);
    EXPECT_FALSE(f.manager->isCanvasOpen);
    EXPECT_FALSE(f.first->ActiveSelf());
    f.manager->OpenCanvas(f.second);
    EXPECT_TRUE(f.second->ActiveSelf());
    EXPECT_EQ(f.sandbox.services.haptics->Played().size(), 3u);
}

TEST(CanvasManager, NoCanvasCannotHoldTheGuardShut) {
    CanvasFixture f;
    f.manager->OpenCanvas(nullptr);
    EXPECT_FALSE(f.manager->isCanvasOpen);
    f.manager->OpenCanvas(f.first);
    EXPECT_TRUE(f.first->ActiveSelf());
}
