// The desktop's local notifications: recorded, not shown.
//
// A desktop has no notification tray the game may fill, so what a phone would show is written to
// "notifications.json" in the data directory (through AtomicWriteFile, after every change), where
// a player or a test can read what would have appeared and when. Form:
//   {"channels": [{"id": "...", "name": "...", "description": "..."}],
//    "scheduled": [{"title": "...", "text": "...", "fireInSeconds": 3600,
//                   "fireAt": "2026-01-05T11:00:00"}]}
// fireAt is the wall clock (WallClock::Now at scheduling) plus fireInSeconds. The file is read
// back when the game starts, as a phone keeps its schedule across launches: a file that cannot be
// read or is damaged, or one with entries of the wrong shape (skipped with a warning), is kept
// aside as "notifications.json.bad" before the next save; if it cannot be moved, nothing is written
// over it and the schedule lives in memory for this run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/services.h"

namespace engine {

class DesktopNotifications final : public INotifications {
  public:
    struct Channel {
        std::string id, name, description;
        bool operator==(const Channel&) const = default;
    };
    struct Scheduled {
        std::string title, text;
        double fireInSeconds = 0.0;
        std::string fireAt;  // "YYYY-MM-DDTHH:MM:SS", wall clock
        bool operator==(const Scheduled&) const = default;
    };
    static constexpr std::string_view kFileName = "notifications.json";

    // Records into `path`; empty: kFileName in the data directory (kept in memory only while the
    // data directory is not set).
    explicit DesktopNotifications(std::string path = {});

    void CancelAll() override;
    void RegisterChannel(std::string_view id, std::string_view name, std::string_view description) override;
    void Schedule(std::string_view title, std::string_view text, double fireInSeconds) override;

    const std::vector<Channel>& Channels() const { return channels; }
    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled; }
    const std::string& FilePath() const { return path; }

  private:
    void Load();
    void Save() const;
    // Logs `message` with where the unusable file went (KeepAside); blocks saving if it stayed.
    void SetAside(const std::string& message);

    std::string path;
    std::vector<Channel> channels;
    std::vector<Scheduled> scheduled;
    bool saveBlocked = false;
};

}  // namespace engine
