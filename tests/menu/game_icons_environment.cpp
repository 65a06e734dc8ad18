// The catalogue checks every picture it names against the game's icon set, which the scenes
// register at start; the menu's tests load catalogues without a scene, so they register it once.
#include <gtest/gtest.h>

#include "scene/game_icons.h"

namespace {

class GameIconsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { game::RegisterGameIcons(); }
};

const ::testing::Environment* const kGameIcons = ::testing::AddGlobalTestEnvironment(new GameIconsEnvironment);

}  // namespace
