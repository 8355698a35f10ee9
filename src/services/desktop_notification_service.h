// The desktop's local notifications: the channels and the schedule kept as JSON in a file of the
// game's data folder (in memory only when there is no folder), and the launch made from a reminder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_service.h"

class WallClock;

class DesktopNotificationService : public NotificationService {
  public:
    static constexpr const char* kFileName = "notifications.json";

    // folder empty: nothing is written. launchIntent: set when the game was opened from a reminder.
    DesktopNotificationService(std::string folder, const WallClock& clock,
                               std::optional<NotificationIntent> launchIntent = std::nullopt);

    void cancelAllScheduled() override;
    void cancelAllDisplayed() override;
    void deleteChannel(const std::string& id) override;
    void registerChannel(const NotificationChannel& channel) override;
    void sendNotification(const LocalNotification& notification, const std::string& channelId) override;
    std::optional<NotificationIntent> lastIntent() const override { return launchIntent_; }
    // The file is written once, at the end of the changes.
    void beginChanges() override;
    void endChanges() override;
    // How many times the file has been written (for tests).
    int writes() const { return writes_; }

    struct Entry {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };
    // Due ones count as shown: the desktop has no tray to put them in.
    std::vector<Entry> scheduled() const;
    std::vector<Entry> displayed() const;
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    std::string path() const;

  private:
    void read();
    void write();
    std::string folder_;
    const WallClock& clock_;
    std::optional<NotificationIntent> launchIntent_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int held_ = 0;
    bool changedWhileHeld_ = false;
    int writes_ = 0;
};
