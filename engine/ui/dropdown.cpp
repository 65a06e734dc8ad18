/*
 * Keeps a chosen index in step with its caption and builds the option list as UI objects each time
 * it opens. A click runs from OnPointerDown to OnPointerUp, which calls Show or Hide; an option's
 * button calls Hide and then SetValue. The list reference doubles as the open state, and Hide
 * releases everything Show made, so the two must stay matched.
 */
#include "engine/ui/dropdown.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
constexpr float kListGap = 6.0f;         // canvas units between the dropdown and its list
constexpr float kItemTextInset = 24.0f;  // canvas units of padding left of an option's text
constexpr float kListRounding = 12.0f;
}  // namespace

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

// With three options, index 7 becomes 2; with no options the value is 0. The value and caption are
// updated before the event is raised, so handlers read the new state. The caption is rewritten
// even when the index stays the same, which picks up edited option texts.
void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    const int next = last < 0 ? 0 : math::Clamp(index, 0, last);
    const bool changed = next != value;
    value = next;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Raise(next);
}

void Dropdown::RefreshShownValue() {
    Label* caption = captionText.Get();
    if (!caption) return;
    // The range check matters when options were emptied or shortened after the value was set; the
    // caption is then blank.
    caption->text = value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string();
}

Button* Dropdown::ItemButton(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[index].Get();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform& self = ui::RectOf(GetGameObject());
    const int layer = GetGameObject().Layer();

    // A transparent blocker over the whole screen, just under the list: a click beside the list
    // closes it instead of reaching what is below.
    Canvas* rootCanvas = nullptr;
    // The outermost canvas is used so that the stretched blocker covers all of it, not just a
    // nested panel. Without a canvas above, the list opens with no blocker.
    if (Canvas* c = GetComponentInParent<Canvas>()) rootCanvas = c->RootCanvas();
    if (rootCanvas) {
        RectTransform* b = ui::CreateUIObject("Dropdown Blocker", &ui::RectOf(rootCanvas->GetGameObject()));
        b->GetGameObject().SetLayer(layer);
        b->Stretch();
        auto* canvas = b->GetGameObject().AddComponent<Canvas>();
        // As a nested canvas it would ignore its own sortOrder without this flag.
        canvas->overrideSorting = true;
        canvas->sortOrder = kListSortOrder - 1;
        b->GetGameObject().AddComponent<Image>()->color = Color::Clear();
        auto* button = b->GetGameObject().AddComponent<Button>();
        itemClicks.push_back(button->onClick.Subscribe([this] { Hide(); }));
        blocker = &b->GetGameObject();
    }

    const int count = static_cast<int>(options.size());
    RectTransform* l = ui::CreateUIObject("Dropdown List", &self);
    // Anchored to the dropdown's bottom edge and hung from its own top edge, the list takes the
    // dropdown's width. Five options of 72 units make it 360 high.
    l->anchorMin = {0.0f, 0.0f};
    l->anchorMax = {1.0f, 0.0f};
    l->pivot = {0.5f, 1.0f};
    l->anchoredPosition = {0.0f, -kListGap};
    l->sizeDelta = {0.0f, itemHeight * static_cast<float>(count)};
    auto* canvas = l->GetGameObject().AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortOrder = kListSortOrder;
    auto* background = l->GetGameObject().AddComponent<Image>();
    background->color = listColor;
    background->shape = Image::Shape::RoundedRectangle;
    background->cornerRadius = kListRounding;
    list = &l->GetGameObject();

    items.clear();
    for (int i = 0; i < count; ++i) {
        RectTransform* item = ui::CreateUIObject("Item " + std::to_string(i), l);
        item->anchorMin = {0.0f, 1.0f};
        item->anchorMax = {1.0f, 1.0f};
        item->pivot = {0.5f, 1.0f};
        // Rows stack downwards from the list's top: with 72 unit rows, row 2 starts at -144.
        item->anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        item->sizeDelta = {0.0f, itemHeight};
        // The highlight is chosen once, here; a SetValue call while the list is open does not move
        // it.
        item->GetGameObject().AddComponent<Image>()->color = i == value ? selectedItemColor : itemColor;
        auto* button = item->GetGameObject().AddComponent<Button>();
        RectTransform* text = ui::CreateUIObject("Text", item);
        text->Stretch();
        text->SetOffsetMin({kItemTextInset, 0.0f});
        auto* label = text->GetGameObject().AddComponent<Label>();
        label->text = options[i];
        label->fontSize = fontSize;
        label->color = textColor;
        label->alignment = Label::Align::Left;
        items.push_back(button);
        itemClicks.push_back(button->onClick.Subscribe([this, i] {
            // Closing first means onValueChanged handlers already find the dropdown collapsed.
            Hide();
            SetValue(i);
        }));
    }
    // Done last, so that the rows and texts created above get the dropdown's layer too.
    l->GetGameObject().SetLayerRecursively(layer);
}

void Dropdown::Hide() {
    if (GameObject* l = list.Get()) Destroy(l);
    if (GameObject* b = blocker.Get()) Destroy(b);
    // Resetting the references makes IsExpanded false as soon as Hide returns. Calling Hide on a
    // closed dropdown does nothing harmful to its value or caption.
    list.Reset();
    blocker.Reset();
    items.clear();
    itemClicks.clear();
}

void Dropdown::OnPointerDown(const PointerEventData& event) {
    if (IsInteractable()) BeginPress(event.pointerId);
}

void Dropdown::OnPointerUp(const PointerEventData& event) {
    if (!EndPressIsClick(event)) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under the dropdown, so it would stay over the
    // screen if it were not removed here.
    Hide();
}

}  // namespace engine
