// Test implementations of the platform services: they record every call and answer as told.
//
//   auto test = TestServices::Install();      // replaces all four
//   test.ads->NextAnswer(false);               // the next advert is skipped
//   ... game code runs, frames step ...
//   EXPECT_EQ(test.haptics->Played(), (std::vector<std::string>{"Buy", "GetMoney"}));
//
// The pointers stay valid until another implementation is installed or Services::Reset.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/services.h"

namespace engine {

class TestHaptics final : public IHaptics {
  public:
    void Play(std::string_view preset) override { played.emplace_back(preset); }
    // Every preset asked for, in order, known or not.
    const std::vector<std::string>& Played() const { return played; }
    void Clear() { played.clear(); }

  private:
    std::vector<std::string> played;
};

class TestNotifications final : public INotifications {
  public:
    struct Channel {
        std::string id, name, description;
        bool operator==(const Channel&) const = default;
    };
    struct Scheduled {
        std::string title, text;
        double fireInSeconds = 0.0;
        bool operator==(const Scheduled&) const = default;
    };

    void CancelAll() override;
    void RegisterChannel(std::string_view id, std::string_view name, std::string_view description) override;
    void Schedule(std::string_view title, std::string_view text, double fireInSeconds) override;

    // Channels in registration order (an id registered again is updated in place).
    const std::vector<Channel>& Channels() const { return channels; }
    // What is scheduled now (CancelAll empties it).
    const std::vector<Scheduled>& Pending() const { return pending; }
    // Every call in order: "CancelAll", "RegisterChannel id", "Schedule title".
    const std::vector<std::string>& Calls() const { return calls; }
    int CancelAllCount() const { return cancelAllCount; }

  private:
    std::vector<Channel> channels;
    std::vector<Scheduled> pending;
    std::vector<std::string> calls;
    int cancelAllCount = 0;
};

class TestAttribution final : public IAttribution {
  public:
    void Start() override { ++starts; }
    void ReportActivation() override { ++activations; }
    int Starts() const { return starts; }
    int Activations() const { return activations; }

  private:
    int starts = 0;
    int activations = 0;
};

// Answers each Show on the next frame step: with the answers queued by NextAnswer, in order, then
// with the default answer (success unless SetDefaultAnswer says otherwise). While unavailable,
// every Show fails.
class TestAds final : public IRewardedAds {
  public:
    bool IsAvailable() const override { return available; }
    void Show(std::function<void()> onSuccess, std::function<void()> onFailure) override;

    void NextAnswer(bool success) { answers.push_back(success); }
    void SetDefaultAnswer(bool success) { defaultAnswer = success; }
    void SetAvailable(bool value) { available = value; }
    int ShowCount() const { return showCount; }
    // Answers delivered so far, by kind.
    int Successes() const { return successes; }
    int Failures() const { return failures; }

  private:
    std::deque<bool> answers;
    // Answers still queued when this object is replaced run the game's handler but count nowhere.
    std::shared_ptr<TestAds*> self = std::make_shared<TestAds*>(this);
    bool defaultAnswer = true;
    bool available = true;
    int showCount = 0;
    int successes = 0;
    int failures = 0;
};

struct TestServices {
    TestHaptics* haptics = nullptr;
    TestNotifications* notifications = nullptr;
    TestAttribution* attribution = nullptr;
    TestAds* ads = nullptr;

    // Installs a fresh test implementation of every service and returns them.
    static TestServices Install();
};

}  // namespace engine
