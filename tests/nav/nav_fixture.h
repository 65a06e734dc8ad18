// A small floor plan for navigation tests: a fresh World, floors and obstacles as boxes, agents.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"

namespace nav_test {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

class NavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::Seed(11);
        world = std::make_unique<World>();
    }
    void TearDown() override { world.reset(); }

    // A floor piece 0.1 m thick whose top lies at `top`.
    GameObject* Floor(const std::string& name, Vector3 middle, float width, float depth, float top = 0.0f) {
        GameObject* go = CreateObject(name);
        go->GetTransform().SetPosition({middle.x, top - 0.05f, middle.z});
        go->AddComponent<BoxCollider>()->size = {width, 0.1f, depth};
        go->AddComponent<NavMeshSurface>();
        return go;
    }
    // An obstacle standing on the floor at y = 0.
    GameObject* Obstacle(const std::string& name, Vector3 footprintMiddle, Vector3 size) {
        GameObject* go = CreateObject(name);
        go->GetTransform().SetPosition({footprintMiddle.x, size.y * 0.5f, footprintMiddle.z});
        go->AddComponent<BoxCollider>()->size = size;
        go->AddComponent<NavMeshObstacle>();
        return go;
    }
    NavMeshAgent* Agent(const std::string& name, Vector3 position) {
        GameObject* go = CreateObject(name);
        go->GetTransform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }
    NavigationSystem& Nav() { return NavigationSystem::Get(*world); }

    // Steps until the agent arrives or the time runs out; returns the seconds it took (or the limit).
    float RunUntilArrived(NavMeshAgent& agent, float limitSeconds) {
        const int frames = static_cast<int>(limitSeconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            world->Step(kFrame);
            if (agent.ReachedDestination()) return static_cast<float>(i + 1) / 60.0f;
        }
        return limitSeconds;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world->Step(kFrame);
    }

    std::unique_ptr<World> world;
};

}  // namespace nav_test
