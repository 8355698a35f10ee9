// Local reminders the device shows while the game is closed: channels, a schedule, the launch tap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the device's levels: 4 is high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::string lockScreenVisibility = "public";
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string colour;         // accent, by name
    std::int64_t fireTime = 0;  // UTC seconds
};

// What the tapped reminder that opened the game carried.
struct NotificationIntent {
    std::string channelId;
    std::string data;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void cancelAllScheduled() = 0;
    virtual void cancelAllDisplayed() = 0;
    virtual void deleteChannel(const std::string& id) = 0;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void sendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    // None when the game was opened normally.
    virtual std::optional<NotificationIntent> lastIntent() const = 0;
    // The changes made between these two are kept together: a schedule is rebuilt whole or not at all.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};
