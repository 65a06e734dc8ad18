// What scripted play does to the player: the QA shortcuts (goto, look) and the on-screen controls
// (interact button, joystick, look swipes) driven through the real UI.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_test_driver.h"

namespace app {

// Places the player on the floor 1.5 units from `target`, facing it.
bool GotoTarget(engine::World& world, engine::GameObject& target, std::string* why);
// Turns the view so the centre ray points at the target's collider (or its position).
bool LookAtTarget(engine::World& world, engine::GameObject& target, std::string* why);
// The on-screen interact button down (true) or up (false).
bool SetInteractButton(engine::UITestDriver& driver, engine::World& world, bool down, std::string* why);
// Puts a finger on the joystick panel and drags it by (x, y) reference units; Release lifts it.
bool HoldStick(engine::UITestDriver& driver, engine::World& world, float x, float y, std::string* why);
void ReleaseStick(engine::UITestDriver& driver);
// A finger down in the look area, dragged by (dx, dy) reference pixels over `frames` frames, up.
bool Swipe(engine::UITestDriver& driver, engine::World& world, float dx, float dy, int frames,
           std::string* why);
// The window pixel of the middle of the target's collider as the main camera sees it.
bool TargetScreenPixel(engine::World& world, engine::GameObject& target, engine::Vector2& pixels,
                       std::string* why);

// The fingers scripted play uses, one per control so they never lift each other.
inline constexpr int kTouchPointer = 1;  // `touch`, down until `untouch`
inline constexpr int kStickPointer = 2;
inline constexpr int kSwipePointer = 3;
inline constexpr int kInteractPointer = 4;  // `press interact`, down until `release interact`

}  // namespace app
