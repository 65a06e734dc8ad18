// A world with a renderer on one offscreen GL context (shared by every test of the suite), and
// helpers to read the captured frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"

namespace render_test {

// Gives each test a fresh world and renderer and turns a stepped frame into pixels that can be
// compared. SetUp makes the shared context current, resets the global screen size, render settings
// and random seed, then creates the world before installing the renderer on it. A test fills the
// scene through AddCamera and AddShape; Render steps the world and returns a Frame, whose At
// yields an Rgb.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
inline constexpr float kFrame = 1.0f / 60.0f;

struct Rgb {
    int r = 0, g = 0, b = 0;
    // Hue in degrees [0, 360); 0 for greys.
    float Hue() const {
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        // Equal channels have no hue, and the division by d below would be by zero.
        if (hi == lo) return 0.0f;
        const float d = static_cast<float>(hi - lo);
        float h = 0.0f;
        if (hi == r) {
            // (200, 100, 70) gives 60 * 30 / 130, about 14 degrees.
            h = 60.0f * static_cast<float>(g - b) / d;
        } else if (hi == g) {
            h = 60.0f * (2.0f + static_cast<float>(b - r) / d);
        } else {
            h = 60.0f * (4.0f + static_cast<float>(r - g) / d);
        }
        // A red with more blue than green comes out negative: (255, 0, 128) gives about -30, which
        // wraps to 330.
        return h < 0.0f ? h + 360.0f : h;
    }
    int Max() const { return std::max({r, g, b}); }
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows from the top
    Rgb At(int x, int y) const {
        // Four bytes a pixel, alpha dropped. The range is not checked, so callers keep x and y
        // inside the frame.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// One context for the whole test program: opening one costs the driver time and memory.
inline engine::OffscreenContext* SharedContext(std::string* error) {
    // Opened by the first call; later calls get the same result, even a null one, and leave error
    // untouched.
    static std::unique_ptr<engine::OffscreenContext> context =
        engine::OffscreenContext::Create(kWidth, kHeight, error);
    return context.get();
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        engine::OffscreenContext* context = SharedContext(&error);
        ASSERT_NE(context, nullptr) << "an offscreen GL 3.3 context (SDL_VIDEODRIVER=offscreen): " << error;
        context->MakeCurrent();
        // A test may change the size, and the setting outlives it, so it is set again here.
        engine::Screen::SetSize(kWidth, kHeight);
        engine::RenderSettings::Reset();
        engine::Random::Seed(1);
        world = std::make_unique<engine::World>();
        renderer = engine::Renderer::Install(*world);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        world.reset();
        engine::RenderSettings::Reset();
    }

    engine::Camera* AddCamera(engine::Vector3 position, engine::Vector3 lookAt) {
        engine::GameObject* o = engine::CreateObject("Camera");
        o->GetTransform().SetPosition(position);
        o->GetTransform().LookAt(lookAt);
        return o->AddComponent<engine::Camera>();
    }

    engine::MeshRenderer* AddShape(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
                                   engine::Vector3 position, engine::Vector3 scale = engine::Vector3::One()) {
        engine::GameObject* o = engine::CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalScale(scale);
        // Each shape gets a material of its own, so a test can set unlit or a colour on one
        // without touching the others.
        return o->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Create(color));
    }

    Frame Render(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
        Frame f;
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer->CaptureFrame(f.width, f.height, f.pixels));
        return f;
    }

    std::unique_ptr<engine::World> world;
    // Goes with the world: a test that replaces the world has to install a renderer again and
    // store it here.
    engine::Renderer* renderer = nullptr;
};

}  // namespace render_test
