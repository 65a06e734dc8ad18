// The "+" badges: a pool of five that does not grow, each badge rising, fading and coming back.
#include <gtest/gtest.h>

#include "economy/plus_stack.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

// Builds a badge with a label and an image below it. The test finds them by child index, label 0
// and image 1, so their order here matters.
Prefab BadgePrefab() {
    return Prefab{"Badge", [](Transform* parent) {
                      // The parent may be null, in which case the badge is created without a
                      // parent rectangle.
                      RectTransform* parentRect =
                          parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
                      RectTransform* badge = ui::CreateUIObject("Badge", parentRect);
                      ui::CreateUIObject("Plus", badge)->GetGameObject().AddComponent<Label>()->text = "+";
                      ui::CreateUIObject("Picture", badge)->GetGameObject().AddComponent<Image>();
                      return &badge->GetGameObject();
                  }};
}

struct StackFixture {
    game_test::Sandbox sandbox;
    World world;
    PlusStack* stack = nullptr;

    StackFixture() {
        // The batch covers the whole constructor, so the prefab, both points and the picture are
        // set before the stack wakes and fills its pool.
        CreationBatch batch;
        RectTransform* canvas = ui::CreateUIObject("Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();
        RectTransform* holder = ui::CreateUIObject("PlusStack", canvas);
        stack = holder->GetGameObject().AddComponent<PlusStack>();
        stack->poolObject = BadgePrefab();
        stack->startingPoint = ui::CreateUIObject("Start", holder);
        // Both points have x 50 while a badge is expected at x 0. Copying a whole point instead of
        // its height would therefore fail the test.
        stack->startingPoint->anchoredPosition = {50.0f, -100.0f};
        stack->endingPoint = ui::CreateUIObject("End", holder);
        stack->endingPoint->anchoredPosition = {50.0f, 200.0f};
        stack->stackImage = Sprite("plus");
    }
};

}  // namespace

TEST(PlusStack, FiveBadgesRiseAtOnceASixthWaitsAndEachComesBackOpaque) {
    StackFixture f;
    ASSERT_EQ(f.stack->Count(), PlusStack::kBadgeCount);
    // Taken before any badge opens: this is the one the first call will use.
    GameObject* first = f.stack->Front();
    // Six calls against five badges. The last finds the pool empty and must neither fail nor add a
    // badge.
    for (int i = 0; i < PlusStack::kBadgeCount + 1; ++i) f.stack->OpenPlusStackUI("ignored");
    EXPECT_EQ(f.stack->Count(), 0) << "the pool does not grow";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(ui::RectOf(*first).anchoredPosition, Vector2(0.0f, -100.0f)) << "x 0, the start point's height";
    auto* label = first->GetTransform().GetChild(0)->GetGameObject().GetComponent<Label>();
    auto* picture = first->GetTransform().GetChild(1)->GetGameObject().GetComponent<Image>();
    EXPECT_EQ(picture->sprite, Sprite("plus"));

    // The fade is shorter than the rise, so for a while a badge is fully transparent yet still
    // active and not back in the pool.
    game_test::StepSeconds(f.world, PlusStack::kFadeSeconds);
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(picture->color.a, 0.0f);
    EXPECT_TRUE(first->ActiveSelf());

    // Together with the wait above this makes kMoveSeconds plus one frame, enough for the rise to
    // finish.
    game_test::StepSeconds(f.world, PlusStack::kMoveSeconds - PlusStack::kFadeSeconds + kFrame);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(f.stack->Count(), PlusStack::kBadgeCount);
    // Opacity is restored on return. Otherwise the badge would be invisible the next time it
    // opened.
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(picture->color.a, 1.0f);
    // The height is left at the end point until the next opening puts it back at the start.
    EXPECT_EQ(ui::RectOf(*first).anchoredPosition, Vector2(0.0f, 200.0f));
}
