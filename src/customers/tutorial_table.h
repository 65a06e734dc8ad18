// TutorialTable: the table the scene stands in the dining room from the start, next to its Table.
// "TutorialTableActive" is written 1 when absent; once the table is taken back it is 0, and the
// next start destroys the table at its creation. Its seats are restored after creation. It cannot
// be taken back while a seat is in use, nor before the onboarding step that frees it is done.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace game {

class Table;

class TutorialTable : public engine::Component {
  public:
    static constexpr const char* saveKey = "TutorialTableActive";
    static constexpr int kActive = 1;
    static constexpr int kRemoved = 0;

    engine::Ref<Table> table;
    // The onboarding step after which the table may be taken back: answers whether it is done.
    // Empty when no step holds the table (the onboarding sets it when it exists).
    std::function<bool()> lastOnboardingBeforeThisTableRemoveable;

    // "TutorialTableActive": written 1 when absent; 0 destroys the table at once.
    void OnCreate() override;
    // Its saved customers are seated (TableSaveLoad with the table's id).
    void OnStart() override;
    // Layer 0 while the onboarding step is not done or a seat is not empty.
    void CheckIfTableEmpty();
    // Taken back for good: "TutorialTableActive" = 0.
    void Removed();
};

}  // namespace game
