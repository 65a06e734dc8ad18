// AnimatedPose: a door leaf swings to the pose of its animator's state over the blend, from
// wherever it is, and rests without touching its transform.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animated_pose.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSwingSeconds = 0.5f;  // 30 frames

class AnimatedPoseTest : public ::testing::Test {
  protected:
    // Closed is added first, which makes it the starting state, and it is given no pose, so it
    // stands for the transform the leaf is built with: yaw 10, x 0.5.
    void SetUp() override {
        auto graph = std::make_shared<AnimatorGraph>();
        graph->AddState("Closed", 1.0f, true);
        graph->AddState("Open", 1.0f, true);
        graph->AddState("OpenOutside", 1.0f, true);
        graph->AddTransition("Closed", "Open").WhenTrigger("Open").Blend(kSwingSeconds);
        graph->AddTransition("Closed", "OpenOutside").WhenTrigger("OpenOutside").Blend(kSwingSeconds);
        // Leads from any state, so one Close trigger serves both swings.
        graph->AddAnyStateTransition("Closed").WhenTrigger("Close").Blend(kSwingSeconds);

        CreationBatch batch;
        GameObject* doorObject = CreateObject("BackDoor");
        door = doorObject->AddComponent<Animator>();
        door->SetGraph(graph);
        leaf = CreateObject("Leaf", &doorObject->GetTransform());
        leaf->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        leaf->GetTransform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
        auto* pose = leaf->AddComponent<AnimatedPose>();  // finds the door's animator above it
        pose->AddRotation("Open", {0.0f, 95.0f, 0.0f});
        pose->AddRotation("OpenOutside", {0.0f, -95.0f, 0.0f}).AddPosition("OpenOutside", {0.5f, 0.0f, 0.1f});
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // An angle past half a turn comes back negative: a leaf swung outside reads -95, not 265, and
    // the sign tells the side.
    float Yaw() const { return math::WrapAngle180(leaf->GetTransform().LocalEulerAngles().y); }

    World world;
    Animator* door = nullptr;
    GameObject* leaf = nullptr;
};

TEST_F(AnimatedPoseTest, TheLeafSwingsOpenOverTheBlendAndBackToItsRestPose) {
    Steps(5);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f) << "Closed has no target: the rest pose";
    door->SetTrigger("Open");
    // The first step takes the transition at weight 0; the other 15 give 15 / 30 = 0.5, and 10 +
    // 0.5 * 85 = 52.5.
    Steps(16);  // 15 frames into the 30-frame blend
    EXPECT_NEAR(Yaw(), 52.5f, 0.5f) << "halfway between 10 and 95 degrees";
    // 16 + 15 = 31 steps: one to enter the state and 30 for the blend.
    Steps(15);
    EXPECT_NEAR(Yaw(), 95.0f, 1e-3f);
    door->SetTrigger("Close");
    Steps(31);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
    // Neither Open nor Closed has a position target, so the swing must not have moved the leaf.
    EXPECT_EQ(leaf->GetTransform().LocalPosition(), Vector3(0.5f, 0.0f, 0.0f));
}

TEST_F(AnimatedPoseTest, ClosingMidSwingTurnsBackFromWhereTheLeafIs) {
    door->SetTrigger("OpenOutside");
    Steps(11);  // a third of the way out
    const float midSwing = Yaw();
    ASSERT_LT(midSwing, 0.0f);
    door->SetTrigger("Close");
    Steps(1);
    // 3.5 degrees is one frame of the outward swing, 105 / 30. A blend that started at the open
    // pose would put the leaf near -95 and fail.
    EXPECT_NEAR(Yaw(), midSwing, 3.5f) << "no jump back to the open pose when the closing blend starts";
    Steps(30);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
}

TEST_F(AnimatedPoseTest, ASettledLeafLeavesItsTransformAlone) {
    door->SetTrigger("OpenOutside");
    Steps(31);
    const Vector3 p = leaf->GetTransform().LocalPosition();
    EXPECT_NEAR(p.z, 0.1f, 1e-6f) << "OpenOutside also moves the leaf";
    // Taken once the blend has ended after 31 steps, so a change during the next second could only
    // come from the resting pose being written again.
    const uint64_t version = leaf->GetTransform().WorldVersion();
    Steps(60);
    EXPECT_EQ(leaf->GetTransform().WorldVersion(), version) << "a resting door does not move its collider";
}

}  // namespace
