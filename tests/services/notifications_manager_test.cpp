// Reminders: rebuilt 15 seconds after each launch in the schedule file, launches from a tapped
// reminder counted.
#include "services/notifications_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/memory_preference_store.h"
#include "platform/wall_clock.h"
#include "services/desktop_notification_service.h"
#include "support/engine_steps.h"
#include "support/temp_dir.h"

namespace {

// Plays whole runs of the game against one folder and checks which reminders are left on disk. The
// folder, the wall clock and the preference store belong to the fixture and last across runs,
// while launch() builds a new service and engine for every run and drops both at its end. The
// rebuild comes 15 seconds into a run, so runs of 16 or 20 seconds reach it and one of 10 does
// not. Afterwards a test opens another service on the folder, or reads the file itself, to see
// what a later launch would find.
constexpr std::int64_t kHour = 3600;

class NotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
    }

    // One run of the game: a fresh engine and service on the same folder, open for whole `seconds`
    // with the wall clock moving along.
    void launch(int seconds, std::optional<NotificationIntent> intent = std::nullopt) {
        DesktopNotificationService service(folder.path(), clock, intent);
        GameServices::notifications = &service;
        {
            // The inner block ends the engine, and the manager with it, before the service they
            // use.
            Engine engine;
            engine.setWallClock(clock);
            NotificationsManager::install(engine);
            // One frame lets the manager start before the wall clock moves.
            engine.step(kFrame60);
            for (int i = 0; i < seconds; ++i) {
                // The wall clock and the engine advance by the same second, so a reminder's fire
                // time matches the moment of the rebuild.
                clock.advance(1);
                stepSeconds(engine, 1.0);
            }
        }
    }
    nlohmann::json file() const {
        return nlohmann::json::parse(readFileBytes(folder.file(DesktopNotificationService::kFileName)));
    }

    TempDir folder;
    ManualWallClock clock;
    MemoryPreferenceStore store;
};

TEST_F(NotificationsTest, TwoLaunchesADayApartLeaveNineRemindersFromTheSecond) {
    launch(20);
    clock.advance(24 * kHour);
    // The moment the second run rebuilds, which is the base its fire times are counted from.
    const std::int64_t second = clock.nowUtcSeconds() + 15;
    launch(20);

    DesktopNotificationService service(folder.path(), clock);
    const auto scheduled = service.scheduled();
    // Nine and not eighteen: the second rebuild replaces the first one's reminders.
    ASSERT_EQ(scheduled.size(), 9u);
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        const LocalNotification& n = scheduled[i].notification;
        // The delays are in hours. The first is 30, so that reminder fires 108000 seconds after
        // the rebuild.
        EXPECT_EQ(n.fireTime, second + NotificationsManager::kDelayHours[i] * kHour) << i;
        EXPECT_EQ(scheduled[i].channelId, "notify_1");
        EXPECT_EQ(n.title, "Pairvale");
        EXPECT_EQ(n.text, "Hey you, have many levels waiting for you to solve!");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
    }
    EXPECT_EQ(scheduled.front().notification.fireTime - second, 30 * kHour);

    ASSERT_EQ(service.channels().size(), 1u);
    const NotificationChannel& c = service.channels().front();
    EXPECT_EQ(c.id, "notify_1");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 4);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
    EXPECT_EQ(file()["notifications"].size(), 9u) << "the file on disk holds the same schedule";
}

TEST_F(NotificationsTest, ClosingWithinFifteenSecondsLeavesTheScheduleAndCounterAlone) {
    launch(20);
    const std::string before = readFileBytes(folder.file(DesktopNotificationService::kFileName));
    clock.advance(kHour);
    // A tapped reminder, so the counter would have been written had the run lasted 15 seconds.
    launch(10, NotificationIntent{"notify_1", ""});
    EXPECT_EQ(readFileBytes(folder.file(DesktopNotificationService::kFileName)), before);
    EXPECT_FALSE(store.hasKey("start_notify"));
}

TEST_F(NotificationsTest, OnlyALaunchFromATappedReminderIsCounted) {
    struct Case {
        bool tapped;
        int counted;
    };
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        store.deleteAll();
        std::optional<NotificationIntent> intent;
        if (c.tapped) intent = NotificationIntent{"notify_1", ""};
        launch(16, intent);
        EXPECT_EQ(store.getInt("start_notify", 0), c.counted) << (c.tapped ? "tapped" : "normal");
    }
}

TEST_F(NotificationsTest, CountsAndIdsAtTheLargestIntStayThere) {
    // One more would overflow an int, so the count has to stay at its largest value.
    store.setInt("start_notify", INT_MAX);
    launch(16, NotificationIntent{"notify_1", ""});
    EXPECT_EQ(store.getInt("start_notify", 0), INT_MAX);

    nlohmann::json f = file();
    // Puts the largest id into the saved file, so the next run starts from it. An id that wrapped
    // round would be negative and fail the check below.
    f["notifications"][0]["id"] = INT_MAX;
    writeFileBytes(folder.file(DesktopNotificationService::kFileName), f.dump());
    launch(16);
    const nlohmann::json after = file();
    for (const auto& n : after["notifications"]) EXPECT_GT(n["id"].get<int>(), 0) << n.dump();
}

TEST_F(NotificationsTest, TheScheduleIsWrittenOnceAtEachRebuild) {
    // Built here and not through launch(), so the service is still there to be asked for its
    // writes.
    DesktopNotificationService service(folder.path(), clock);
    GameServices::notifications = &service;
    {
        Engine engine;
        engine.setWallClock(clock);
        NotificationsManager::install(engine);
        engine.step(kFrame60);
        // The wall clock stands still here, so the 15 seconds are counted in engine time.
        stepSeconds(engine, 16.0);
    }
    // One write covers all nine reminders, not one write for each.
    EXPECT_EQ(service.writes(), 1);
    EXPECT_EQ(file()["notifications"].size(), 9u);
}

TEST_F(NotificationsTest, AScheduleThatCannotBeWrittenWholeLeavesTheOldOne) {
    launch(16);
    const std::string before = readFileBytes(folder.file(DesktopNotificationService::kFileName));
    // Every write of the new schedule lands on a full disk.
    std::filesystem::create_symlink("/dev/full",
                                    folder.file(std::string(DesktopNotificationService::kFileName) + ".tmp"));
    clock.advance(24 * kHour);
    launch(16);
    // The new schedule goes to the .tmp name first, which here leads to a full disk, so the old
    // file must keep every byte.
    EXPECT_EQ(readFileBytes(folder.file(DesktopNotificationService::kFileName)), before);
}

TEST_F(NotificationsTest, ShownRemindersLeaveTheTrayAtTheNextLaunch) {
    launch(20);
    // An hour past the first delay of 30 hours, so one reminder is displayed and eight are still
    // to come.
    clock.advance(31 * kHour);  // the first reminder has fired
    {
        DesktopNotificationService service(folder.path(), clock);
        EXPECT_EQ(service.displayed().size(), 1u);
        EXPECT_EQ(service.scheduled().size(), 8u);
    }
    launch(20);
    DesktopNotificationService service(folder.path(), clock);
    EXPECT_TRUE(service.displayed().empty());
    EXPECT_EQ(service.scheduled().size(), 9u);
}

TEST_F(NotificationsTest, AScheduleFileThatCannotBeReadStartsAfresh) {
    // The outer brace is never closed, so the text does not parse as JSON, and the launch must
    // still end with a full schedule.
    writeFileBytes(folder.file(DesktopNotificationService::kFileName),
                   "{\"notifications\": [{\"id\": \"x\"}]");
    launch(20);
    DesktopNotificationService service(folder.path(), clock);
    EXPECT_EQ(service.scheduled().size(), 9u);
}

}  // namespace
