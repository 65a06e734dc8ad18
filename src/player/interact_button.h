// InteractButton: the on-screen interact button (bottom right). It shows the framed station's icon
// and a highlight while a station is framed; a touch down on it raises OnButtonDown, the touch's
// up raises OnButtonUp (the scene connects them to SimulationPlayerController).
//
// One finger presses it at a time; a second finger on it is passed over. Every down is followed by
// exactly one up: hidden while pressed, it raises OnButtonUp at once.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
}

namespace game {

class InteractButton : public engine::Component {
  public:
    engine::Ref<engine::Image> image;         // the icon image
    engine::Sprite startingSprite;            // its own icon, shown while nothing is framed
    engine::Ref<engine::GameObject> outline;  // highlight shown while a station is framed
    engine::Event<> OnButtonUp;
    engine::Event<> OnButtonDown;

    // Starts showing its own icon, the highlight hidden.
    void OnCreate() override { ResetActionImage(); }
    // Icon = sprite; the highlight shows.
    void SetActionImage(const engine::Sprite& sprite);
    // Icon = startingSprite; the highlight hides.
    void ResetActionImage();

    // The button pressed and released (touch handlers, and scripted play's `press interact` and
    // `release interact`). Press does nothing while pressed, Release nothing while not.
    void Press();
    void Release();
    bool IsPressed() const { return pressedBy != kNoPointer; }

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnDisable() override;

  private:
    static constexpr int kNoPointer = -1;
    // The finger pressing it; scripted presses count as this id.
    static constexpr int kScriptPointer = -2;
    int pressedBy = kNoPointer;
};

}  // namespace game
