// The layout pass and the UI hit test (see ui_registry.h).
//
// [SECTION] Helpers   [SECTION] Canvases   [SECTION] Layout pass   [SECTION] Hit test
#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Helpers
namespace {

using Kind = UIBehaviour::Kind;

UIRect ComputeRect(const RectTransform& r, const UIRect& parent) {
    const Vector2 anchorLow{parent.x + parent.width * r.anchorMin.x,
                            parent.y + parent.height * r.anchorMin.y};
    const Vector2 anchorHigh{parent.x + parent.width * r.anchorMax.x,
                             parent.y + parent.height * r.anchorMax.y};
    const Vector2 span = anchorHigh - anchorLow;
    const Vector2 size = span + r.sizeDelta;
    const Vector2 pivotPoint{anchorLow.x + span.x * r.pivot.x + r.anchoredPosition.x,
                             anchorLow.y + span.y * r.pivot.y + r.anchoredPosition.y};
    return {pivotPoint.x - size.x * r.pivot.x, pivotPoint.y - size.y * r.pivot.y, size.x, size.y};
}

// The object's own scale (x, y) and turn about z, about its pivot; identity for the common case.
Affine2 LocalAffine(const RectTransform& r) {
    const Transform& t = r.GetTransform();
    const Vector3 scale = t.LocalScale();
    const Quaternion rotation = t.LocalRotation();
    const bool unrotated = rotation == Quaternion::Identity();
    if (scale.x == 1.0f && scale.y == 1.0f && unrotated) return Affine2::Identity();
    const float degrees = unrotated ? 0.0f : t.LocalEulerAngles().z;
    return Affine2::AroundPivot(r.PivotPosition(), {scale.x, scale.y}, degrees);
}

// Whether an enabled canvas sits above `canvas` (then it is nested, not a root). The first Canvas
// of each object up the parents decides, as in Canvas::RootCanvas, found by tag: the pass asks this
// of every canvas every frame, and a customer's bubble has a tall hierarchy of busy objects above it.
bool IsNestedCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent()) {
        for (const auto& owned : t->GetGameObject().Components()) {
            UIBehaviour* ui = AsUIBehaviour(owned.get());
            if (!ui || ui->UIKind() != Kind::Canvas || ui->IsDestroyRequested()) continue;
            if (ui->Enabled()) return true;
            break;
        }
    }
    return false;
}

// The first RectTransform not being destroyed, as GetComponent finds it, without a cast per component.
RectTransform* LiveRectOf(const GameObject& object) {
    for (const auto& owned : object.Components()) {
        UIBehaviour* ui = AsUIBehaviour(owned.get());
        if (ui && ui->UIKind() == Kind::Rect && !ui->IsDestroyRequested())
            return static_cast<RectTransform*>(ui);
    }
    return nullptr;
}

bool DrawsBefore(const UIRegistry::Layer& a, const UIRegistry::Layer& b) {
    if (a.world != b.world) return a.world;
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    if (a.world && a.depth != b.depth) return a.depth > b.depth;  // the farther canvas first
    return a.sequence < b.sequence;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Canvases
UIRegistry& UIRegistry::Of(World& world) {
    UIRegistry& registry = world.GetOrAddSystem<UIRegistry>();
    registry.world = &world;
    return registry;
}

void UIRegistry::EnsureFresh() {
    if (!world || passFrame != world->GetTime().frameCount) Refresh();
}

void UIRegistry::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UIRegistry::RemoveCanvas(Canvas& canvas) {
    // The last pass keeps pointing at the canvas's objects: they live until the end of the frame,
    // and the next frame's first query runs a new pass.
    std::erase(canvases, &canvas);
}

GameObject* UIRegistry::FindPointerHandler(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (c->HandlesPointer() && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- [SECTION] Layout pass
void UIRegistry::Refresh() {
    if (refreshing) return;  // a ForceLayout from inside the pass
    refreshing = true;
    ++pass;
    passFrame = world ? world->GetTime().frameCount : 0;
    nodes.clear();
    layers.clear();
    pending.clear();
    scrollStack.clear();

    const Vector2 screenSize = Canvas::ScreenCanvasSize();
    // The camera's pose, read once: every world canvas (a bubble per customer) measures its depth.
    view.camera = Camera::Main();
    if (view.camera) {
        const Transform& t = view.camera->GetTransform();
        view.position = t.Position();
        view.inverseRotation = t.Rotation().Inverse();
    }
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        if (!canvas.IsActiveAndEnabled() || IsNestedCanvas(canvas)) continue;
        RectTransform* rect = LiveRectOf(canvas.GetGameObject());
        if (!rect) continue;
        UIRect own;
        if (canvas.IsWorldSpace()) {
            own = {-rect->pivot.x * rect->sizeDelta.x, -rect->pivot.y * rect->sizeDelta.y, rect->sizeDelta.x,
                   rect->sizeDelta.y};
        } else {
            rect->sizeDelta = screenSize;
            own = {0.0f, 0.0f, screenSize.x, screenSize.y};
        }
        State state;
        state.parentRect = own;
        state.root = &canvas;
        BeginLayer(canvas, canvas);
        Visit(*rect, Scan(canvas.GetGameObject()), state, &own, true);
        EndLayer();
    }
    // Nested canvases with their own order, found above; they may hold more of them.
    for (size_t i = 0; i < pending.size(); ++i) {
        const Pending p = pending[i];
        BeginLayer(*p.canvas, *p.state.root);
        Visit(*p.rect, Scan(p.rect->GetGameObject()), p.state, nullptr, true);
        EndLayer();
    }
    SortLayers();
    refreshing = false;
}

void UIRegistry::BeginLayer(Canvas& canvas, Canvas& root) {
    Layer layer;
    layer.canvas = &canvas;
    layer.root = &root;
    layer.sortOrder = canvas.sortOrder;
    layer.world = root.IsWorldSpace();
    layer.sequence = canvas.EnableSequence();
    layer.firstNode = static_cast<uint32_t>(nodes.size());
    if (layer.world) {
        if (const Camera* camera = view.camera) {
            // The z of Camera::WorldToScreenPoint, without its projection onto the screen.
            layer.depth = (view.inverseRotation * (root.GetTransform().Position() - view.position)).z;
            layer.visible = layer.depth >= camera->nearClip;
        } else {
            layer.visible = false;
        }
    }
    layers.push_back(layer);
}

void UIRegistry::EndLayer() {
    Layer& layer = layers.back();
    layer.nodeCount = static_cast<uint32_t>(nodes.size()) - layer.firstNode;
}

void UIRegistry::SortLayers() {
    // Insertion sort: a handful of layers, stable, and no temporary buffer.
    for (size_t i = 1; i < layers.size(); ++i) {
        const Layer moving = layers[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(moving, layers[j - 1])) {
            layers[j] = layers[j - 1];
            --j;
        }
        layers[j] = moving;
    }
}

UIRegistry::Parts UIRegistry::Scan(const GameObject& object) {
    // One walk over the components gives the node's RectTransform (the first, as RectOf finds it)
    // and its enabled UI parts: the pass meets every UI object of the world once or twice a frame.
    Parts parts;
    for (const auto& owned : object.Components()) {
        UIBehaviour* ui = AsUIBehaviour(owned.get());
        if (!ui) continue;
        if (ui->UIKind() == Kind::Rect) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(ui);
            continue;
        }
        if (!ui->Enabled() || ui->IsDestroyRequested()) continue;
        switch (ui->UIKind()) {
            case Kind::Rect:
                break;
            case Kind::Canvas:
                parts.canvas = static_cast<Canvas*>(ui);
                break;
            case Kind::Group:
                parts.group = static_cast<CanvasGroup*>(ui);
                break;
            case Kind::Mask:
                parts.mask = true;
                break;
            case Kind::Graphic:
                if (!parts.graphic) parts.graphic = static_cast<Graphic*>(ui);
                break;
            case Kind::Layout:
                parts.layout = static_cast<LayoutGroup*>(ui);
                break;
            case Kind::Scroll:
                parts.scroll = static_cast<ScrollView*>(ui);
                break;
            case Kind::Selectable:
                parts.selectable = static_cast<Selectable*>(ui);
                break;
            case Kind::Particles:
                parts.burst = static_cast<UIParticleBurst*>(ui);
                break;
        }
    }
    return parts;
}

void UIRegistry::Visit(RectTransform& rect, const Parts& parts, const State& state, const UIRect* fixedRect,
                       bool layerStart) {
    GameObject& object = rect.GetGameObject();
    Graphic* graphic = parts.graphic;
    CanvasGroup* group = parts.group;
    LayoutGroup* layout = parts.layout;
    ScrollView* scroll = parts.scroll;
    Selectable* selectable = parts.selectable;
    UIParticleBurst* burst = parts.burst;
    Canvas* canvas = parts.canvas;
    bool mask = parts.mask;
    // A scroll view's viewport clips its content.
    if (!scrollStack.empty() && scrollStack.back()->viewport.Get() == &rect) mask = true;
    if (!layerStart && canvas && canvas->overrideSorting) {
        pending.push_back({canvas, &rect, state});
        return;
    }

    // Rectangle.
    Affine2 toCanvas = state.toCanvas;
    if (fixedRect) {
        rect.rect_ = *fixedRect;
    } else {
        if (layout && (layout->fitWidthToContent || layout->fitHeightToContent)) {
            layout->FitToContent(rect, state.parentRect);
        }
        rect.rect_ = ComputeRect(rect, state.parentRect);
        if (!scrollStack.empty() && scrollStack.back()->content.Get() == &rect) {
            scrollStack.back()->PlaceContent(rect, state.parentRect);
        }
        const Affine2 local = LocalAffine(rect);
        if (!local.IsIdentity()) toCanvas = toCanvas * local;
    }

    // Canvas group switches.
    float alpha = state.alpha;
    bool interactable = state.interactable;
    bool blocks = state.blocksRaycasts;
    if (group) {
        const float own = math::Clamp01(group->alpha);
        if (group->ignoreParentGroups) {
            alpha = own;
            interactable = group->interactable;
            blocks = group->blocksRaycasts;
        } else {
            alpha *= own;
            interactable = interactable && group->interactable;
            blocks = blocks && group->blocksRaycasts;
        }
    }

    rect.toCanvas_ = toCanvas;
    rect.canvas_ = state.root;
    rect.layoutPass_ = pass;
    rect.clip_ = state.clip;
    rect.clipped_ = state.clipped;
    Node node;
    node.rect = &rect;
    node.graphic = graphic;
    node.particles = burst;
    node.toCanvas = toCanvas;
    node.clip = state.clip;
    node.clipped = state.clipped;
    node.alpha = alpha;
    node.interactable = interactable;
    node.blocksRaycasts = blocks;
    nodes.push_back(node);

    if (selectable) {
        selectable->ApplyTint(interactable && selectable->interactable);
        selectable->OnLayoutPass();
    }

    // Children.
    State child = state;
    child.parentRect = rect.rect_;
    child.toCanvas = toCanvas;
    child.alpha = alpha;
    child.interactable = interactable;
    child.blocksRaycasts = blocks;
    if (mask) {
        const UIRect bounds = toCanvas.Bounds(rect.rect_);
        child.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        child.clipped = true;
    }
    if (layout) layout->Arrange(rect.rect_);
    if (scroll) scrollStack.push_back(scroll);
    for (Transform* t : object.GetTransform().Children()) {
        GameObject& c = t->GetGameObject();
        if (!c.ActiveSelf() || c.IsDestroyRequested()) continue;
        const Parts kid = Scan(c);
        if (kid.rect) Visit(*kid.rect, kid, child, nullptr, false);
    }
    if (scroll) scrollStack.pop_back();
}

// ---------------------------------------------------------------- [SECTION] Hit test
bool UIRegistry::Raycast(Vector2 pixels, Hit& hit) {
    EnsureFresh();
    Hit surface;  // a yielding touch surface's hit, kept while world widgets below are looked at
    bool haveSurface = false;
    for (size_t l = layers.size(); l-- > 0;) {
        const Layer& layer = layers[l];
        if (!layer.visible || layer.nodeCount == 0) continue;
        if (haveSurface && !layer.world) continue;  // only world widgets may take it from the surface
        Vector2 plane;
        float distance = 0.0f;
        if (!layer.root->ScreenToPlane(pixels, plane, &distance)) continue;
        for (uint32_t i = layer.firstNode + layer.nodeCount; i-- > layer.firstNode;) {
            const Node& node = nodes[i];
            if (!node.graphic || !node.graphic->raycastTarget || !node.blocksRaycasts) continue;
            if (node.clipped && !node.clip.Contains(plane)) continue;
            Affine2 inverse;
            if (!node.toCanvas.Invert(inverse)) continue;
            if (!node.graphic->HitTest(inverse.Apply(plane), node.rect->Rect())) continue;
            GameObject* handler = FindPointerHandler(node.rect->GetGameObject());
            if (haveSurface && !handler) continue;
            if (!haveSurface && !layer.world && layer.root->yieldsToWorldWidgets) {
                surface.graphic = node.graphic;
                surface.handler = handler;
                haveSurface = true;
                break;
            }
            hit.graphic = node.graphic;
            hit.handler = handler;
            hit.world = layer.world;
            hit.distance = distance;
            hit.yielded = haveSurface;
            hit.surfaceHandler = surface.handler;
            return true;
        }
    }
    if (haveSurface) {
        hit = surface;
        return true;
    }
    return false;
}

}  // namespace engine
