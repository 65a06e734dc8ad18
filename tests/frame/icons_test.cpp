// The game's icons: every pictogram the game names is registered and paints inside its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/icons.h"
#include "frame/game_icons.h"
#include "ui/reach_painter.h"

using namespace engine;

using test_support::ReachPainter;

TEST(GameIcons, EveryPictogramTheGameUsesIsRegisteredAndStaysInsideItsSquare) {
    game::RegisterGameIcons();
    const char* const kNames[] = {
        "hand",  "tray",      "plate",   "pan",      "pot",    "bell",   "broom",   "sign",      "box",
        "cart",  "computer",  "cash",    "card",     "coin",   "star",   "energy",  "gear",      "close",
        "check", "arrow",     "trash",   "sink",     "chef",   "waiter", "cashier", "stocker",   "clock",
        "steak", "pasta",     "parsley", "mushroom", "tomato", "lock",   "door",    "joystick",  "music",
        "sound", "vibration", "plus",    "minus",    "table",  "chair",  "plant",   "money-bag", "calendar"};
    for (const char* name : kNames) {
        EXPECT_TRUE(ui::HasIcon(name)) << name;
        ReachPainter painter;
        EXPECT_TRUE(ui::PaintIcon(name, painter)) << name;
        EXPECT_GT(painter.primitives, 0) << name << " paints nothing";
        EXPECT_LE(painter.reach, 1.0f) << name << " leaves its square";
    }
}
