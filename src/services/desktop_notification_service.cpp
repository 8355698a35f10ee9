// DesktopNotificationService: every change is written through to the schedule file at once.
#include "services/desktop_notification_service.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "persistence/custom_debug.h"
#include "persistence/stored_count.h"
#include "platform/file_read.h"
#include "platform/json_depth.h"
#include "platform/wall_clock.h"

using nlohmann::json;

namespace {
// Keeps notification channels and timed entries in memory and mirrors them to a JSON file, which
// the constructor reads back. Whether an entry is scheduled or displayed is not stored: it follows
// from comparing its fire time with the clock at each call. A channel has to be registered before
// anything is sent on it. The changing methods end in write(), which saves the whole state at
// once, unless beginChanges() holds it back; the matching endChanges() then writes once.
std::string utcText(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string folder, const WallClock& clock,
                                                       std::optional<NotificationIntent> launchIntent)
    : folder_(std::move(folder)), clock_(clock), launchIntent_(std::move(launchIntent)) {
    read();
}

std::string DesktopNotificationService::path() const {
    if (folder_.empty()) return {};
    return (std::filesystem::path(folder_) / kFileName).string();
}

// An entry moves from this list to displayed() as time passes, without being touched. With the
// clock at 1000, a fire time of 1001 is listed here and one of exactly 1000 in displayed(), so at
// a given moment no entry is in both.
std::vector<DesktopNotificationService::Entry> DesktopNotificationService::scheduled() const {
    std::vector<Entry> out;
    const std::int64_t now = clock_.nowUtcSeconds();
    for (const Entry& e : entries_)
        if (e.notification.fireTime > now) out.push_back(e);
    return out;
}

std::vector<DesktopNotificationService::Entry> DesktopNotificationService::displayed() const {
    std::vector<Entry> out;
    const std::int64_t now = clock_.nowUtcSeconds();
    for (const Entry& e : entries_)
        if (e.notification.fireTime <= now) out.push_back(e);
    return out;
}

void DesktopNotificationService::cancelAllScheduled() {
    const std::int64_t now = clock_.nowUtcSeconds();
    std::erase_if(entries_, [now](const Entry& e) { return e.notification.fireTime > now; });
    write();
}

void DesktopNotificationService::cancelAllDisplayed() {
    const std::int64_t now = clock_.nowUtcSeconds();
    std::erase_if(entries_, [now](const Entry& e) { return e.notification.fireTime <= now; });
    write();
}

void DesktopNotificationService::deleteChannel(const std::string& id) {
    // As on a phone, a channel takes its notifications with it.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == id; });
    std::erase_if(entries_, [&](const Entry& e) { return e.channelId == id; });
    write();
}

// A channel with the same id is replaced, not doubled, and its notifications stay; deleteChannel()
// is the call that removes them.
void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    write();
}

void DesktopNotificationService::sendNotification(const LocalNotification& notification,
                                                  const std::string& channelId) {
    if (std::none_of(channels_.begin(), channels_.end(),
                     [&](const NotificationChannel& c) { return c.id == channelId; })) {
        // Dropped before an id is used up or the file is written.
        CustomDebug::Log("notification on unknown channel " + channelId + " dropped");
        return;
    }
    entries_.push_back({nextId_, channelId, notification});
    nextId_ = oneMore(nextId_);
    write();
}

void DesktopNotificationService::read() {
    const std::string file = path();
    if (file.empty()) return;
    if (!std::filesystem::exists(file)) return;  // first launch
    std::string why;
    // The limit is 1u << 20 = 1,048,576. A read that gives no value becomes empty text, which does
    // not parse to an object and so ends in the fresh start below.
    const std::string text = readFileLimited(file, 1u << 20, &why).value_or("");
    // With exceptions off, parse() returns a discarded value for bad text, the same value chosen
    // when the nesting test fails, so one is_object() check covers both.
    json root = jsonNestingWithin(text) ? json::parse(text, nullptr, false) : json(json::value_t::discarded);
    // A schedule that cannot be read is started afresh; the next write replaces it.
    if (!root.is_object()) {
        CustomDebug::Log(file + ": not a notification schedule, starting empty");
        return;
    }
    try {
        for (const json& c : root.value("channels", json::array())) {
            NotificationChannel ch;
            // The id is required, as are a notification's id, channel and fire_time below: at()
            // throws when one is missing. The other fields fall back to a default, though a value
            // of the wrong type throws as well.
            ch.id = c.at("id").get<std::string>();
            ch.name = c.value("name", "");
            ch.description = c.value("description", "");
            ch.importance = c.value("importance", 3);
            ch.canBypassDnd = c.value("can_bypass_dnd", false);
            ch.canShowBadge = c.value("can_show_badge", false);
            ch.enableLights = c.value("enable_lights", false);
            ch.enableVibration = c.value("enable_vibration", false);
            ch.lockScreenVisibility = c.value("lock_screen_visibility", "public");
            channels_.push_back(ch);
        }
        for (const json& e : root.value("notifications", json::array())) {
            Entry entry;
            entry.id = e.at("id").get<int>();
            entry.channelId = e.at("channel").get<std::string>();
            LocalNotification& n = entry.notification;
            n.title = e.value("title", "");
            n.text = e.value("text", "");
            n.smallIcon = e.value("small_icon", "");
            n.largeIcon = e.value("large_icon", "");
            n.colour = e.value("colour", "");
            n.fireTime = e.at("fire_time").get<std::int64_t>();
            // The maximum is taken because entries need not be in id order: a lower id read later
            // must not pull the counter back.
            nextId_ = std::max(nextId_, oneMore(entry.id));
            entries_.push_back(entry);
        }
    } catch (const json::exception& ex) {
        CustomDebug::Log(file + ": " + ex.what() + ", starting empty");
        // One bad item discards everything read before it, so a half-read schedule is never kept.
        channels_.clear();
        entries_.clear();
        nextId_ = 1;
    }
}

void DesktopNotificationService::beginChanges() {
    ++held_;
}

void DesktopNotificationService::endChanges() {
    // Holds nest: after two beginChanges() the first endChanges() lowers 2 to 1 and returns, the
    // second reaches 0 and may write. A call with nothing held is ignored, so the count cannot go
    // below zero.
    if (held_ == 0 || --held_ > 0) return;
    // The flag is cleared as it is tested, so the next hold starts with no change noted; a hold
    // without changes writes nothing.
    if (std::exchange(changedWhileHeld_, false)) write();
}

void DesktopNotificationService::write() {
    const std::string file = path();
    if (file.empty()) return;
    if (held_ > 0) {
        changedWhileHeld_ = true;
        return;
    }
    ++writes_;
    json channels = json::array();
    for (const NotificationChannel& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"can_bypass_dnd", c.canBypassDnd},
                            {"can_show_badge", c.canShowBadge},
                            {"enable_lights", c.enableLights},
                            {"enable_vibration", c.enableVibration},
                            {"lock_screen_visibility", c.lockScreenVisibility}});
    json list = json::array();
    for (const Entry& e : entries_) {
        const LocalNotification& n = e.notification;
        // The fire_time_utc text is for reading only: 86400 gives 1970-01-02T00:00:00Z. read()
        // takes fire_time alone, so editing the text in the file changes nothing.
        list.push_back({{"id", e.id},
                        {"channel", e.channelId},
                        {"title", n.title},
                        {"text", n.text},
                        {"small_icon", n.smallIcon},
                        {"large_icon", n.largeIcon},
                        {"colour", n.colour},
                        {"fire_time", n.fireTime},
                        {"fire_time_utc", utcText(n.fireTime)}});
    }
    json root = {{"channels", channels}, {"notifications", list}};
    // Written aside, then moved over: a crash mid-write never leaves half a schedule.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            CustomDebug::Log("cannot write " + temp);
            return;
        }
        out << root.dump(2) << '\n';
        // A full disk may only show at the last write: the old schedule stays unless all of it is down.
        out.close();
        if (!out) {
            CustomDebug::Log("cannot write " + temp);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return;
        }
    }
    std::error_code ec;
    // The error_code form reports a failure instead of throwing. The lists in memory keep the
    // change, and since a write saves everything, the next one tries again with it.
    std::filesystem::rename(temp, file, ec);
    if (ec) CustomDebug::Log("cannot replace " + file + ": " + ec.message());
}
