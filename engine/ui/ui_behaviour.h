// UIBehaviour: the base of every UI component, so that the layout pass can sort the components of
// an object by a tag and a kind, with no lookup per kind and no dynamic_cast.
#pragma once

#include <cstdint>

#include "engine/core/scene_graph.h"

namespace engine {

class UIBehaviour : public Component {
  public:
    enum class Kind : uint8_t { Rect, Canvas, Group, Mask, Graphic, Layout, Scroll, Selectable, Particles };
    Kind UIKind() const { return uiKind_; }

  protected:
    explicit UIBehaviour(Kind kind) : uiKind_(kind) { family_ = kFamilyUI; }

  private:
    Kind uiKind_;
};

// The component as a UI one, or nullptr.
inline UIBehaviour* AsUIBehaviour(Component* component) {
    return component && component->Family() == Component::kFamilyUI ? static_cast<UIBehaviour*>(component)
                                                                    : nullptr;
}

}  // namespace engine
