// NotificationsManager: fifteen seconds after each launch, the reminders are cleared and the nine
// of them scheduled again, so a player back within 30 hours never sees one.
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/notification_service.h"

class Engine;

class NotificationsManager : public Behaviour {
  public:
    static inline Ref<NotificationsManager> instance;
    // Puts a manager on its own node on the persistent root; a second install destroys its copy.
    static NotificationsManager* install(Engine& engine);

    static constexpr const char* kChannelId = "notify_1";
    static constexpr const char* kTitle = "Pairvale";
    static constexpr const char* kText = "Hey you, have many levels waiting for you to solve!";
    static constexpr float kWaitSeconds = 15.0f;
    // Hours after the scheduling moment: three at 30-hour steps, then six at 150-hour steps.
    static constexpr std::array<int, 9> kDelayHours{30, 60, 90, 600, 750, 900, 1050, 1200, 1350};

    static NotificationChannel channel();
    static LocalNotification reminder(std::int64_t fireTime);

    // The launch count from a tapped reminder, then a fresh channel and schedule.
    void rescheduleReminders();
    bool hasRescheduled = false;

    void awake() override;
    void start() override;
    void onDestroy() override;
};
