/*
 * Builds widgets in layers: a canvas function makes a root rectangle, Node and Fill hang child
 * rectangles under a parent, the Add functions put one graphic on a rectangle they are given, and
 * the button, bar, switch and card functions combine these. Nothing is remembered between calls,
 * so a caller that wants to change a widget later keeps the returned pointer. Graphics let the
 * pointer through unless a function asks otherwise.
 */
#include "scene/ui_kit.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "scene/palette.h"
#include "scene/scene_layers.h"
#include "scene/scene_wiring.h"

namespace game::scene::ui {

namespace {

constexpr float kWorldCanvasScale = 0.01f;  // 100 canvas units = 1 metre
constexpr float kButtonRadius = 28.0f;
constexpr float kButtonText = 40.0f;
constexpr float kIconInset = 10.0f;  // the icon badge of a button, in from its height
constexpr float kSwitchHandleInset = 8.0f;

engine::RectTransform* CanvasObject(std::string name, engine::Transform* parent) {
    engine::GameObject* object = engine::CreateObject(std::move(name), parent);
    return object->AddComponent<engine::RectTransform>();
}

}  // namespace

engine::RectTransform* ScreenCanvas(std::string name, engine::Transform* parent, int sortOrder) {
    engine::RectTransform* rect = CanvasObject(std::move(name), parent);
    engine::Canvas* canvas = rect->GetGameObject().AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    return rect;
}

engine::RectTransform* WorldCanvas(std::string name, engine::Transform* parent, engine::Vector3 localPosition,
                                   engine::Vector3 localEuler, Vector2 size, float visibleWithin) {
    engine::RectTransform* rect = CanvasObject(std::move(name), parent);
    rect->sizeDelta = size;
    engine::Transform& t = rect->GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetLocalEulerAngles(localEuler);
    // Sizes inside stay in canvas units and the scale turns them into metres: a canvas 250 units
    // wide is 2.5 metres wide under an unscaled parent.
    t.SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, kWorldCanvasScale});
    engine::Canvas* canvas = rect->GetGameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    WorldLabelVisibility* visibility = rect->GetGameObject().AddComponent<WorldLabelVisibility>();
    visibility->canvas = canvas;
    visibility->maxDistance = visibleWithin;
    visibility->occluders = engine::LayerBit(kGroundLayer);
    return rect;
}

engine::RectTransform* Node(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(std::move(name), parent);
    // The position is measured from the anchor with y up: with kTopRight and {-20, -10} the
    // rectangle's top right corner lies 20 units left of the parent's and 10 below it.
    rect->Place(anchor, position, size);
    return rect;
}

engine::RectTransform* Fill(std::string name, engine::RectTransform* parent, float inset) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(std::move(name), parent);
    rect->Stretch(inset);
    return rect;
}

engine::Image* AddImage(engine::RectTransform& rect, Color color, engine::Image::Shape shape,
                        bool catchesPointer) {
    engine::Image* image = rect.GetGameObject().AddComponent<engine::Image>();
    image->color = color;
    image->shape = shape;
    image->raycastTarget = catchesPointer;
    return image;
}

engine::Image* AddRounded(engine::RectTransform& rect, Color color, float radius, bool catchesPointer) {
    engine::Image* image = AddImage(rect, color, engine::Image::Shape::RoundedRectangle, catchesPointer);
    image->cornerRadius = radius;
    return image;
}

engine::Image* AddIcon(engine::RectTransform& rect, const std::string& icon, Color ink, Color badge) {
    engine::Image* image = AddImage(rect, badge);
    image->sprite = engine::Sprite(icon, ink, badge.a > 0.0f);
    return image;
}

engine::Label* AddLabel(engine::RectTransform& rect, std::string text, float fontSize, Color color,
                        engine::Label::Align align, bool bold) {
    engine::Label* label = rect.GetGameObject().AddComponent<engine::Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    label->bold = bold;
    // Labels made here may shrink, so fontSize is the largest size and not a promised one: long
    // text gets smaller instead of spilling out of its rectangle.
    label->shrinkToFit = true;
    return label;
}

engine::Label* TextChild(std::string name, engine::RectTransform* parent, std::string text, float fontSize,
                         Color color, engine::Label::Align align, bool bold) {
    engine::RectTransform* rect = Fill(std::move(name), parent);
    return AddLabel(*rect, std::move(text), fontSize, color, align, bold);
}

engine::Button* MakeButton(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color, const std::string& caption, const std::string& icon) {
    engine::RectTransform* rect = Node(std::move(name), parent, anchor, position, size);
    // The background is the one graphic here that catches the pointer; the icon and caption let it
    // through, so a tap on them still lands on the button.
    AddRounded(*rect, color, kButtonRadius, true);
    engine::Button* button = rect->GetGameObject().AddComponent<engine::Button>();
    float textLeft = 0.0f;
    if (!icon.empty()) {
        // The badge is a square set in equally from the top, bottom and left: in a button 100 high
        // it is 80 across and ends at 90, where the caption's rectangle starts. The button must be
        // taller than twice the inset for the badge to have any size.
        const float badge = size.y - 2.0f * kIconInset;
        engine::RectTransform* iconRect = Node("Icon", rect, kLeft, {kIconInset, 0.0f}, {badge, badge});
        AddIcon(*iconRect, icon, color, palette::kBadge);
        textLeft = badge + kIconInset;
    }
    if (!caption.empty()) {
        engine::RectTransform* text = Fill("Caption", rect);
        // Moves the left edge alone, so the caption is centred in the space right of the icon;
        // without an icon textLeft is 0 and it is centred on the whole button.
        text->SetOffsetMin({textLeft, 0.0f});
        AddLabel(*text, caption, kButtonText, palette::kHudText, engine::Label::Align::Center, true);
    }
    return button;
}

engine::Button* IconButton(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           float diameter, const std::string& icon, Color ink, Color badge) {
    engine::RectTransform* rect = Node(std::move(name), parent, anchor, position, {diameter, diameter});
    engine::Image* image = AddIcon(*rect, icon, ink, badge);
    // AddIcon leaves this off; without it the button would have no graphic to catch a tap.
    image->raycastTarget = true;
    return rect->GetGameObject().AddComponent<engine::Button>();
}

Bar MakeBar(std::string trackName, std::string fillName, engine::RectTransform* parent, Vector2 anchor,
            Vector2 position, Vector2 size, Color trackColor, Color fillColor, float fillAmount) {
    Bar bar;
    bar.track = Node(std::move(trackName), parent, anchor, position, size);
    AddRounded(*bar.track, trackColor, size.y * 0.5f);
    engine::RectTransform* fillRect = Fill(std::move(fillName), bar.track, 0.0f);
    bar.fill = AddRounded(*fillRect, fillColor, size.y * 0.5f);
    // The fill's rectangle spans the whole track and the amount decides how much of it shows from
    // the left, so a new value goes into fillAmount, not into the size.
    bar.fill->fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fill->fillOrigin = engine::Image::Origin::Left;
    bar.fill->fillAmount = fillAmount;
    return bar;
}

engine::Slider* MakeSwitch(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           Vector2 size) {
    engine::RectTransform* rect = Node(std::move(name), parent, anchor, position, size);
    AddRounded(*rect, palette::kSwitchTrack, size.y * 0.5f);
    engine::Slider* slider = rect->GetGameObject().AddComponent<engine::Slider>();
    // The row's button toggles the switch; the slider itself only shows the value.
    slider->interactable = false;
    // A slider that is not interactable shows its disabled colour; white as a tint leaves the
    // graphics' own colours unchanged.
    slider->disabledColor = Color::White();

    // The fill runs over the whole track; the handle travels inside it, a handle's radius in from
    // each end.
    engine::RectTransform* fillArea = Fill("FillArea", rect);
    engine::RectTransform* fill = engine::ui::CreateUIObject("Fill", fillArea);
    fill->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill->sizeDelta = {0.0f, 0.0f};
    AddRounded(*fill, palette::kButtonGreen, size.y * 0.5f);
    slider->fillRect = fill;

    // For a switch 120 by 60 the handle is 44 across and its area is inset 22 + 8 = 30 at each
    // end: the handle's centre travels from 30 to 90 and its edge stays 8 units inside the track.
    const float handle = size.y - 2.0f * kSwitchHandleInset;
    engine::RectTransform* handleArea = Fill("HandleArea", rect);
    handleArea->SetOffsetMin({handle * 0.5f + kSwitchHandleInset, 0.0f});
    handleArea->SetOffsetMax({-(handle * 0.5f + kSwitchHandleInset), 0.0f});
    engine::RectTransform* knob = engine::ui::CreateUIObject("Handle", handleArea);
    // A single anchor point, not a stretch, keeps the handle at the size set below.
    knob->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    knob->sizeDelta = {handle, handle};
    AddImage(*knob, Color::White(), engine::Image::Shape::Circle);
    slider->handleRect = knob;
    return slider;
}

engine::Image* Backdrop(engine::RectTransform& rect) {
    return AddImage(rect, palette::kBackdrop, engine::Image::Shape::Rectangle, true);
}

engine::RectTransform* Card(std::string name, engine::RectTransform* parent, Vector2 size) {
    engine::RectTransform* card = Node(std::move(name), parent, kCenter, {0.0f, 0.0f}, size);
    // The card catches the pointer too, so a tap on its empty parts stops here and does not reach
    // what lies behind.
    AddRounded(*card, palette::kCard, kCardRadius, true);
    return card;
}

}  // namespace game::scene::ui
