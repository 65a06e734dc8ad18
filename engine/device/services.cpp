/*
 * Keeps one implementation of each platform service in a holder that is built on first use and
 * starts out filled with null implementations. Install swaps a single slot, Reset swaps all four,
 * and the accessors dereference the slot, so no slot may ever be left null. A reference from an
 * accessor dies with the implementation behind it: fetch it anew after Install or Reset.
 */
#include "engine/device/services.h"

#include <utility>

#include "engine/device/main_thread.h"

namespace engine {

namespace {

// What answers before anything is installed: a machine with none of these features.
class NullHaptics final : public IHaptics {
  public:
    void Play(std::string_view) override {}
};

class NullNotifications final : public INotifications {
  public:
    void CancelAll() override {}
    void RegisterChannel(std::string_view, std::string_view, std::string_view) override {}
    void Schedule(std::string_view, std::string_view, double) override {}
};

class NullAttribution final : public IAttribution {
  public:
    void Start() override {}
    void ReportActivation() override {}
};

class NullAds final : public IRewardedAds {
  public:
    bool IsAvailable() const override { return false; }
    void Show(std::function<void()>, std::function<void()> onFailure) override {
        // Posted rather than called, so the handler runs after Show has returned, as the interface
        // promises. The success handler is dropped unrun.
        MainThreadCalls::Post(std::move(onFailure));
    }
};

struct Installed {
    std::unique_ptr<IHaptics> haptics = std::make_unique<NullHaptics>();
    std::unique_ptr<INotifications> notifications = std::make_unique<NullNotifications>();
    std::unique_ptr<IAttribution> attribution = std::make_unique<NullAttribution>();
    std::unique_ptr<IRewardedAds> ads = std::make_unique<NullAds>();
};

// A function-local static is built on the first call, so code running during static initialization
// finds it ready too.
Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void Services::Install(std::unique_ptr<IHaptics> haptics) {
    // The assignment destroys the previous implementation at once; a null argument becomes a fresh
    // null implementation, which keeps the slot usable.
    Current().haptics = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}
void Services::Install(std::unique_ptr<INotifications> notifications) {
    Current().notifications =
        notifications ? std::move(notifications) : std::make_unique<NullNotifications>();
}
void Services::Install(std::unique_ptr<IAttribution> attribution) {
    Current().attribution = attribution ? std::move(attribution) : std::make_unique<NullAttribution>();
}
void Services::Install(std::unique_ptr<IRewardedAds> ads) {
    Current().ads = ads ? std::move(ads) : std::make_unique<NullAds>();
}

void Services::Reset() {
    // Answers of the old implementations would reach handlers of a game that is gone.
    MainThreadCalls::DropAll();
    // Assigning a new holder destroys the four old implementations.
    Current() = Installed{};
}

IHaptics& Services::Haptics() {
    return *Current().haptics;
}
INotifications& Services::Notifications() {
    return *Current().notifications;
}
IAttribution& Services::Attribution() {
    return *Current().attribution;
}
IRewardedAds& Services::RewardedAds() {
    return *Current().ads;
}

}  // namespace engine
