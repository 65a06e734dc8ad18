// StarManager: the star level and the experience behind it (SimulationGameComponents.starManager).
//
// IncreaseExp starts a flight of stars from a point in the world to the experience bar; each star
// that lands adds one point, and a point that reaches the threshold raises the level (with the
// reward panel) and `starGained`. `exp` is the total since the start of the game and never resets;
// the threshold of level L is the sum of the first L table entries. Past the table's end the last
// level is final: points keep counting and every one raises `starGained` again, without a panel.
//
// Saving: "StarLevel" and "StarLevelExp" are written on pause and quit, and when a flight's last
// star lands. What pause and quit write counts the stars still in the air, so a kill after a pause
// loses none of them; a relaunch that finds the stored points past the threshold raises the level
// it missed (the reward panels queue).
//
// Lifecycle: OnCreate loads the two keys; OnStart (every object created) sets the bar at once and
// subscribes to the emitter's landings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/star_level.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"

namespace game {

class StarLevelPanel;

class StarManager : public engine::Component {
  public:
    using StarGained = engine::Event<>;
    using StarLosed = engine::Event<>;

    static constexpr int kStartingLevel = 1;
    static constexpr float kFillSeconds = 0.5f;  // the bar's tween to a new fill
    static constexpr int kMaxStarsPerFlight = engine::UIParticleBurst::kMaxParticles;

    std::vector<StarLevel> levels;  // the level table (scene data)
    std::string expKey = "StarLevelExp";
    std::string levelKey = "StarLevel";
    int32_t level = kStartingLevel;
    int32_t exp = 0;
    engine::Ref<engine::Label> levelUI;                 // the level number
    engine::Ref<engine::Label> expUI;                   // "12 / 30"
    engine::Ref<engine::Image> expFillingImage;         // the experience bar, fill 0..1
    engine::Ref<engine::RectTransform> expBarVFX;       // glow riding the bar's filled edge
    engine::Ref<engine::UIParticleBurst> starParticle;  // the flying stars
    engine::Ref<StarLevelPanel> panel;
    static inline StarGained starGained;
    static inline StarLosed starLosed;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    int Level() const { return level; }
    // Starts a flight of `plusExp` stars from `position` (world); the points arrive as they land.
    void IncreaseExp(int plusExp, engine::Vector3 position);
    // Takes points back at once; the level never goes down.
    void DecreaseExp(int minusExp);
    // The current level's threshold: the sum of levels[0 .. level - 1].exp.
    int TotalLevelCountToReach() const;
    int LastLevelExpCount() const;
    int CurrentLevelExpCount() const;
    // Opens the reward of the level being left and raises the level; nothing at the final level.
    void IncreaseLevel();
    void DecreaseLevel();
    // Writes the two keys with the given values.
    void Save(int newExp, int newLevel);
    // Re-reads the two keys.
    void InitializeLevel();
    // Level label, bar and "exp / threshold"; at once when `inStart`, else tweened.
    void SetUI(bool inStart);

    // Stars launched and not landed yet.
    int StarsInFlight() const { return inFlight; }
    // The bar's fill target (exp / threshold, clamped to 0..1).
    float FillTarget() const;

  private:
    void StarLanded();
    void LastStarLanded();
    void SaveWithFlight();
    void CatchUpLevels();
    void ApplyFill(float fill);
    // The labels' texts, written into fixed buffers so a landing star allocates nothing.
    std::string_view LevelText();
    std::string_view ExpText();

    int inFlight = 0;  // stars in the emitter's air
    int overflow = 0;  // stars the emitter could not take, landed on the next frame
    float fillFrom = 0.0f;
    float fillTo = 0.0f;
    float fillElapsed = kFillSeconds;  // seconds into the bar's tween; done at kFillSeconds
    std::array<char, 16> levelBuffer{};
    std::array<char, 32> expBuffer{};
    engine::Subscription landed;
    engine::Subscription lastLanded;
};

}  // namespace game
