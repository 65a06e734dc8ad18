/*
 * Records what game code asks of notifications and adverts, and installs the whole set of test
 * services. An advert's outcome is settled inside Show but delivered later through
 * MainThreadCalls, so a test has to step frames before it sees the handler run or the success and
 * failure counts move.
 */
#include "engine/device/test_services.h"

#include <memory>

#include "engine/device/main_thread.h"

namespace engine {

void TestNotifications::CancelAll() {
    ++cancelAllCount;
    pending.clear();
    calls.emplace_back("CancelAll");
}

void TestNotifications::RegisterChannel(std::string_view id, std::string_view name,
                                        std::string_view description) {
    calls.push_back("RegisterChannel " + std::string(id));
    // An id seen before is updated in place, so the list keeps its first-registration order and
    // holds no duplicates; the call log still gains an entry.
    for (Channel& c : channels) {
        if (c.id == id) {
            c.name = name;
            c.description = description;
            return;
        }
    }
    channels.push_back({std::string(id), std::string(name), std::string(description)});
}

void TestNotifications::Schedule(std::string_view title, std::string_view text, double fireInSeconds) {
    calls.push_back("Schedule " + std::string(title));
    pending.push_back({std::string(title), std::string(text), fireInSeconds});
}

void TestAds::Show(std::function<void()> onSuccess, std::function<void()> onFailure) {
    ++showCount;
    bool success = false;
    // A queued answer is used up only while adverts are available. With one NextAnswer(false) and
    // the default true, the first Show fails and the second succeeds.
    if (available) {
        success = defaultAnswer;
        if (!answers.empty()) {
            success = answers.front();
            answers.pop_front();
        }
    }
    // The answer runs from the frame loop; the two handlers travel together so only one can run.
    MainThreadCalls::Post([counter = std::weak_ptr<TestAds*>(self), success, ok = std::move(onSuccess),
                           fail = std::move(onFailure)] {
        // The weak pointer expires together with the TestAds that owns it, so a late answer never
        // touches a destroyed object. Counts go up before the handler runs, so the handler already
        // sees them.
        TestAds* ads = nullptr;
        if (auto alive = counter.lock()) ads = *alive;
        if (success) {
            if (ads) ++ads->successes;
            if (ok) ok();
        } else {
            if (ads) ++ads->failures;
            if (fail) fail();
        }
    });
}

TestServices TestServices::Install() {
    TestServices t;
    auto haptics = std::make_unique<TestHaptics>();
    auto notifications = std::make_unique<TestNotifications>();
    auto attribution = std::make_unique<TestAttribution>();
    auto ads = std::make_unique<TestAds>();
    // Taken before the moves below, after which the unique pointers are null.
    t.haptics = haptics.get();
    t.notifications = notifications.get();
    t.attribution = attribution.get();
    t.ads = ads.get();
    Services::Install(std::move(haptics));
    Services::Install(std::move(notifications));
    Services::Install(std::move(attribution));
    Services::Install(std::move(ads));
    return t;
}

}  // namespace engine
