// FurnitureTest: the restaurant of the scene's own build steps with handles on the furniture
// registry and its file, and ways to put pieces down and take them back as the placer and the
// inventory do (through the pieces' FurnitureEffects hooks).
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "customers/furniture_effects.h"
#include "customers/restaurant_manager.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "furnishing/furniture.h"
#include "furnishing/furnitures_save_load.h"
#include "scene/restaurant_fixture.h"

namespace furniture_test {

using namespace restaurant_test;
using Types = Furnitures::FurnitureTypes;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

class FurnitureTest : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        capture = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        RestaurantTest::TearDown();
        capture.reset();
    }

    RestaurantManager& Manager() const { return *scene->restaurantManager; }
    Furnitures& Registry() const { return *Manager().furnitures; }
    FurnituresSaveLoad& File() const { return *Registry().furnituresSaveLoad; }
    std::string FilePath() const { return dir.File(FurnituresSaveLoad::kFileName); }

    // A copy of the kind's template standing at the pose and placed (its Placed hook), as the
    // placer leaves it.
    GameObject& Place(Types type, Vector3 position, Vector3 euler = Vector3::Zero()) {
        const engine::Prefab* prefab = Registry().TemplateFor(type);
        EXPECT_NE(prefab, nullptr) << "a template for " << Furnitures::TypeName(type);
        GameObject* piece = engine::Instantiate(*prefab, position, Quaternion::Euler(euler));
        piece->SetLayer(InteractableLayer());
        FurnitureEffects* effects = piece->GetComponent<FurnitureEffects>();
        effects->EnteredPlacing();
        effects->Placed();
        return *piece;
    }
    // Taken back into the inventory (its Destroyed hook); gone at the frame's end.
    void TakeBack(GameObject& piece) {
        piece.GetComponent<FurnitureEffects>()->Destroyed();
        Frames(1);
    }

    // The active pieces of a kind, in scene order.
    std::vector<Furniture*> Pieces(Types type) const {
        std::vector<Furniture*> out;
        for (Furniture* f : world->FindComponents<Furniture>()) {
            if (f->type == type) out.push_back(f);
        }
        return out;
    }

    // The file's records as written.
    engine::Json SavedRecords() const {
        const std::optional<engine::Json> file = engine::Json::Parse(ReadAll(FilePath()));
        if (!file || !file->Find("savedData")) return engine::Json::Array();
        return *file->Find("savedData");
    }

    std::unique_ptr<LogCapture> capture;
};

}  // namespace furniture_test
