// Outline: a crisp ring of colour around an object's silhouette, the sign that a station is framed.
//
// While the component is enabled, every enabled MeshRenderer of its object and of the object's
// active children is outlined: 3 pixels wide at 720 lines (scaled with the screen height), drawn
// over the scene around the silhouette and never inside it, whether or not something stands in
// front. The outline is opaque; the colour's alpha is ignored.
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class Outline : public Component {
  public:
    Color color = Color::Green();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
