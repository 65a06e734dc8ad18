// OrderTruck: the delivery truck that drives up to the sidewalk and away again. The order flow does
// not call it; scene events may.
#pragma once

#include "engine/core/world.h"

namespace game {

class OrderTruck : public engine::Component {
  public:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> storagePoint;
    engine::Ref<engine::GameObject> stopPoint;
    float truckComingTimeInSeconds = 3.0f;  // scaled time, each way
    bool coming = false;

    void Come();
    void Left();
};

}  // namespace game
