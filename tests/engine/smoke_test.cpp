/*
 * Steps a World without objects once and checks that the frame count reads 1.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

TEST(World, StepsAnEmptyFrame) {
    engine::World world;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.GetTime().frameCount, 1u);
}
