// DayNightCycle: the numbered days, the day's clock and the light that follows it (reached as
// SimulationSceneComponents.dayNightCycle).
//
// A day goes: NotStarted (clock at 0, restaurant closed) -> Started when the sign is turned to open
// (or at load when the clock had already run) -> the clock ticks every `checkInterval` s while the
// restaurant is open -> End when the clock is full (`dayEnded`) -> the end button once nobody is
// left inside -> curtain, statistics, day + 1, clock 0 (`dayStarted`) -> new-day button -> the
// tick restarts with NotStarted and the energy reward panel opens.
//
// Hour of day H = cycleTimer / dayDuration x (endHour - startHour) + startHour (single precision).
// The clock is kept within [0, dayDuration]: a tick never runs past the end, and a saved
// "CycleTime" outside that range (a damaged store) is brought back into it at load.
//
// [SECTION] Types and constants   [SECTION] Scene fields   [SECTION] Queries   [SECTION] Day flow
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class DayNightCycle : public engine::Component {
  public:
    // ---------------------------------------------------------------- [SECTION] Types and constants
    // Stored as a 32-bit integer. Morning..Night are only ever answers of CurrentDayPart().
    enum class DayParts : int32_t {
        NotStarted = 0,
        Started = 1,
        Morning = 2,
        Afternoon = 3,
        Evening = 4,
        Night = 5,
        End = 6,
    };
    using DayEvent = engine::Event<>;

    static constexpr const char* TimeSaveKey = "CycleTime";
    static constexpr const char* DaySaveKey = "Day";
    static constexpr int kFirstDay = 1;
    static constexpr const char* kDayLabelPrefix = "DAY : ";
    // At creation the day waits this long before it starts (or ends again), so every subscriber of
    // the day events exists by then.
    static constexpr float kStartDelaySeconds = 1.0f;    // scaled time
    static constexpr float kEndableCheckSeconds = 2.0f;  // period of the empty-restaurant check
    static constexpr float kCurtainFadeSeconds = 1.0f;   // the curtain between days, each way
    // A tick period below this (a scene typo of 0) would tick every frame or only once.
    static constexpr float kMinimumCheckInterval = 0.01f;  // seconds
    // Fractions of the day that end each part (CurrentDayPart).
    static constexpr float kMorningEnd = 0.3f;
    static constexpr float kAfternoonEnd = 0.5f;
    static constexpr float kEveningEnd = 0.8f;
    static constexpr int kHoursPerHalfDay = 12;
    static constexpr int kMinutesPerHour = 60;
    static constexpr int kClockDigits = 2;  // "01:30 PM": hours and minutes zero-padded
    // Names of the scheduled calls.
    static constexpr const char* kStartDay = "StartDay";
    static constexpr const char* kEndOfTheDay = "EndOfTheDay";
    static constexpr const char* kProgress = "ProgressDayNightCycle";
    static constexpr const char* kCheckIfDayEndable = "CheckIfDayEndable";
    // Material properties of the sky.
    static constexpr const char* kExposure = "_Exposure";
    static constexpr const char* kSkyTint = "_SkyTint";

    // ---------------------------------------------------------------- [SECTION] Scene fields
    int32_t day = 0;  // loaded; starts at 1
    DayParts dayPart = DayParts::NotStarted;
    float dayDuration = 120.0f;                        // clock-seconds in a day
    uint8_t startHour = 0;                             // hour shown at clock 0
    uint8_t endHour = 0;                               // hour shown when the clock is full
    uint8_t darkeningStartHour = 0;                    // the light starts to change from this hour
    float cycleTimer = 0.0f;                           // clock-seconds of the current day, 0..dayDuration
    std::shared_ptr<engine::Material> skyboxMaterial;  // "_Exposure" and "_SkyTint" are driven
    std::shared_ptr<engine::Material> buildingAMaterial;
    std::shared_ptr<engine::Material> buildingBMaterial;
    engine::Ref<engine::Light> sunLight;
    float dayIntensity = 1.4f;  // sun intensity in the morning
    float eveningIntensity = 0.0f;
    float skyboxExposureMorning = 3.0f;
    float skyboxExposureEvening = 0.2f;
    engine::Color skyboxSkyTintMorning = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color skyboxSkyTintEvening = engine::Color::Bytes(36, 36, 36, 255);
    engine::Color buildingColorMorning = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color buildingColorEvening = engine::Color::Bytes(135, 135, 135, 255);
    engine::Color fogColorMorning = engine::Color::Bytes(184, 226, 251, 255);
    engine::Color fogColorEvening = engine::Color::Bytes(1, 5, 18, 255);
    float checkInterval = 0.1f;  // seconds between clock ticks (scaled time)
    float daySpeedMultiplier = 1.0f;
    float daySpeedMultiplierFromShop = 1.0f;
    engine::Ref<engine::Button> endButton;
    engine::Ref<engine::Image> dayChangerScreen;  // the full-screen curtain between days
    engine::Ref<engine::Label> dayText;           // "DAY : " and the number
    engine::Ref<engine::Label> timeText;          // the clock, "01:30 PM"
    engine::Ref<engine::GameObject> endDayHand;   // points at the end button on day 1
    // Customers still inside (seated or queuing to pay): the dining room's count, wired by the scene
    // so that the day does not depend on the customers' subsystem. None wired: nobody is inside.
    std::function<int()> totalCustomerCount;

    static inline DayEvent dayEnded;
    static inline DayEvent dayStarted;

    void OnCreate() override;

    // ---------------------------------------------------------------- [SECTION] Queries
    // H, the hour of day with its fraction.
    float HourOfDay() const;
    int CurrentDayHour() const;
    bool CheckHourPassed(int hour) const;
    DayParts CurrentDayPart() const;
    // "{0:00}:{1:00} AM|PM" for an hour of day: 13.5 -> "01:30 PM", 0.25 -> "12:15 AM".
    static std::string ClockText(float hourOfDay);
    // The light blend 0 (morning) .. 1 (evening) for an hour of day.
    float LightBlend(float hourOfDay) const;
    // "NotStarted", "Started", ... (the state snapshot).
    static const char* DayPartName(DayParts part);

    // ---------------------------------------------------------------- [SECTION] Day flow
    void LoadDay();
    void UpdateDayTime();
    void UpdateLight();
    void ProgressDayNightCycle();
    void EndOfTheDay();
    void CheckIfDayEndable();
    void OpenEndDayButton();
    void OnClickEndDayButton();
    void ChangeDay();
    // The new-day button was pressed (DayStatistics): the day starts, the curtain lifts and the
    // energy reward panel opens.
    void StartNewDay();
    // Started when the clock had already run or the restaurant is open, else NotStarted; then the
    // clock tick restarts.
    void StartDay();

    // The open sign reports every flip here (upkeep builds on the cycle, never the other way
    // round). The clock runs only while the restaurant is open.
    void SetRestaurantOpen(bool open) { restaurantOpen = open; }
    bool IsRestaurantOpen() const { return restaurantOpen; }

  private:
    // Hook point of a collaborator not built yet (see the source).
    int TotalCustomerCount() const;

    void FadeCurtain(float alpha, bool hideWhenDone, std::function<void()> done);

    engine::Subscription endButtonClicked;
    bool restaurantOpen = false;  // as the open sign last reported it
};

}  // namespace game
