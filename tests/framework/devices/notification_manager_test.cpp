/*
 * Checks when the return reminder appears by moving a fake wall clock and polling the schedule.
 * The manager schedules through the notification service, a recording display collects what would
 * be shown, and the tests read both the pending ids and the display. Times are local ones in a
 * fixed zone, so the expected weekdays and hours don't depend on the machine. The clock has to be
 * moved before Init is called again, because the new reminder is counted from that moment.
 */
#include <gtest/gtest.h>

#include "engine/services/Notifications.h"
#include "framework/devices/NotificationManager.h"
#include "game/flow/TempDataFolder.h"
#include "support/EngineFixture.h"
#include "support/LocalTime.h"
#include "support/ScopedEnv.h"

namespace {
using Engine::Notifications;
using Game::Core::NotificationManager;
using ::Test::LocalText;
using ::Test::LocalTime;

class NotificationManagerTest : public ::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reads the member on every call, so assigning wallClock is enough to move the time.
        Notifications::SetClock([this] { return wallClock; });
        display = &Engine::NotificationDisplay::Install(std::make_unique<Engine::RecordingNotificationDisplay>());
    }
    // Where the wall clock is when the schedule is looked at.
    size_t ShownAt(int64_t at) {
        // Sets the clock along with the poll so that both agree. The result is the running total
        // of notifications shown, not the number from this poll.
        wallClock = at;
        Notifications::Poll(at);
        return display->shown.size();
    }

    // Declared ahead of wallClock because members are initialised in that order, and the start
    // time below has to be worked out in this zone.
    const ::Test::ScopedEnv tz{"TZ", "Europe/Berlin"};
    ::Test::TempDataFolder folder;
    int64_t wallClock = LocalTime(2024, 1, 15, 23, 50);  // a Monday
    Engine::RecordingNotificationDisplay* display = nullptr;
};

TEST_F(NotificationManagerTest, AStartOnMondayNightRemindsOnWednesdayAtHalfPastTwelveThenWeekly) {
    NotificationManager::Instance().Init();
    EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{NotificationManager::kFirstReminderId});

    // Monday plus two days is Wednesday the 17th. Polling just before and exactly at 12:30 pins
    // down the moment.
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 17, 12, 30) - 1), 0u);
    ASSERT_EQ(ShownAt(LocalTime(2024, 1, 17, 12, 30)), 1u);
    const auto& shown = display->shown[0];
    EXPECT_EQ(shown.id, 100);
    EXPECT_EQ(shown.channelId, "scheduled_Velmora_notifications");
    EXPECT_EQ(shown.notification.title, "Try Quintor");
    EXPECT_EQ(shown.notification.text, "Reach the ultimate speed!");
    EXPECT_EQ(shown.notification.smallIcon, "icon_0");
    EXPECT_EQ(shown.notification.largeIcon, "icon_1");
    EXPECT_EQ(LocalText(shown.notification.fireTime), "Wed 2024-01-17 12:30 CET");

    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 24, 12, 30) - 1), 1u);
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 24, 12, 30)), 2u) << "the following Wednesday";
}

TEST_F(NotificationManagerTest, EveryInitPushesTheOneReminderOn) {
    NotificationManager::Instance().Init();
    NotificationManager::Instance().Init();
    EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{100});

    wallClock = LocalTime(2024, 1, 16, 19, 0);  // played again on Tuesday
    NotificationManager::Instance().Init();
    // Tuesday's Init moved the single reminder to Thursday the 18th. It kept the id, so nothing is
    // left for Wednesday.
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 17, 12, 30)), 0u);
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 18, 12, 30)), 1u);

    // A reminder on the screen is taken off when the game starts again, and the next one moves on.
    wallClock = LocalTime(2024, 1, 18, 13, 0);
    NotificationManager::Instance().Init();
    EXPECT_EQ(display->closed, std::vector<int>{100});
    EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{100});
    // Two in total: the one shown on the 18th and the new one, two days after this start.
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 20, 12, 30)), 2u);
}

TEST_F(NotificationManagerTest, ASecondHourSendsReminder101OnTheSameDay) {
    auto& manager = NotificationManager::Instance();
    Notifications::RegisterChannel(manager.scheduledNotificationChannel());
    manager.SendScheduledNotification_GameReturn(2, 12, 18, 7);
    EXPECT_EQ(Notifications::ScheduledIds(), (std::vector<int>{100, 101}));
    // One poll at 18:00 delivers both, since reminder 100 fell due earlier that day.
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 17, 18, 0)), 2u);
    EXPECT_EQ(display->shown[1].id, 101);
    EXPECT_EQ(LocalText(display->shown[1].notification.fireTime), "Wed 2024-01-17 18:00 CET");
}

TEST_F(NotificationManagerTest, AOneOffNotificationCarriesTheGameIconsAndDoesNotRepeat) {
    auto& manager = NotificationManager::Instance();
    Notifications::RegisterChannel(manager.scheduledNotificationChannel());
    manager.SendScheduledNotification("Sale", "Today only", LocalTime(2024, 1, 16, 9, 0), 5);
    ASSERT_EQ(ShownAt(LocalTime(2024, 1, 16, 9, 0)), 1u);
    EXPECT_EQ(display->shown[0].notification.smallIcon, "icon_0");
    EXPECT_EQ(display->shown[0].notification.largeIcon, "icon_1");
    EXPECT_EQ(display->shown[0].notification.repeatDays, 0);
    EXPECT_TRUE(Notifications::ScheduledIds().empty());
    // A week later the total is still one, so nothing was repeated.
    EXPECT_EQ(ShownAt(LocalTime(2024, 1, 23, 9, 0)), 1u);

    // The notification has already left the schedule, yet cancelling still takes it off the
    // display and clears its status.
    manager.CancelNotification(5);
    EXPECT_EQ(display->closed, std::vector<int>{5});
    EXPECT_EQ(Notifications::Status(5), Engine::NotificationStatus::Unknown);
}

}  // namespace
