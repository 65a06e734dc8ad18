#include "session.h"

#include <vector>

#include "customers/customer_spawner.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/device/desktop_services.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_draw_system.h"
#include "scene/scenes.h"

namespace app {

namespace {
// A paused app may be ended by the system without a quit: what the preference store holds goes to
// disk now (keys written "on change" without a flush of their own, the balance among them).
class FlushPreferencesOnPause final : public engine::System {
  public:
    void OnAppPause(bool paused) override {
        if (paused) engine::Prefs::Flush();
    }
};
}  // namespace

std::string WriteRefusal(const std::string& path, const engine::LogCapture& writer) {
    std::string out = "could not write '" + path + "'";
    // The writer logs why it refused (a missing directory, a full disk, not a regular file).
    for (const engine::LogEntry& entry : writer.Entries()) {
        if (entry.level == engine::LogLevel::Error) return out + ": " + entry.message;
    }
    return out;
}

Session::~Session() {
    if (world) Quit();
}

bool Session::Start(std::string* error) {
    if (!engine::DataDirectory::Initialize(options.dataDir, error)) return false;
    engine::Prefs::Open(engine::DataDirectory::File("prefs.json"));
    // Scripted and headless runs answer adverts and record haptics as the script says; a player in
    // the window gets the desktop services.
    if (window && options.script.empty()) {
        engine::InstallDesktopServices();
    } else {
        engine::TestServices::Install();
    }
    // Scripted play may spawn a customer at once (the key C); a player never can.
    game::CustomerSpawner::testShortcuts = !options.script.empty();
    world = std::make_unique<engine::World>();
    world->AddSystem(std::make_unique<FlushPreferencesOnPause>());
    if (window) {
        if (engine::Renderer* renderer = engine::Renderer::Install(*world)) {
            engine::Window* shown = window;
            renderer->SetPresenter([shown] { shown->Present(); });
        }
        engine::AudioSystem::Of(*world).OpenDevice();
    } else {
        // Nothing shows the UI headless: layout still runs, tessellation does not.
        engine::UIDrawSystem::Of(*world).SetDrawing(false);
    }
    game::RegisterScenes(*world);
    world->LoadScene(game::kBootSceneIndex);
    fingers = std::make_unique<engine::UITestDriver>(*world);
    held = Held{};
    return true;
}

void Session::Step(float seconds) {
    if (!world) return;
    if (window) window->PumpEvents(*world);
    world->Step(seconds);
    // The renderer presents each frame at the start of the next render phase, once it has
    // rasterised; without one the window is swapped here.
    if (window && !engine::Renderer::Of(*world)) window->Present();
}

bool Session::CloseRequested() const {
    return window && window->QuitRequested();
}

void Session::Quit() {
    if (!world) return;
    world->SendAppQuit();
    engine::Prefs::Close();
    fingers.reset();
    held = Held{};
    world.reset();
    engine::Services::Reset();
}

std::string Session::Screenshot(const std::string& path) {
    engine::Renderer* renderer = world ? engine::Renderer::Of(*world) : nullptr;
    if (!renderer) return "screenshots need the window (this run is headless)";
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!renderer->CaptureFrame(width, height, pixels)) return "no frame has been drawn yet";
    engine::LogCapture writer;
    if (!engine::WritePng(path, width, height, pixels)) return WriteRefusal(path, writer);
    return {};
}

}  // namespace app
