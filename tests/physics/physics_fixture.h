// A small room for physics tests: a fresh World, a floor whose top is at y = 0, and helpers that
// build boxes, spheres and triggers and run the frame clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

// Records every contact its object hears, in order.
class ContactLog : public Component {
  public:
    struct Entry {
        enum class Kind { Enter, Exit, Collision } kind;
        Ref<Collider> other;
        const void* otherObject = nullptr;  // identity only: the other may be gone by the time of reading
        std::string otherName;
        Vector3 position;  // this object's position when it heard it
        Collision collision;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter(Collider& other) override { Add(Entry::Kind::Enter, other); }
    void OnTriggerExit(Collider& other) override { Add(Entry::Kind::Exit, other); }
    void OnCollisionEnter(const Collision& c) override {
        Add(Entry::Kind::Collision, *c.collider);
        entries.back().collision = c;
    }
    int Count(Entry::Kind kind, const Collider* other = nullptr) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind && (!other || e.other == other) ? 1 : 0;
        return n;
    }

  private:
    void Add(Entry::Kind kind, Collider& other) {
        entries.push_back({kind, &other, &other, other.Name(), GetTransform().Position(), {}});
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::Seed(7);
        world = std::make_unique<World>();
    }
    void TearDown() override { world.reset(); }

    // A static box; `size` are full edge lengths.
    BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = CreateObject(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    // A 40 x 40 m floor, top face at y = 0.
    BoxCollider* Floor(int layer = 0) { return StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer); }

    Rigidbody* DynamicBox(const std::string& name, Vector3 position, Vector3 size = {0.5f, 0.5f, 0.5f},
                          float mass = 1.0f) {
        BoxCollider* box = StaticBox(name, position, size);
        auto* body = box->GetGameObject().AddComponent<Rigidbody>();
        body->mass = mass;
        return body;
    }

    BoxCollider* Trigger(const std::string& name, Vector3 position, Vector3 size) {
        BoxCollider* box = StaticBox(name, position, size);
        box->isTrigger = true;
        return box;
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    // One frame exactly as long as the fixed step, so that it runs exactly one physics step.
    void OneFixedStepFrame() { world->Step(world->GetTime().fixedDeltaTime); }

    std::unique_ptr<World> world;
};

}  // namespace physics_test
