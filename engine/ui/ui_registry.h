// UIRegistry: the canvases of one world and the layout pass over them.
//
// Layout pass (Refresh), for every enabled root canvas and every nested canvas with its own order:
//   1. the canvas's rectangle (the screen canvas size, or a world canvas's own size)
//   2. depth first through active children that have a RectTransform, each node:
//      fit a layout group to its content, compute the rectangle from the parent's, place a scroll
//      view's content, add the transform's scale and turn, multiply CanvasGroup alpha and switches,
//      tint selectables, clip under a RectMask, arrange the children of a layout group
//   3. sort the layers into drawing order (see canvas.h)
// The pointer router runs a pass before it routes a frame's pointer events; the draw system runs
// one before it draws. Nodes and layers are rebuilt into kept vectors: no allocation once warm.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectTransform;
class ScrollView;
class Selectable;
class UIParticleBurst;

class UIRegistry : public System {
  public:
    struct Node {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;            // the enabled graphic of the object, if any
        UIParticleBurst* particles = nullptr;  // the enabled burst emitter of the object, if any
        Affine2 toCanvas;                      // canvas coordinates -> the canvas plane
        UIRect clip;                           // canvas plane, when clipped
        bool clipped = false;
        float alpha = 1.0f;  // CanvasGroup alphas multiplied
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct Layer {
        Canvas* canvas = nullptr;  // the canvas whose sortOrder places the layer
        Canvas* root = nullptr;    // the root canvas: its plane and render mode
        int sortOrder = 0;
        bool world = false;
        bool visible = true;  // false: a world canvas behind the camera, or no camera
        float depth = 0.0f;   // world canvases: the pivot's distance in front of the camera
        uint64_t sequence = 0;
        uint32_t firstNode = 0;
        uint32_t nodeCount = 0;
    };
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* handler = nullptr;  // nearest object up from the graphic with a pointer hook
        bool world = false;             // on a world canvas
        float distance = 0.0f;          // along the view ray (world canvases)
        // A world widget hit through a touch surface that yields to it (Canvas::yieldsToWorldWidgets):
        // the surface's handler, for when the scene turns out to hide the widget.
        bool yielded = false;
        GameObject* surfaceHandler = nullptr;
    };

    // Room up front for a full restaurant's canvases (every customer's bubble and pop-up): a pass
    // that outgrew its kept vectors would allocate in the middle of play.
    UIRegistry() {
        canvases.reserve(256);
        nodes.reserve(2048);
        layers.reserve(256);
        pending.reserve(64);
    }

    static UIRegistry& Of(World& world);
    static UIRegistry* Find(World& world) { return world.GetSystem<UIRegistry>(); }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases; }

    void Refresh();
    // Runs a pass unless one already ran in this frame (objects are only destroyed at the end of
    // a frame, so this frame's pass never points at a dead one).
    void EnsureFresh();
    // Counts the passes; a RectTransform laid out by the last one carries its number.
    uint64_t Pass() const { return pass; }
    // The last pass, in drawing order. Its pointers are good for the frame of the pass only.
    const std::vector<Layer>& Layers() const { return layers; }
    const std::vector<Node>& Nodes() const { return nodes; }

    // The topmost graphic under a window pixel that blocks the pointer (a pass first, unless one
    // ran in this frame).
    bool Raycast(Vector2 pixels, Hit& hit);
    // The nearest object from `object` up whose enabled components take pointer events.
    static GameObject* FindPointerHandler(GameObject& object);

  private:
    struct State {
        UIRect parentRect;
        Affine2 toCanvas;
        UIRect clip;
        bool clipped = false;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        Canvas* root = nullptr;
    };
    struct View {
        const Camera* camera = nullptr;  // Camera::Main() when the pass began
        Vector3 position;
        Quaternion inverseRotation;
    };
    struct Pending {
        Canvas* canvas;
        RectTransform* rect;
        State state;
    };

    struct Parts {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        LayoutGroup* layout = nullptr;
        ScrollView* scroll = nullptr;
        Selectable* selectable = nullptr;
        UIParticleBurst* burst = nullptr;
        Canvas* canvas = nullptr;
        bool mask = false;
    };

    static Parts Scan(const GameObject& object);
    void Visit(RectTransform& rect, const Parts& parts, const State& state, const UIRect* fixedRect,
               bool layerStart);
    void BeginLayer(Canvas& canvas, Canvas& root);
    void EndLayer();
    void SortLayers();

    std::vector<Canvas*> canvases;
    std::vector<Node> nodes;
    std::vector<Layer> layers;
    std::vector<Pending> pending;
    std::vector<ScrollView*> scrollStack;
    View view;
    World* world = nullptr;
    uint64_t pass = 0;
    uint64_t passFrame = ~0ull;  // the frame count of the last pass
    bool refreshing = false;
};

}  // namespace engine
