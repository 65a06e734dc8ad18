// Dropdown: a button that opens a list of text options and keeps the chosen one.
//
// A click opens the list below the dropdown, on top of every canvas (a canvas of its own with
// kListSortOrder), over a transparent full-screen blocker; a click on an option chooses it and
// closes the list, a click anywhere else only closes it. The list is built from the fields below
// when it opens and destroyed when it closes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace engine {

class Dropdown : public Selectable {
  public:
    static constexpr int kListSortOrder = 30000;

    std::vector<std::string> options;
    Ref<Label> captionText;     // shows the chosen option
    Event<int> onValueChanged;  // the new index
    // Look of the list.
    float itemHeight = 72.0f;  // canvas units
    float fontSize = 32.0f;
    Color listColor{0.97f, 0.95f, 0.90f, 1.0f};
    Color itemColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color selectedItemColor{0.80f, 0.90f, 0.82f, 1.0f};
    Color textColor{0.15f, 0.12f, 0.10f, 1.0f};

    int Value() const { return value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Writes the chosen option into captionText.
    void RefreshShownValue();

    bool IsExpanded() const { return list.IsSet(); }
    void Show();
    void Hide();
    // The button of option `index` while the list is open, else null.
    Button* ItemButton(int index) const;

    void OnStart() override { RefreshShownValue(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

  private:
    void Set(int index, bool notify);
    int value = 0;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
    std::vector<Ref<Button>> items;
    std::vector<Subscription> itemClicks;
};

}  // namespace engine
