// NotificationsManager: the channel, the nine reminders and the launches made from them.
#include "services/notifications_manager.h"

#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/stored_count.h"
#include "platform/engine.h"
#include "platform/game_services.h"

// Runs one manager that rebuilds the reminder schedule a while after start. install() creates the
// node, awake() lets only the first instance live, and start() launches a routine that waits and
// then calls rescheduleReminders(). That method clears the old entries and the channel, then
// registers the channel and sends the reminders anew, all inside one hold of the notification
// service.
NotificationsManager* NotificationsManager::install(Engine& engine) {
    Node* n = engine.createNode("NotificationsManager", &engine.persistentRoot());
    NotificationsManager* m = n->addBehaviour<NotificationsManager>();
    return n->isDestroyed() ? instance.get() : m;
}

NotificationChannel NotificationsManager::channel() {
    NotificationChannel c;
    c.id = kChannelId;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = 4;
    c.canBypassDnd = false;
    c.canShowBadge = false;
    c.enableLights = false;
    c.enableVibration = false;
    c.lockScreenVisibility = "public";
    return c;
}

LocalNotification NotificationsManager::reminder(std::int64_t fireTime) {
    LocalNotification n;
    n.title = kTitle;
    n.text = kText;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.colour = "red";
    n.fireTime = fireTime;
    return n;
}

void NotificationsManager::awake() {
    if (instance && instance != this) {
        node().destroy();
        return;
    }
    instance = this;
    if (!node().isPersistent()) engine().dontDestroyOnLoad(&node());
}

void NotificationsManager::start() {
    if (instance != this) return;
    // Closed sooner than this, the game leaves the previous schedule as it was.
    startRoutine([this]() -> Routine {
        co_await Wait{kWaitSeconds};
        rescheduleReminders();
    });
}

void NotificationsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void NotificationsManager::rescheduleReminders() {
    hasRescheduled = true;
    NotificationService* service = GameServices::notifications;
    if (!service) return;
    // The desktop service keeps this intent for the whole run, so a second call of this method
    // would count the same launch again.
    if (service->lastIntent()) {
        PreferenceStore& s = Save::store();
        s.setInt(Keys::start_notify.name, oneMore(Keys::read(s, Keys::start_notify)));
        s.flush();
    }
    // Thirteen changes follow, four clearing and channel calls and nine reminders; the desktop
    // service writes its file once for all of them.
    service->beginChanges();
    service->cancelAllScheduled();
    service->cancelAllDisplayed();
    service->deleteChannel(kChannelId);
    // Has to come before the loop, since the desktop service drops a notification whose channel is
    // not registered.
    service->registerChannel(channel());
    const std::int64_t now = engine().wallClock().nowUtcSeconds();
    // With now at 1000, the 30-hour reminder fires at 1000 + 108000 = 109000.
    for (int hours : kDelayHours)
        service->sendNotification(reminder(now + std::int64_t{hours} * 3600), kChannelId);
    service->endChanges();
}
