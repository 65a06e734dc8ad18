// [SECTION] Creation   [SECTION] Queries   [SECTION] Clock and light   [SECTION] End of the day
// [SECTION] Next day   [SECTION] Hook points
#include "economy/day_night_cycle.h"

#include <cmath>
#include <string>

#include "economy/day_statistics.h"
#include "economy/new_day_energy_ui.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/format.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_tweens.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "services/vibrations.h"

namespace game {

namespace {

constexpr float kOpaque = 1.0f;
constexpr float kTransparent = 0.0f;

// Accepts null, so callers can pass a scene reference that was never wired.
void ShowObject(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Creation
void DayNightCycle::OnCreate() {
    LoadDay();

    // A damaged store must not leave the clock outside its day: NaN or below 0 is a fresh day,
    // beyond the end is a finished one.
    const float stored = engine::Prefs::GetFloat(TimeSaveKey, 0.0f);
    float saved = stored;
    if (!std::isfinite(saved) || saved < 0.0f) saved = 0.0f;
    // With a 120 s day, a stored 150 becomes 120 and takes the end-again branch below, while -5 or
    // NaN has already become 0 and starts a fresh day.
    cycleTimer = saved > dayDuration ? dayDuration : saved;
    // NaN compares unequal to everything, so a stored NaN is reported here too. The key itself is
    // not rewritten until a later tick or day change saves the clock.
    if (cycleTimer != stored) {
        engine::Log::Warning(std::string("The preference \"") + TimeSaveKey + "\" holds " +
                             std::to_string(stored) + ", outside the day's 0 to " +
                             std::to_string(dayDuration) + " s; it is read as " + std::to_string(cycleTimer));
    }

    if (engine::Button* button = endButton.Get()) {
        endButtonClicked = button->onClick.Subscribe([this] { OnClickEndDayButton(); });
    }
    if (skyboxMaterial) UpdateLight();

    // Exact comparison is enough: a full clock is assigned dayDuration itself, by the clamp above
    // or by the fmin in the tick, never a sum that merely comes close.
    if (cycleTimer != dayDuration) {
        Schedule(kStartDay, kStartDelaySeconds, [this] { StartDay(); });
    } else {
        // Left after the clock ran out but before the day was closed: end it again.
        UpdateDayTime();
        Schedule(kEndOfTheDay, kStartDelaySeconds, [this] { EndOfTheDay(); });
    }
}

// Repairs the key in place before reading it. An absent key is seeded silently; a value of another
// kind, or a number such as 0, is overwritten with 1 and logged.
void DayNightCycle::LoadDay() {
    // Days count from 1; a missing or impossible number starts the count again.
    const bool present = engine::Prefs::HasKey(DaySaveKey);
    const bool whole = engine::Prefs::Store().KindOf(DaySaveKey) == engine::PreferenceStore::Kind::Int;
    if (!present || !whole || engine::Prefs::GetInt(DaySaveKey, kFirstDay) < kFirstDay) {
        if (present) {
            const std::string held =
                whole ? std::to_string(engine::Prefs::GetInt(DaySaveKey)) : "no whole number";
            engine::Log::Warning(std::string("The preference \"") + DaySaveKey + "\" holds " + held +
                                 "; days count from " + std::to_string(kFirstDay) + ", so it is read as " +
                                 std::to_string(kFirstDay));
        }
        engine::Prefs::SetInt(DaySaveKey, kFirstDay);
    }
    day = engine::Prefs::GetInt(DaySaveKey, kFirstDay);
    if (engine::Label* label = dayText.Get()) label->text = kDayLabelPrefix + std::to_string(day);
}

// ---------------------------------------------------------------- [SECTION] Queries
float DayNightCycle::HourOfDay() const {
    // A day of no length has nothing to show but its first hour.
    const float fraction = dayDuration > 0.0f ? cycleTimer / dayDuration : 0.0f;
    // With hours 8 to 22 and a 120 s day, a clock of 60 gives 0.5 x 14 + 8 = 15. A full clock
    // gives endHour exactly.
    return fraction * static_cast<float>(endHour - startHour) + static_cast<float>(startHour);
}

int DayNightCycle::CurrentDayHour() const {
    return static_cast<int>(std::floor(HourOfDay()));
}

bool DayNightCycle::CheckHourPassed(int hour) const {
    // An hour counts as passed from its first moment: at 15.0 the answer for 15 is already true.
    return CurrentDayHour() >= hour;
}

// Answers from the clock alone and ignores the dayPart field. The limits are inclusive: in a 120 s
// day, 36 s is still Morning, 60 s still Afternoon and 96 s still Evening. A day of no length is
// Morning.
DayNightCycle::DayParts DayNightCycle::CurrentDayPart() const {
    const float f = dayDuration > 0.0f ? cycleTimer / dayDuration : 0.0f;
    if (f <= kMorningEnd) return DayParts::Morning;
    if (f <= kAfternoonEnd) return DayParts::Afternoon;
    if (f <= kEveningEnd) return DayParts::Evening;
    return DayParts::Night;
}

std::string DayNightCycle::ClockText(float hourOfDay) {
    const float hourFloor = std::floor(hourOfDay);
    const int h = static_cast<int>(hourFloor);
    // Minutes are cut, not rounded, so the label cannot reach 60: 15.75 gives 45, and 15.999 gives
    // 59.
    const int m = static_cast<int>(std::floor((hourOfDay - hourFloor) * static_cast<float>(kMinutesPerHour)));
    // Hours 0 and 12 both leave remainder 0 and are shown as 12. AM or PM is chosen from h rather
    // than from this value, which is what tells the two apart.
    int twelve = h % kHoursPerHalfDay;
    if (twelve == 0) twelve = kHoursPerHalfDay;
    const char* half = h > kHoursPerHalfDay - 1 ? "PM" : "AM";
    return engine::FormatZeroPadded(twelve, kClockDigits) + ":" + engine::FormatZeroPadded(m, kClockDigits) +
           " " + half;
}

float DayNightCycle::LightBlend(float hourOfDay) const {
    const float from = static_cast<float>(darkeningStartHour);
    const float to = static_cast<float>(endHour);
    // Equal hours would divide by zero below, so such a day keeps its morning light throughout.
    // Otherwise, darkening from 18 to 22 gives 0.5 at hour 20.
    if (hourOfDay < from || to == from) return 0.0f;
    return engine::math::Clamp01((hourOfDay - from) / (to - from));
}

const char* DayNightCycle::DayPartName(DayParts part) {
    switch (part) {
        case DayParts::NotStarted:
            return "NotStarted";
        case DayParts::Started:
            return "Started";
        case DayParts::Morning:
            return "Morning";
        case DayParts::Afternoon:
            return "Afternoon";
        case DayParts::Evening:
            return "Evening";
        case DayParts::Night:
            return "Night";
        case DayParts::End:
            return "End";
    }
    // Reached only by a value outside the enumerators, which a cast from an integer could produce.
    return "NotStarted";
}

// ---------------------------------------------------------------- [SECTION] Clock and light
void DayNightCycle::UpdateDayTime() {
    if (engine::Label* label = timeText.Get()) label->text = ClockText(HourOfDay());
}

void DayNightCycle::UpdateLight() {
    // One blend value drives sky, buildings, fog and sun, so they darken together. Each target is
    // optional except the fog, which is a global render setting.
    const float t = LightBlend(HourOfDay());
    if (skyboxMaterial) {
        skyboxMaterial->SetFloat(kExposure,
                                 engine::math::Lerp(skyboxExposureMorning, skyboxExposureEvening, t));
        skyboxMaterial->SetColor(kSkyTint, engine::Lerp(skyboxSkyTintMorning, skyboxSkyTintEvening, t));
    }
    const engine::Color building = engine::Lerp(buildingColorMorning, buildingColorEvening, t);
    if (buildingAMaterial) buildingAMaterial->color = building;
    if (buildingBMaterial) buildingBMaterial->color = building;
    engine::RenderSettings::fogColor = engine::Lerp(fogColorMorning, fogColorEvening, t);
    if (engine::Light* sun = sunLight.Get())
        sun->intensity = engine::math::Lerp(dayIntensity, eveningIntensity, t);
}

void DayNightCycle::ProgressDayNightCycle() {
    // The clock stands still while the sign says closed.
    if (!IsRestaurantOpen()) return;
    // The tick that fills the clock still returns from this branch. The day ends on the following
    // tick, and only if the restaurant is open then.
    if (cycleTimer < dayDuration) {
        // A tick adds the nominal interval, not measured time. At 0.1 s with both multipliers at
        // 1, a 120 s day takes about 1200 ticks; doubling either multiplier halves that.
        const float step = checkInterval * daySpeedMultiplier * daySpeedMultiplierFromShop;
        cycleTimer = std::fmin(cycleTimer + step, dayDuration);
        UpdateDayTime();
        UpdateLight();
        engine::Prefs::SetFloat(TimeSaveKey, cycleTimer);
        return;
    }
    cycleTimer = dayDuration;
    UpdateDayTime();
    engine::Prefs::SetFloat(TimeSaveKey, cycleTimer);
    // The tick must stop before the day ends; left running, it would come back here each period
    // and raise dayEnded again.
    CancelScheduled(kProgress);
    EndOfTheDay();
}

// ---------------------------------------------------------------- [SECTION] End of the day
void DayNightCycle::EndOfTheDay() {
    // Drops a check left from an earlier call, so at most one is polling.
    CancelScheduled(kCheckIfDayEndable);
    if (TotalCustomerCount() > 0) {
        ScheduleRepeating(kCheckIfDayEndable, kEndableCheckSeconds, kEndableCheckSeconds,
                          [this] { CheckIfDayEndable(); });
    } else {
        OpenEndDayButton();
    }
    dayPart = DayParts::End;
    // Raised even while customers are still inside; only the end button waits for them. dayPart is
    // set first, so subscribers already read End.
    dayEnded.Raise();
}

void DayNightCycle::CheckIfDayEndable() {
    if (TotalCustomerCount() != 0) return;
    CancelScheduled(kCheckIfDayEndable);
    OpenEndDayButton();
}

void DayNightCycle::OpenEndDayButton() {
    // The hand is set explicitly either way, so it is also hidden on days after the first.
    ShowObject(endDayHand.Get(), day == kFirstDay);
    if (engine::Button* button = endButton.Get()) button->GetGameObject().SetActive(true);
}

void DayNightCycle::OnClickEndDayButton() {
    Vibrations::Light(false);
    PlayerMode::TakeControl();
    // One press closes the day: the button sleeps until the curtain is down.
    if (engine::Button* button = endButton.Get()) button->interactable = false;

    // Copied at the press because the callback runs after the fade; the statistics are opened for
    // this number before ChangeDay() raises the day.
    const int endedDay = day;
    // Without a curtain image the callback runs inside this call, so the whole change of day
    // happens during the click.
    FadeCurtain(kOpaque, false, [this, endedDay] {
        if (DayStatistics* statistics = FromScene(&SceneRegistry::dayStatistics)) {
            statistics->OpenStatictics(endedDay);
        }
        ChangeDay();
        // ChangeDay() has hidden the button by now, so making it pressable again only prepares it
        // for the next evening.
        if (engine::Button* button = endButton.Get()) button->interactable = true;
    });
}

void DayNightCycle::ChangeDay() {
    if (engine::Button* button = endButton.Get()) button->GetGameObject().SetActive(false);
    ShowObject(endDayHand.Get(), false);
    ++day;
    if (engine::Label* label = dayText.Get()) label->text = kDayLabelPrefix + std::to_string(day);
    engine::Prefs::SetInt(DaySaveKey, day);
    cycleTimer = 0.0f;
    UpdateDayTime();
    UpdateLight();
    // The zeroed clock has to be stored along with the new day number. Otherwise a relaunch would
    // find the new day with a full clock and end it straight away.
    engine::Prefs::SetFloat(TimeSaveKey, cycleTimer);
    // The day number is what a relaunch must not lose.
    engine::Prefs::Flush();
    // Raised last, so subscribers see the new number, a clock at 0 and both keys written. dayPart
    // is not touched here; StartDay() sets it.
    dayStarted.Raise();
}

// ---------------------------------------------------------------- [SECTION] Next day
void DayNightCycle::StartNewDay() {
    // ChangeDay() has already zeroed the clock and stopped ticks stay stopped until this call,
    // which restarts them behind the curtain before it lifts.
    StartDay();
    FadeCurtain(kTransparent, true, nullptr);
    if (NewDayEnergyUI* reward = FromScene(&SceneRegistry::uiComponents, &UIComponents::newDayEnergyUI)) {
        reward->OpenUI(day);
    }
}

void DayNightCycle::StartDay() {
    // A sign opened before this call (it runs 1 s after load) has started the day already: the day
    // of an open restaurant is Started whichever came first.
    dayPart = cycleTimer != 0.0f || restaurantOpen ? DayParts::Started : DayParts::NotStarted;
    // One tick only, whoever starts the day again.
    CancelScheduled(kProgress);
    const float period = std::fmax(checkInterval, kMinimumCheckInterval);
    ScheduleRepeating(kProgress, period, period, [this] { ProgressDayNightCycle(); });
    // Runs one tick now instead of waiting a full period. With the restaurant closed it returns at
    // once and the clock does not move.
    ProgressDayNightCycle();
}

// Fades the curtain to alpha and then runs done, which may be empty. With no curtain in the scene
// done runs immediately, so the flow of the day does not depend on the image.
void DayNightCycle::FadeCurtain(float alpha, bool hideWhenDone, std::function<void()> done) {
    engine::Image* curtain = dayChangerScreen.Get();
    if (!curtain) {
        if (done) done();
        return;
    }
    // The curtain may have been put away by the last lift, so it is activated before the fade
    // begins.
    curtain->GetGameObject().SetActive(true);
    engine::Ref<DayNightCycle> self = this;
    engine::Ref<engine::Image> screen = curtain;
    engine::ui::Fade(*curtain, alpha, kCurtainFadeSeconds)
        .OnComplete([self, screen, hideWhenDone, done = std::move(done)] {
            // A lifted curtain is put away, so it no longer catches touches meant for the game.
            if (hideWhenDone) {
                if (engine::Image* s = screen.Get()) s->GetGameObject().SetActive(false);
            }
            // The callers' callbacks capture a plain this, so they run only if the component still
            // exists when the fade completes.
            if (self && done) done();
        });
}

// ---------------------------------------------------------------- [SECTION] Hook points
int DayNightCycle::TotalCustomerCount() const {
    // An unwired count reads as 0, which lets EndOfTheDay() open the end button without polling.
    return totalCustomerCount ? totalCustomerCount() : 0;
}

}  // namespace game
