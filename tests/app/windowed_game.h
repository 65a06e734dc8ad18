// The game in a real (offscreen) window, for the tests that photograph it: a fresh data directory
// with a usable sign, the game started in the window and booted into the restaurant.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_fixture.h"
#include "engine/platform/window.h"

namespace app_test {

class WindowedGameTest : public ::testing::Test {
  protected:
    // Opens the window at 1280x720; false with the reason when this machine has no offscreen
    // display (the caller skips). Then starts the game on data tagged `tag`; the caller boots it.
    bool StartInWindow(const std::string& tag, std::string* error) {
        window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, error);
        if (!window) return false;
        data = std::make_unique<FreshData>(tag);
        data->WritePrefs(R"({"OpenCloseBoardActiveStatus":{"int":1}})");
        app::Options o = HeadlessOptions(data->Dir());
        o.headless = false;
        game = std::make_unique<ScriptedGame>(o, window.get());
        return true;
    }
    void TearDown() override {
        game.reset();
        data.reset();
        window.reset();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<FreshData> data;
    std::unique_ptr<ScriptedGame> game;
};

}  // namespace app_test
