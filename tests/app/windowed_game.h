// The game in a real (offscreen) window, for the tests that photograph it: a fresh data directory
// with a usable sign, the game started in the window and booted into the restaurant.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace app_test {

// One captured frame, RGBA, top row first.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Share of the pixels of a rectangle (fractions of the frame, top left first) that differ from
    // `other` by more than `threshold` in any channel; 1 when the two are not the same size.
    float Changed(const Shot& other, float x0, float y0, float x1, float y1, int threshold = 40) const {
        if (other.rgba.size() != rgba.size()) return 1.0f;
        int changed = 0, n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                bool differs = false;
                for (size_t c = 0; c < 3; ++c)
                    differs = differs || std::abs(rgba[i + c] - other.rgba[i + c]) > threshold;
                changed += differs ? 1 : 0;
                ++n;
            }
        }
        return n ? static_cast<float>(changed) / static_cast<float>(n) : 0.0f;
    }
};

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
    // Draws one more frame, captures it and writes it to screens/NAME.png for a person to look at.
    Shot Take(const std::string& name) {
        game->Run("frames 1");
        Shot s;
        engine::Renderer* renderer = engine::Renderer::Of(game->session.GetWorld());
        EXPECT_NE(renderer, nullptr);
        if (!renderer || !renderer->CaptureFrame(s.width, s.height, s.rgba)) return s;
        std::filesystem::create_directories("screens");
        engine::WritePng("screens/" + name + ".png", s.width, s.height, s.rgba);
        return s;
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
