// UIBehaviour: the base of every UI component, so that the layout pass can sort the components of
// an object with one cast each instead of one lookup per kind.
#pragma once

#include <cstdint>

#include "engine/core/scene_graph.h"

namespace engine {

class UIBehaviour : public Component {
  public:
    enum class Kind : uint8_t { Rect, Canvas, Group, Mask, Graphic, Layout, Scroll, Selectable, Particles };
    Kind UIKind() const { return uiKind_; }

  protected:
    explicit UIBehaviour(Kind kind) : uiKind_(kind) {}

  private:
    Kind uiKind_;
};

}  // namespace engine
