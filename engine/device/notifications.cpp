/*
 * Keeps notification channels and scheduled notifications in two lists and mirrors them to one
 * JSON file; nothing here displays them. The constructor settles the path and loads what an
 * earlier run saved, and every later change rewrites the whole file. Content that cannot be used
 * is moved aside before a save could overwrite it, and if that move fails, saving is switched off
 * and the lists live in memory only.
 */
#include "engine/device/notifications.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "engine/storage/json.h"

namespace engine {

namespace {

// Leaves `out` untouched and returns false when the key is absent or holds something other than a
// string, so callers can chain several reads with ||.
bool ReadString(const Json& object, std::string_view key, std::string& out) {
    const Json* value = object.Find(key);
    if (!value || !value->IsString()) return false;
    out = value->AsString();
    return true;
}

}  // namespace

// A path passed in wins over the data directory's file. If both are empty the path stays empty,
// which Save takes as a sign to write nothing.
DesktopNotifications::DesktopNotifications(std::string path_) : path(std::move(path_)) {
    if (path.empty() && !DataDirectory::Path().empty()) path = DataDirectory::File(kFileName);
    if (path.empty()) {
        Log::Warning("Notifications: no data directory; scheduled notifications are kept in memory only");
        return;
    }
    Load();
}

void DesktopNotifications::Load() {
    const ReadResult read = ReadRegularFile(path);
    if (read.status == ReadResult::Status::Missing) return;  // none yet
    if (read.status == ReadResult::Status::Failed) {
        SetAside(
            Format("Notifications: {0} could not be read ({1}); starting with none", {path, read.reason}));
        return;
    }
    std::string error;
    const std::optional<Json> root = Json::Parse(read.text, &error);
    if (!root || !root->IsObject()) {
        SetAside(Format("Notifications: {0} is damaged ({1}); starting with none",
                        {path, root ? "not a JSON object" : error}));
        return;
    }
    size_t dropped = 0;
    // A list that is absent or not an array counts as empty and does not raise `dropped`, so it
    // alone does not send the file aside.
    if (const Json* list = root->Find("channels"); list && list->IsArray()) {
        for (const Json& item : list->GetItems()) {
            Channel c;
            if (!ReadString(item, "id", c.id) || c.id.empty() || !ReadString(item, "name", c.name) ||
                !ReadString(item, "description", c.description)) {
                Log::Warning(Format("Notifications: skipped a channel of the wrong shape in {0}", {path}));
                ++dropped;
                continue;
            }
            channels.push_back(std::move(c));
        }
    }
    if (const Json* list = root->Find("scheduled"); list && list->IsArray()) {
        for (const Json& item : list->GetItems()) {
            Scheduled s;
            const Json* seconds = item.Find("fireInSeconds");
            DateTime at;
            // Written as a negated >= so that NaN is rejected along with negative numbers. The
            // parsed time serves only as a check: `at` is thrown away and the original fireAt text
            // is kept.
            if (!ReadString(item, "title", s.title) || !ReadString(item, "text", s.text) || !seconds ||
                !seconds->IsNumber() || !(seconds->AsDouble() >= 0.0) ||
                !ReadString(item, "fireAt", s.fireAt) || !WallClock::ParseIso(s.fireAt, at)) {
                Log::Warning(Format(
                    "Notifications: skipped a scheduled notification of the wrong shape in {0}", {path}));
                ++dropped;
                continue;
            }
            // The delay is kept as it was first given, not recounted from now; fireAt holds the
            // actual moment.
            s.fireInSeconds = seconds->AsDouble();
            scheduled.push_back(std::move(s));
        }
    }
    // The next save rewrites the file without what was skipped: the original goes aside first.
    if (dropped > 0) SetAside(Format("Notifications: {0} had entries it could not use", {path}));
}

// Moves the file out of the way so the next save can start a new one. Call it before any Save,
// because it decides whether saving is allowed.
void DesktopNotifications::SetAside(const std::string& message) {
    bool kept = false;
    const std::string where = KeepAside(path, &kept);
    if (!kept) {
        // The file stays where it is, so writing ours over it would lose it: record in memory only.
        saveBlocked = true;
        Log::Error(message + "; " + where + "; notifications are kept in memory only");
        return;
    }
    Log::Error(message + "; " + where);
}

// Writes both lists in full each time, under the same keys Load reads, so a field added here needs
// its reader there.
void DesktopNotifications::Save() const {
    if (path.empty() || saveBlocked) return;
    Json root = Json::Object();
    Json& channelList = root["channels"] = Json::Array();
    for (const Channel& c : channels) {
        Json item = Json::Object();
        item.Set("id", c.id);
        item.Set("name", c.name);
        item.Set("description", c.description);
        channelList.Push(std::move(item));
    }
    Json& scheduledList = root["scheduled"] = Json::Array();
    for (const Scheduled& s : scheduled) {
        Json item = Json::Object();
        item.Set("title", s.title);
        item.Set("text", s.text);
        item.Set("fireInSeconds", s.fireInSeconds);
        item.Set("fireAt", s.fireAt);
        scheduledList.Push(std::move(item));
    }
    // A failed write is logged by the writer; the old file stays whole and the list stays in memory.
    AtomicWriteFile(path, root.Dump(2));
}

// Clears the schedule only; channels stay registered and are written back.
void DesktopNotifications::CancelAll() {
    scheduled.clear();
    Save();
}

// Registering a known id again updates its name and description in place, so a game can register
// its channels at every start without piling up duplicates.
void DesktopNotifications::RegisterChannel(std::string_view id, std::string_view name,
                                           std::string_view description) {
    // Load skips channels with an empty id, so one accepted here would be lost on the next run.
    if (id.empty()) {
        Log::Warning("Notifications: a channel needs an id");
        return;
    }
    for (Channel& c : channels) {
        if (c.id == id) {
            c.name = name;
            c.description = description;
            Save();
            return;
        }
    }
    channels.push_back({std::string(id), std::string(name), std::string(description)});
    Save();
}

// Each call adds an entry, even when the title and text match an earlier one; CancelAll is the way
// to start over.
void DesktopNotifications::Schedule(std::string_view title, std::string_view text, double fireInSeconds) {
    // Infinity and NaN have no moment to turn into a date, so they are refused before any
    // arithmetic.
    if (!std::isfinite(fireInSeconds)) {
        Log::Warning(Format("Notifications: '{0}' has no valid time; not scheduled", {title}));
        return;
    }
    // A time already past fires at once, as a phone does.
    const double seconds = fireInSeconds < 0.0 ? 0.0 : fireInSeconds;
    // Stores the clamped delay and the moment it leads to: 90 records a fireAt 90 seconds from
    // now, while -5 is stored as 0 with the current time.
    scheduled.push_back({std::string(title), std::string(text), seconds,
                         WallClock::FormatIso(WallClock::Now().AddSeconds(seconds))});
    Save();
}

}  // namespace engine
