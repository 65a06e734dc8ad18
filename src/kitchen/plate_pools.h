// The pools of finished plates, one a plate model: every copy's plate station learns its pool, so
// that a plate thrown away or served returns itself to the pool it came from.
#pragma once

#include "frame/pool.h"

namespace game {

class SpagettiPool : public Pool {
  public:
    void ObjectCreated(engine::GameObject& copy) override;
};

class SteakPool : public Pool {
  public:
    void ObjectCreated(engine::GameObject& copy) override;
};

}  // namespace game
