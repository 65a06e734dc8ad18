// SauceArea: the stock of one topping on the preparation side (KitchenComponents.parsleyArea,
// mushroomArea, tomatoSauceArea), drawn one of three ways:
//   Part        one object per unit (parsley, mushrooms), shown and hidden;
//   ScaleInY    one level object whose height scale follows the stock;
//   TomatoSuce  the same, and the level object also rises with the stock, up to half the limit.
// Deposits stop `extraSauceCount` short of the limit, leaving room for units the plate returns.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace game {

class Pool;

class SauceArea : public engine::Component {
  public:
    enum class SauceTypes : int32_t { Part = 0, ScaleInY = 1, TomatoSuce = 2 };
    static constexpr StateNames<SauceTypes, 3> kSauceTypeNames = {"Part", "ScaleInY", "TomatoSuce"};

    // Seconds between two units appearing, and a level object's redraw time.
    static constexpr float kUnitStepSeconds = 0.2f;
    static constexpr float kRedrawSeconds = 1.0f;
    // An empty level object is drawn slightly below nothing so no sliver shows.
    static constexpr float kEmptyScaleY = -0.1f;
    // Units the tomato level rises for each unit in stock, up to half the limit.
    static constexpr float kTomatoRisePerUnit = 0.02f;

    SauceTypes sauceType = SauceTypes::Part;
    std::vector<engine::Ref<engine::GameObject>> sauces;  // Part: one a unit; otherwise [0] is the level
    uint8_t currentSauceCount = 0;
    uint8_t sauceLimit = 0;  // Part: the object count, taken at creation; otherwise authored
    uint8_t extraSauceCount = 0;
    engine::Ref<engine::GameObject> sauceEntry;
    engine::Ref<engine::GameObject> sauceToPlate;
    engine::Ref<Pool> saucePool;
    float tomatoSaucePositionY = 0.0f;  // TomatoSuce: the level's local height when empty
    engine::Ref<engine::GameObject> sauceJumpPoint;

    void OnCreate() override;

    // `sauceCount` units appear one by one, kUnitStepSeconds apart (the first at once).
    void AddSauce(uint8_t sauceCount);
    void OpenSauce();   // one unit in
    void CloseSauce();  // one unit out
    // The top unit's object after CloseSauce, or null when empty.
    engine::GameObject* GetSauce();

    bool IsEmpty() const { return currentSauceCount == 0; }
    // Deposits stop here; units returned from the plate may go past it, up to the limit.
    bool IsFull() const { return currentSauceCount >= DepositLimit(); }
    bool NewFoodAddable() const { return !IsFull(); }
    int CurrentFoodCount() const { return currentSauceCount; }
    engine::GameObject* NextFoodPoint() const { return sauceJumpPoint.Get(); }
    void IncreaseSauce();
    void DecreaseSauce();
    void OpenNewAddedSauceInPart();  // shows slot [count]
    void CloseSauceInPart();         // hides slot [count]
    void OpenSauceEntry();
    void OpenSauceToPlate();

    // Redraws the level object (ScaleInY / TomatoSuce) over kRedrawSeconds.
    void SetSauceScaleToCurrent();
    void SetTomatoSauceScaleToCurrent();

    std::string_view SauceTypeName() const { return StateName(kSauceTypeNames, sauceType); }

  private:
    // sauceLimit - extraSauceCount, at least 0.
    int DepositLimit() const;
    void ShowSlot(int index, bool shown);
    void Redraw();
};

}  // namespace game
