// Drawing backend, shape side: images, labels, icons and particles into an ImGui draw list.
//
// Rationale: every node is drawn in "draw space", its canvas coordinates with y turned down (so
// ImGui's text runs the right way), and the vertices it added are then moved through the node's
// map to the canvas plane and the layer's projection to window pixels. One path serves screen
// canvases, scaled and turned widgets, and world canvases seen in perspective.
//
// [SECTION] Helpers   [SECTION] Icon painter   [SECTION] Image   [SECTION] Label
// [SECTION] Particles   [SECTION] Node
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/graphics.h"
#include "engine/ui/icons.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_backend.h"

namespace engine::detail {
namespace {

// The pictogram's radius inside its badge.
constexpr float kGlyphOnBadge = 0.62f;
// The pictogram's radius when drawn without a badge.
constexpr float kGlyphAlone = 0.92f;
// Segments of the small discs that round the ends and joins of strokes, at most (a disc a pixel
// or two across takes fewer).
constexpr int kCapSegments = 12;
// Drawn for bytes that are not UTF-8 and for characters outside the 16-bit glyph table.
constexpr unsigned kReplacementCharacter = 0xFFFD;

// ---------------------------------------------------------------- [SECTION] Helpers
ImU32 ToU32(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, math::Clamp01(c.a * alpha)));
}

// A colour that shows nothing: its geometry would only cost the rasteriser a blended pass (an
// invisible touch area over half the screen is the common case).
bool Invisible(ImU32 color) {
    return (color & IM_COL32_A_MASK) == 0;
}

ImVec2 ToDraw(Vector2 canvas) {
    return {canvas.x, -canvas.y};
}

// Fills convex pieces given in canvas coordinates (counter-clockwise, y up). Turned into draw
// space they run the other way, so they are reversed for ImGui's anti-aliased fill.
void FillPieces(ImDrawList& list, const ui::FillGeometry& geometry, ImU32 color) {
    thread_local ImVector<ImVec2> points;
    size_t offset = 0;
    for (int size : geometry.pieceSizes) {
        points.resize(size);
        const Vector2* piece = geometry.points.data() + offset;
        float area = 0.0f;
        for (int i = 0; i < size; ++i) {
            const Vector2 a = piece[i], b = piece[(i + 1) % size];
            area += a.x * b.y - a.y * b.x;
        }
        for (int i = 0; i < size; ++i) points[i] = ToDraw(piece[area >= 0.0f ? size - 1 - i : i]);
        list.AddConvexPolyFilled(points.Data, size, color);
        offset += static_cast<size_t>(size);
    }
}

// One character of UTF-8 text: its code point and how many bytes it took (at least 1).
int DecodeUtf8(const char* s, const char* end, unsigned& out) {
    const auto lead = static_cast<unsigned char>(*s);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || end - s < length) {
        out = kReplacementCharacter;
        return 1;
    }
    out = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) {
            out = kReplacementCharacter;
            return i;
        }
        out = (out << 6) | (next & 0x3Fu);
    }
    return length;
}

// Glyph quads of one line at `pos` (draw space, top left of the line). ImGui's own text drawing
// would clip against the pixel clip rectangle, which draw-space coordinates do not live in.
void EmitText(ImDrawList& list, const ImFont& font, float size, ImVec2 pos, ImU32 color, const char* begin,
              const char* end) {
    const float scale = size / font.FontSize;
    float x = pos.x;
    for (const char* s = begin; s < end;) {
        unsigned c = 0;
        s += DecodeUtf8(s, end, c);
        if (c == '\r' || c == '\n') continue;
        const ImFontGlyph* glyph =
            font.FindGlyph(static_cast<ImWchar>(c > 0xFFFF ? kReplacementCharacter : c));
        if (!glyph) continue;
        if (glyph->Visible) {
            list.PrimReserve(6, 4);
            list.PrimRectUV(ImVec2(x + glyph->X0 * scale, pos.y + glyph->Y0 * scale),
                            ImVec2(x + glyph->X1 * scale, pos.y + glyph->Y1 * scale),
                            ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V1), color);
        }
        x += glyph->AdvanceX * scale;
    }
}

void TransformVertices(ImDrawList& list, int first, const Affine2& toCanvas,
                       const PlaneProjection& projection) {
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImDrawVert& v = list.VtxBuffer[i];
        Vector2 pixels;
        projection.Project(toCanvas.Apply({v.pos.x, -v.pos.y}), pixels);
        v.pos = ImVec2(pixels.x, pixels.y);
    }
}

// ---------------------------------------------------------------- [SECTION] Icon painter
// Maps the icon's unit square onto a circle of `radius` around `center` (draw space).
class DrawListPainter final : public IconPainter {
  public:
    DrawListPainter(ImDrawList& list_, ImVec2 center_, float radius_, ImU32 main_, ImU32 cutout_,
                    float pixelsPerUnit)
        : list(list_),
          center(center_),
          radius(radius_),
          main(main_),
          cutout(cutout_),
          ink(main_),
          capSegments(std::min(kCapSegments, ui::CircleSegments(Stroke() * 0.5f * pixelsPerUnit, 4))) {}

    void SetInk(Ink which) override { ink = which == Ink::Main ? main : cutout; }
    void Line(Vector2 a, Vector2 b) override {
        const Vector2 p[2] = {a, b};
        Polyline(p, 2, false);
    }
    void Polyline(const Vector2* p, int count, bool closed) override {
        if (count < 2) return;
        thread_local ImVector<ImVec2> points;
        points.resize(count);
        for (int i = 0; i < count; ++i) points[i] = Map(p[i]);
        list.AddPolyline(points.Data, count, ink, closed ? ImDrawFlags_Closed : ImDrawFlags_None, Stroke());
        // Round caps and joins keep every stroke of the family looking alike.
        for (int i = 0; i < count; ++i) list.AddCircleFilled(points[i], Stroke() * 0.5f, ink, capSegments);
    }
    void Circle(Vector2 c, float r) override { list.AddCircle(Map(c), r * radius, ink, 0, Stroke()); }
    void Disc(Vector2 c, float r) override { list.AddCircleFilled(Map(c), r * radius, ink, 0); }
    void Arc(Vector2 c, float r, float fromDegrees, float toDegrees) override {
        const ImVec2 mc = Map(c);
        // Draw space turns the other way: a counter-clockwise angle is a negative one there.
        list.PathArcTo(mc, r * radius, -fromDegrees * math::kDeg2Rad, -toDegrees * math::kDeg2Rad);
        const ImVec2 first = list._Path.Data[0];
        const ImVec2 last = list._Path.Data[list._Path.Size - 1];
        list.PathStroke(ink, ImDrawFlags_None, Stroke());
        list.AddCircleFilled(first, Stroke() * 0.5f, ink, capSegments);
        list.AddCircleFilled(last, Stroke() * 0.5f, ink, capSegments);
    }
    void Box(Vector2 min, Vector2 max, float rounding) override {
        list.AddRect(Map({min.x, max.y}), Map({max.x, min.y}), ink, rounding * radius, 0, Stroke());
    }
    void FilledBox(Vector2 min, Vector2 max, float rounding) override {
        list.AddRectFilled(Map({min.x, max.y}), Map({max.x, min.y}), ink, rounding * radius);
    }
    void ConvexFill(const Vector2* p, int count) override {
        if (count < 3) return;
        thread_local ImVector<ImVec2> points;
        points.resize(count);
        float area = 0.0f;
        for (int i = 0; i < count; ++i) area += p[i].x * p[(i + 1) % count].y - p[i].y * p[(i + 1) % count].x;
        for (int i = 0; i < count; ++i) points[i] = Map(p[area >= 0.0f ? count - 1 - i : i]);
        list.AddConvexPolyFilled(points.Data, count, ink);
    }

  private:
    ImVec2 Map(Vector2 p) const { return {center.x + p.x * radius, center.y - p.y * radius}; }
    float Stroke() const { return kStrokeWidth * radius; }
    ImDrawList& list;
    ImVec2 center;
    float radius;
    ImU32 main, cutout, ink;
    int capSegments;  // declared after `radius`, which Stroke() reads
};

void DrawIcon(ImDrawList& list, const Sprite& sprite, const UIRect& square, Color badge, float alpha,
              UIDrawSystem::Backend& backend, const ui::ShapeParams* fill) {
    const bool known = ui::HasIcon(sprite.name);
    const Color badgeColor = known ? badge : ui::kNeutralBadgeColor.WithAlpha(badge.a);
    const ImU32 badgeInk = sprite.badge ? ToU32(badgeColor, alpha) : ToU32(Color::Clear(), 0.0f);
    if (sprite.badge && !Invisible(badgeInk)) {
        ui::ShapeParams params = fill ? *fill : ui::ShapeParams{};
        params.shape = Image::Shape::Circle;
        params.circleSegments = ui::CircleSegments(square.width * 0.5f * backend.pixelsPerUnit);
        ui::BuildFillGeometry(square, params, backend.fill);
        FillPieces(list, backend.fill, badgeInk);
    }
    const Color ink = sprite.badge ? sprite.tint : sprite.tint * badge;
    const ImU32 mainInk = ToU32(ink, alpha);
    if (Invisible(mainInk) && Invisible(badgeInk)) return;
    const float r = square.width * 0.5f * (sprite.badge ? kGlyphOnBadge : kGlyphAlone);
    DrawListPainter painter(list, ToDraw(square.Center()), r, mainInk, badgeInk, backend.pixelsPerUnit);
    ui::PaintIcon(sprite.name, painter);
}

UIRect CenteredSquare(const UIRect& r) {
    const float side = std::min(r.width, r.height);
    const Vector2 c = r.Center();
    return {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}

// ---------------------------------------------------------------- [SECTION] Image
void DrawImage(UIDrawSystem::Backend& backend, ImDrawList& list, const Image& image, const UIRect& r,
               float alpha) {
    const Color color = image.color * image.Tint();
    ui::ShapeParams params = ui::ShapeParams::Of(image);
    // As many segments as the curve's size on the screen needs.
    const float curve = params.shape == Image::Shape::RoundedRectangle
                            ? std::min({params.cornerRadius, r.width * 0.5f, r.height * 0.5f})
                            : std::max(r.width, r.height) * 0.5f;
    params.circleSegments = ui::CircleSegments(curve * backend.pixelsPerUnit);
    if (image.sprite.IsSet()) {
        DrawIcon(list, image.sprite, CenteredSquare(r), color, alpha, backend, &params);
        return;
    }
    const ImU32 fill = ToU32(color, alpha);
    if (Invisible(fill)) {
        // Nothing of the shape shows; its border may.
    } else if (params.shape == Image::Shape::Ring && params.amount > 0.0f &&
               (params.method == Image::FillMethod::Radial360 || params.amount >= 1.0f)) {
        // A ring is stroked along its middle: one anti-aliased band, no seams between pieces.
        const float thickness = math::Clamp(params.ringThickness, 0.0f, std::min(r.width, r.height) * 0.5f);
        const float rx = r.width * 0.5f - thickness * 0.5f, ry = r.height * 0.5f - thickness * 0.5f;
        const ui::RadialSpan span = params.method == Image::FillMethod::Radial360
                                        ? ui::RadialFillSpan(params.origin, params.clockwise, params.amount)
                                        : ui::RadialSpan{0.0f, 2.0f * math::kPi};
        const bool full = std::fabs(span.sweep) >= 2.0f * math::kPi - 1e-4f;
        const int segments = std::max(
            2,
            static_cast<int>(std::ceil(std::fabs(span.sweep) / (2.0f * math::kPi) * params.circleSegments)));
        thread_local ImVector<ImVec2> points;
        const int count = full ? segments : segments + 1;
        points.resize(count);
        const Vector2 c = r.Center();
        for (int i = 0; i < count; ++i) {
            const float a = span.start + span.sweep * static_cast<float>(i) / static_cast<float>(segments);
            points[i] = ToDraw({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
        }
        list.AddPolyline(points.Data, count, fill, full ? ImDrawFlags_Closed : ImDrawFlags_None, thickness);
    } else {
        ui::BuildFillGeometry(r, params, backend.fill);
        FillPieces(list, backend.fill, fill);
    }
    const ImU32 border = ToU32(image.outlineColor * image.Tint(), alpha);
    if (image.outlineWidth > 0.0f && params.shape != Image::Shape::Ring && !Invisible(border)) {
        ui::BuildShapeOutline(r, params, backend.points);
        thread_local ImVector<ImVec2> points;
        points.resize(static_cast<int>(backend.points.size()));
        for (size_t i = 0; i < backend.points.size(); ++i)
            points[static_cast<int>(i)] = ToDraw(backend.points[i]);
        list.AddPolyline(points.Data, points.Size, border, ImDrawFlags_Closed, image.outlineWidth);
    }
}

// ---------------------------------------------------------------- [SECTION] Label
void DrawLabel(UIDrawSystem::Backend& backend, ImDrawList& list, const Label& label, const UIRect& r,
               float alpha) {
    if (label.text.empty() || label.fontSize <= 0.0f) return;
    const ImU32 color = ToU32(label.color * label.Tint(), alpha);
    if (Invisible(color)) return;
    const float wrapWidth = label.wrap ? r.width : 0.0f;
    float size = label.fontSize;
    Vector2 block =
        LayoutText(&backend, label.text, size, label.bold, wrapWidth, label.lineSpacing, backend.lines);
    if (label.shrinkToFit) {
        // A couple of rounds: a smaller size can wrap into fewer lines.
        constexpr int kShrinkRounds = 3;
        for (int round = 0; round < kShrinkRounds; ++round) {
            const float fit = std::min(block.x > r.width && r.width > 0.0f ? r.width / block.x : 1.0f,
                                       block.y > r.height && r.height > 0.0f ? r.height / block.y : 1.0f);
            if (fit >= 1.0f || size <= label.fontSize * Label::kMinShrink) break;
            size = std::max(size * fit, label.fontSize * Label::kMinShrink);
            block = LayoutText(&backend, label.text, size, label.bold, wrapWidth, label.lineSpacing,
                               backend.lines);
        }
    }
    const ImFont* font = label.bold ? backend.bold : backend.regular;
    float top = -r.YMax();  // draw space, y down
    switch (label.verticalAlignment) {
        case Label::VerticalAlign::Top:
            break;
        case Label::VerticalAlign::Middle:
            top += (r.height - block.y) * 0.5f;
            break;
        case Label::VerticalAlign::Bottom:
            top += r.height - block.y;
            break;
    }
    const float lineHeight = size * label.lineSpacing;
    for (const TextLine& line : backend.lines) {
        float x = r.x;
        if (label.alignment == Label::Align::Center) x += (r.width - line.width) * 0.5f;
        if (label.alignment == Label::Align::Right) x += r.width - line.width;
        EmitText(list, *font, size, ImVec2(x, top), color, line.begin, line.end);
        top += lineHeight;
    }
}

// ---------------------------------------------------------------- [SECTION] Particles
void DrawParticles(UIDrawSystem::Backend& backend, ImDrawList& list, const UIParticleBurst& burst,
                   float alpha) {
    for (const UIParticleBurst::Particle& p : burst.Particles()) {
        if (!p.alive) continue;
        const float side = burst.particleSize * p.scale;
        const UIRect square{p.position.x - side * 0.5f, p.position.y - side * 0.5f, side, side};
        DrawIcon(list, burst.sprite, square, burst.badgeColor, alpha, backend, nullptr);
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Node
void DrawNode(UIDrawSystem::Backend& backend, ImDrawList& list, const UIRegistry::Node& node,
              const PlaneProjection& projection) {
    const UIRect r = node.rect->Rect();
    const Affine2& m = node.toCanvas;
    backend.pixelsPerUnit = projection.pixelsPerUnit * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (projection.world) {
        // A widget reaching behind the camera would unfold across the screen: leave it out.
        const Vector2 corners[4] = {r.Min(), {r.XMax(), r.y}, r.Max(), {r.x, r.YMax()}};
        Vector2 pixels;
        for (const Vector2& c : corners) {
            if (!projection.Project(node.toCanvas.Apply(c), pixels)) return;
        }
    }
    bool clipped = false;
    if (node.clipped) {
        Vector2 a, b;
        projection.Project(node.clip.Min(), a);
        projection.Project(node.clip.Max(), b);
        list.PushClipRect(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)),
                          ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)), true);
        clipped = true;
    }
    if (node.graphic) {
        const int first = list.VtxBuffer.Size;
        if (node.graphic->GraphicType() == Graphic::Type::Image) {
            DrawImage(backend, list, static_cast<const Image&>(*node.graphic), r, node.alpha);
        } else {
            DrawLabel(backend, list, static_cast<const Label&>(*node.graphic), r, node.alpha);
        }
        TransformVertices(list, first, node.toCanvas, projection);
    }
    if (node.particles) {
        const int first = list.VtxBuffer.Size;
        backend.pixelsPerUnit = projection.pixelsPerUnit;  // particles are placed untransformed
        DrawParticles(backend, list, *node.particles, node.alpha);
        TransformVertices(list, first, Affine2::Identity(), projection);
    }
    if (clipped) list.PopClipRect();
}

void FingerprintNode(const UIRegistry::Node& node, Fingerprint& f) {
    f.Add(node.rect->Rect());
    f.Add(node.toCanvas);
    f.Add(node.clipped);
    if (node.clipped) f.Add(node.clip);
    f.Add(node.alpha);
    if (const Graphic* graphic = node.graphic) {
        f.Add(static_cast<uint64_t>(graphic->GraphicType()));
        f.Add(graphic->color);
        f.Add(graphic->Tint());
        if (graphic->GraphicType() == Graphic::Type::Image) {
            const auto& image = static_cast<const Image&>(*graphic);
            f.Add(static_cast<uint64_t>(image.shape));
            f.Add(image.cornerRadius);
            f.Add(image.ringThickness);
            f.Add(image.sprite.name);
            f.Add(image.sprite.tint);
            f.Add(image.sprite.badge);
            f.Add(image.fillAmount);
            f.Add(static_cast<uint64_t>(image.fillMethod));
            f.Add(static_cast<uint64_t>(image.fillOrigin));
            f.Add(image.fillClockwise);
            f.Add(image.outlineWidth);
            f.Add(image.outlineColor);
        } else {
            const auto& label = static_cast<const Label&>(*graphic);
            f.Add(label.text);
            f.Add(label.fontSize);
            f.Add(static_cast<uint64_t>(label.alignment));
            f.Add(static_cast<uint64_t>(label.verticalAlignment));
            f.Add(label.wrap);
            f.Add(label.bold);
            f.Add(label.shrinkToFit);
            f.Add(label.lineSpacing);
        }
    }
    if (const UIParticleBurst* burst = node.particles) {
        f.Add(burst->sprite.name);
        f.Add(burst->sprite.tint);
        f.Add(burst->sprite.badge);
        f.Add(burst->badgeColor);
        f.Add(burst->particleSize);
        for (const UIParticleBurst::Particle& p : burst->Particles()) {
            f.Add(p.alive);
            if (!p.alive) continue;
            f.Add(p.position);
            f.Add(p.scale);
        }
    }
}

void FingerprintProjection(const PlaneProjection& projection, Fingerprint& f) {
    f.Add(projection.world);
    f.Add(projection.pixelsPerUnit);
    f.Add(projection.screenWidth);
    f.Add(projection.screenHeight);
    if (!projection.world) return;
    for (const auto& column : projection.cameraFromPlane.m) {
        for (const float v : column) f.Add(v);
    }
    f.Add(projection.tanHalfFov);
    f.Add(projection.aspect);
    f.Add(projection.nearClip);
}

}  // namespace engine::detail
