// A small UI fixture: a fresh world on a 1280x720 window (so canvas units and pixels differ by the
// 2/3 screen scale), a finger driver, and builders for the widgets the tests need.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_test_driver.h"

namespace uitest {

using namespace engine;

class UITest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        Random::Seed(7);
        world = std::make_unique<World>();
        driver = std::make_unique<UITestDriver>(*world);
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        Screen::SetSize(kWidth, kHeight);
    }

    // A screen canvas (1920x1080 canvas units on every 16:9 window).
    RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        RectTransform* rect = ui::CreateUIObject(name);
        rect->GetGameObject().AddComponent<Canvas>()->sortOrder = sortOrder;
        return rect;
    }
    // A rectangle whose centre is `center` canvas units from the parent's bottom left corner.
    static RectTransform* MakeRect(RectTransform* parent, const std::string& name, Vector2 center,
                                   Vector2 size) {
        RectTransform* rect = ui::CreateUIObject(name, parent);
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return rect;
    }
    static Image* MakeImage(RectTransform* parent, const std::string& name, Vector2 center, Vector2 size) {
        return MakeRect(parent, name, center, size)->GetGameObject().AddComponent<Image>();
    }
    static Button* MakeButton(RectTransform* parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform* rect = MakeRect(parent, name, center, size);
        rect->GetGameObject().AddComponent<Image>();
        return rect->GetGameObject().AddComponent<Button>();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<UITestDriver> driver;
};

// Counts the raises of a no-argument event while it lives.
struct Counter {
    explicit Counter(Event<>& event) : subscription(event.Subscribe([this] { ++count; })) {}
    int count = 0;
    Subscription subscription;
};

}  // namespace uitest
