// The window's event rules (pointer ids, pause notices, quit, resize, keys) and opening a window
// on the offscreen driver.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/platform/window_events.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

using namespace engine;
using Kind = WindowEvents::Event::Kind;

namespace {

// Keeps each pause value in the order it arrives, so a test can check the number of notices as
// well as their values. A repeated notice would show up as an extra element.
class PauseSpy : public Component {
  public:
    std::vector<bool> notices;
    void OnAppPause(bool paused) override { notices.push_back(paused); }
};

// Feeds hand-made events straight to WindowEvents, with no window open, and reads the results back
// through the world's input system. gtest builds a new fixture for each test, so finger ids, held
// buttons and the quit flag start afresh every time.
class WindowRules : public ::testing::Test {
  protected:
    // Fields other than these three keep the Event defaults. Tests that need a size, a key, the
    // button side or the touch mark fill in an Event themselves and call Handle directly.
    WindowEvents::Action Send(Kind kind, Vector2 pixels = {}, int64_t finger = 0) {
        WindowEvents::Event e;
        e.kind = kind;
        e.pixels = pixels;
        e.finger = finger;
        return events.Handle(e, world);
    }
    // The pointer events the game sees next frame.
    std::vector<PointerInput> NextFrame() {
        // Handle only passes pointer events on to the input system. It takes a step of the world
        // before Pointers() returns them as the current frame's list.
        world.Step(1.0f / 60.0f);
        return InputSystem::Of(world).Pointers();
    }
    World world;
    WindowEvents events;
};

TEST_F(WindowRules, FingersGetTheLowestFreePointerIdFromOneAndKeepItWhileDown) {
    // The raw finger numbers are out of order, so ids cannot come from their values. Trace: 9001
    // gets 1, 42 gets 2, 9001 lifts and frees 1, 7 takes 1, and 42 moves as 2. The move of 555 is
    // dropped, which leaves five events out of six.
    Send(Kind::FingerDown, {10, 10}, 9001);
    Send(Kind::FingerDown, {20, 20}, 42);
    Send(Kind::FingerUp, {10, 10}, 9001);
    Send(Kind::FingerDown, {30, 30}, 7);  // takes the freed id 1
    Send(Kind::FingerMove, {25, 25}, 42);
    Send(Kind::FingerMove, {0, 0}, 555);  // never went down: ignored
    const auto p = NextFrame();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].id, 1);
    EXPECT_EQ(p[1].id, 2);
    EXPECT_EQ(p[2].id, 1);
    EXPECT_EQ(p[2].phase, PointerPhase::Up);
    EXPECT_EQ(p[3].id, 1) << "the lowest free id";
    EXPECT_EQ(p[4].id, 2) << "a finger keeps its id while it is down";
    EXPECT_EQ(p[4].pixels, Vector2(25, 25));
    // Fingers 42 and 7 are still down. 9001 has lifted and 555 was never counted.
    EXPECT_EQ(events.FingersDown(), 2);
}

TEST_F(WindowRules, TheMouseIsPointerZeroAndMouseEventsMadeFromTouchesAreDropped) {
    WindowEvents::Event touchClick;
    touchClick.kind = Kind::MouseDown;
    touchClick.fromTouch = true;
    events.Handle(touchClick, world);
    WindowEvents::Event right;
    right.kind = Kind::MouseDown;
    right.leftButton = false;
    events.Handle(right, world);
    // This move follows a right-button press and is still dropped, so the right button does not
    // count as holding the pointer.
    Send(Kind::MouseMove, {5, 5});  // no button held: not a pointer
    Send(Kind::MouseDown, {100, 50});
    Send(Kind::MouseMove, {110, 55});
    Send(Kind::MouseUp, {110, 55});
    const auto p = NextFrame();
    // Six mouse events went in. The touch-made click, the right press and the move with no button
    // held are gone, which leaves down, move and up.
    ASSERT_EQ(p.size(), 3u);
    for (const auto& e : p) EXPECT_EQ(e.id, 0);
    EXPECT_EQ(p[0].phase, PointerPhase::Down);
    EXPECT_EQ(p[1].phase, PointerPhase::Move);
    EXPECT_EQ(p[2].phase, PointerPhase::Up);
}

TEST_F(WindowRules, PauseIsSentOncePerChangeAndQuitIsOnlyRequested) {
    PauseSpy* spy = CreateObject("Spy")->AddComponent<PauseSpy>();
    Send(Kind::FocusLost);
    Send(Kind::Minimized);    // still paused: no second notice
    Send(Kind::Restored);     // restored but not focused: still paused
    Send(Kind::FocusGained);  // back
    Send(Kind::FocusGained);
    // Focus and minimizing count together as one paused state, and a notice goes out only when
    // that state changes. Five events therefore give two notices: true at the loss of focus, and
    // false once the window is both restored and focused.
    EXPECT_EQ(spy->notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(events.QuitRequested());
    Send(Kind::Quit);
    EXPECT_TRUE(events.QuitRequested());
}

TEST_F(WindowRules, ResizesSetTheScreenAndF11IsTheWindowsOwn) {
    WindowEvents::Event resize;
    resize.kind = Kind::Resized;
    resize.width = 1920;
    resize.height = 1080;
    events.Handle(resize, world);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    // The screen size is static and outlives the test, so it is put back here. Otherwise later
    // tests in the same process would start at 1920x1080.
    Screen::SetSize(1280, 720);

    WindowEvents::Event key;
    key.kind = Kind::KeyDown;
    key.key = Key::F11;
    // F11 comes back to the caller as an action instead of going to the game's input.
    EXPECT_EQ(events.Handle(key, world), WindowEvents::Action::ToggleFullscreen);
    key.key = Key::W;
    events.Handle(key, world);
    // The event still carries W, so this sends the same key down a second time, marked as an
    // auto-repeat.
    key.repeat = true;
    events.Handle(key, world);
    world.Step(1.0f / 60.0f);
    const auto& keys = InputSystem::Of(world).Keys();
    ASSERT_EQ(keys.size(), 1u) << "F11 and repeats are not passed on";
    EXPECT_TRUE(InputSystem::Of(world).GetKeyDown(Key::W));
}

// Letters run on from A at 4, so W, 22 letters later, is 26. Digits start with 1 at 30 and end
// with 0 at 39, so Num0 comes after 9 and not before 1.
TEST(WindowKeys, ScancodesMapByPosition) {
    // USB usage numbers, which SDL scancodes are.
    EXPECT_EQ(Window::KeyFromScancode(26), Key::W);
    EXPECT_EQ(Window::KeyFromScancode(4), Key::A);
    EXPECT_EQ(Window::KeyFromScancode(30), Key::Num1);
    EXPECT_EQ(Window::KeyFromScancode(39), Key::Num0);
    EXPECT_EQ(Window::KeyFromScancode(40), Key::Enter);
    EXPECT_EQ(Window::KeyFromScancode(41), Key::Escape);
    EXPECT_EQ(Window::KeyFromScancode(68), Key::F11);
    EXPECT_EQ(Window::KeyFromScancode(82), Key::Up);
    EXPECT_EQ(Window::KeyFromScancode(5), Key::Unknown) << "B is not a key of the game";
}

TEST(WindowOpen, OpensWithAContextTheRendererCanUseAndSetsTheScreen) {
    std::string error;
    Window::Options options;
    options.width = 800;
    options.height = 450;
    auto window = Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    // The width is compared with what the window reports as drawable and the height with the
    // requested 450, so the screen has to follow the opened window.
    EXPECT_EQ(Screen::Width(), window->DrawableWidth());
    EXPECT_EQ(Screen::Height(), 450);
    {
        // The world ends with this block while the window and its context are still open, so the
        // renderer is torn down before the context goes.
        World world;
        ASSERT_NE(Renderer::Install(world), nullptr);
        world.Step(1.0f / 60.0f);
        window->PumpEvents(world);
        window->Present();
        EXPECT_FALSE(window->QuitRequested());
    }
    Screen::SetSize(1280, 720);
}

TEST(WindowOpen, TheFrameIsDrawnStraightIntoTheWindowAndACaptureShowsTheSamePicture) {
    std::string error;
    Window::Options options;
    options.width = 320;
    options.height = 180;
    auto window = Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    {
        World world;
        ASSERT_NE(Renderer::Install(world), nullptr);
        // The camera looks at the centre of the box, so the middle pixel falls on the box and the
        // corner pixel on the background.
        GameObject* eye = CreateObject("Camera");
        eye->GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        eye->GetTransform().LookAt({0.0f, 0.5f, 0.0f});
        eye->AddComponent<Camera>()->backgroundColor = Color::Bytes(200, 20, 20);
        // With the sky off, the corner shows the plain background colour and can be compared
        // exactly.
        eye->GetComponent<Camera>()->drawSky = false;
        GameObject* box = CreateObject("Box");
        box->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        box->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Bytes(40, 110, 60)));
        world.Step(1.0f / 60.0f);

        int w = 0, h = 0;
        std::vector<uint8_t> shown;
        // Read before Present, because the contents of a back buffer are not guaranteed after a
        // swap.
        ASSERT_TRUE(window->ReadBackBuffer(w, h, shown));
        ASSERT_EQ(w, 320);
        // Three bytes per pixel with no row padding. At 320x180 this is (90 * 320 + 160) * 3 =
        // 86880, the red byte of the middle pixel, and the next byte is its green.
        const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 3;
        // The background has far more red than green, so this comparison fails if the box is not
        // drawn.
        EXPECT_GT(shown[centre + 1], shown[centre]) << "the green box is in the window itself";
        EXPECT_EQ(shown[0], 200) << "the background colour around it";

        window->Present();
        int cw = 0, ch = 0;
        std::vector<uint8_t> captured;
        ASSERT_TRUE(Renderer::Of(world)->CaptureFrame(cw, ch, captured));
        ASSERT_EQ(cw, w);
        ASSERT_EQ(ch, h);
        size_t differing = 0;
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            // The capture has four bytes per pixel and the window's buffer three, hence the two
            // strides, and the capture's fourth byte is skipped. Using the same pixel index for
            // both also requires them to store rows in the same order. The count is of channels,
            // not pixels.
            for (size_t c = 0; c < 3; ++c) differing += captured[i * 4 + c] != shown[i * 3 + c] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "a capture after the swap shows the very frame the window showed";
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
