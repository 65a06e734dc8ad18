// UIDrawSystem: draws every visible canvas into ImGui draw lists, in the render phase (Order 900).
//
// It owns the world's ImGui context, created with the system (headless too: there the lists are
// built but nothing shows them, and text is measured with the real font). Each frame it sets the
// display size from Screen, starts an ImGui frame, runs a layout pass, draws the world canvases
// through Camera::Main() and then the screen canvases, one ImGui draw list per layer, and ends the
// frame with ImGui::Render(); the renderer draws ImGui's draw data after the 3D scene. Each layer
// has a draw list of its own, kept while its content stays the same (see ui_draw_backend.h).
//
// Fonts: DejaVu Sans and DejaVu Sans Bold from the system font folder at kFontBaseSize pixels (so
// text stays crisp when scaled up), checked before use; ImGui's built-in font when they are
// missing or damaged.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_registry.h"

namespace engine {

namespace detail {
struct PlaneProjection;
}

class UIDrawSystem : public System {
  public:
    static constexpr int kOrder = 900;
    static constexpr float kFontBaseSize = 64.0f;  // pixels in the font atlas
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct FrameStats {
        int layersDrawn = 0;
        int layersHidden = 0;     // world canvases behind the camera or without a camera
        int canvasesRebuilt = 0;  // layers tessellated afresh this frame
        int canvasesReused = 0;   // layers that showed last frame's geometry unchanged
        int nodesDrawn = 0;
        int vertices = 0;
        int indices = 0;
    };

    UIDrawSystem();
    ~UIDrawSystem() override;
    UIDrawSystem(const UIDrawSystem&) = delete;
    UIDrawSystem& operator=(const UIDrawSystem&) = delete;

    static UIDrawSystem& Of(World& world);

    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    // false: frames are still started and ended (layout included) but no canvas is drawn.
    void SetDrawing(bool enabled) { drawing = enabled; }
    bool Drawing() const { return drawing; }
    const FrameStats& LastFrame() const { return stats; }
    // True when DejaVu Sans could not be loaded and ImGui's own font stands in.
    bool UsingFallbackFont() const;
    // The ImGui context (ImGuiContext*), made current by this system's frames.
    void* Context() const;
    // Makes this system's context current (the renderer and tests call ImGui after the frame).
    void MakeCurrent() const;

    struct Backend;  // the ImGui side (ui_draw_*.cpp)
    Backend& GetBackend() const { return *backend; }

  private:
    static bool Shows(const UIRegistry::Node& node);
    void DrawLayer(const UIRegistry::Layer& layer, const std::vector<UIRegistry::Node>& nodes,
                   const detail::PlaneProjection& projection);
    void PublishLists();

    World* world = nullptr;
    std::unique_ptr<Backend> backend;
    bool drawing = true;
    FrameStats stats;
};

}  // namespace engine
