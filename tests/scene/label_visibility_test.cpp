// World labels: shown only to a camera in front of them with no wall between, with the wall ray
// renewed sparingly while the eye stands still or creeps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "scene/scene_wiring.h"

namespace scene_test {
namespace {
using engine::Vector3;
using game::scene::WorldLabelVisibility;

constexpr float kFrame = 1.0f / 60.0f;

// A sign at z = 5 read from -Z, a camera at the origin looking at it, and a wall that can be slid
// between them.
class LabelVisibility : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        engine::CreationBatch batch;
        engine::GameObject* sign = engine::CreateObject("Sign");
        sign->GetTransform().SetPosition({0, 1.5f, 5});
        canvas = sign->AddComponent<engine::Canvas>();
        label = sign->AddComponent<WorldLabelVisibility>();
        engine::GameObject* eye = engine::CreateObject("Eye");
        eye->GetTransform().SetPosition({0, 1.5f, 0});
        eye->AddComponent<engine::Camera>();
        camera = &eye->GetTransform();
        engine::GameObject* w = engine::CreateObject("Wall");
        w->GetTransform().SetPosition({20, 1.5f, 2.5f});
        w->AddComponent<engine::BoxCollider>()->size = {4, 3, 0.2f};
        wall = &w->GetTransform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    std::unique_ptr<engine::World> world;
    engine::Canvas* canvas = nullptr;
    WorldLabelVisibility* label = nullptr;
    engine::Transform* camera = nullptr;
    engine::Transform* wall = nullptr;
};

TEST_F(LabelVisibility, ShowsInFrontWithoutAWallAndHidesBehindOneWithinAFewFrames) {
    Frames(1);
    EXPECT_TRUE(canvas->Enabled()) << "seen from in front, nothing between";
    wall->SetPosition({0, 1.5f, 2.5f});
    camera->SetPosition({0.5f, 1.5f, 0});  // a step aside: the eye moved, the ray is renewed
    Frames(WorldLabelVisibility::kMinRecastFrames);
    EXPECT_FALSE(canvas->Enabled()) << "a wall slid in between hides it within a few frames";
    camera->SetPosition({0, 1.5f, 8});
    Frames(1);
    EXPECT_FALSE(canvas->Enabled()) << "seen from behind: hidden, and no ray needed";
}

TEST_F(LabelVisibility, AStillEyeRenewsTheRayOnlyNowAndThen) {
    Frames(1);
    const int first = label->RaysCast();
    Frames(60);
    EXPECT_LE(label->RaysCast() - first, 60 / WorldLabelVisibility::kMaxRecastFrames)
        << "a second of standing still costs a ray every quarter second at most";
    wall->SetPosition({0, 1.5f, 2.5f});  // a door swinging shut in front of a still eye
    Frames(WorldLabelVisibility::kMaxRecastFrames);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(label->SeenFrom(camera->Position())) << "the fresh test agrees";
}

}  // namespace
}  // namespace scene_test
