/*
 * Checks scheduling, delivery, repeats and storage of notifications with a wall clock the test
 * moves by hand. Scheduled entries go to a file in the data folder, become due as frames run and
 * end up in a recording display. Restart ends the engine and starts it again on the same folder,
 * which proves what was read from the file and not kept in memory. The time zone is fixed, so
 * local due times are the same on every machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LocalTime.h"
#include "engine/platform/Files.h"
#include "engine/services/Notifications.h"
#include "game/flow/TempDataFolder.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

namespace {
using Engine::Notifications;
using Engine::NotificationStatus;
namespace fs = std::filesystem;

class NotificationsTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock reads the member each time, so assigning wallClock moves the time at once.
        Notifications::SetClock([this] { return wallClock; });
        // Install takes ownership; this pointer only looks at the display and must be set again
        // after a restart.
        display = &Engine::NotificationDisplay::Install(std::make_unique<Engine::RecordingNotificationDisplay>());
        channel.id = "reminders";
        channel.name = "Reminders";
        Notifications::RegisterChannel(channel);
    }
    Engine::Notification Reminder(int64_t at, int repeatDays = 0) const {
        Engine::Notification n;
        n.title = "Come back";
        n.text = "The guards are waiting.";
        n.fireTime = at;
        n.repeatDays = repeatDays;
        return n;
    }
    // The game runs for `seconds` of real and wall-clock time.
    void Run(int seconds) {
        // Ten frames of 0.1 s make a second, and the wall clock moves on the first of them. A
        // notification due at the new second therefore has ten frames in which to appear.
        for (int i = 0; i < seconds * 10; ++i) {
            if (i % 10 == 0) ++wallClock;
            Step(0.1f);
        }
    }
    fs::path ScheduleFile() const { return folder.path() / Notifications::kScheduleFile; }
    // A new run of the game in this process, on the same data folder.
    void Restart() {
        // Shutdown clears the running state, so clocks, data path and display have to be set up
        // again. Start comes last because it reads the schedule from the data folder. The new
        // display begins with an empty list.
        Engine::Runtime::Shutdown();
        Engine::Time::SetClock(clock);
        Engine::Application::SetPersistentDataPath(folder.path().string());
        Notifications::SetClock([this] { return wallClock; });
        display = &Engine::NotificationDisplay::Install(std::make_unique<Engine::RecordingNotificationDisplay>());
        Notifications::Start();
    }

    // Must stay above wallClock: members are initialized in order, and the local time below is
    // worked out in this zone.
    const ::Test::ScopedEnv tz{"TZ", "Europe/Berlin"};
    ::Test::TempDataFolder folder;
    // A Friday, two days before the clocks go forward in Berlin.
    int64_t wallClock = ::Test::LocalTime(2024, 3, 29, 12, 0);
    Engine::NotificationChannel channel;
    Engine::RecordingNotificationDisplay* display = nullptr;
};

TEST_F(NotificationsTest, ANotificationIsShownOnceWhenDueWhileTheGameRuns) {
    // Due at second 5: the run of 4 stops short of it and the run of 3 reaches second 7.
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 5), "reminders", 7));
    Run(4);
    EXPECT_TRUE(display->shown.empty());
    EXPECT_EQ(Notifications::Status(7), NotificationStatus::Scheduled);
    Run(3);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(display->shown[0].id, 7);
    EXPECT_EQ(display->shown[0].notification.title, "Come back");
    EXPECT_EQ(display->shown[0].channelId, "reminders");
    EXPECT_EQ(Notifications::Status(7), NotificationStatus::Delivered);
    Run(10);
    EXPECT_EQ(display->shown.size(), 1u);

    Notifications::CancelDisplayed(7);
    EXPECT_EQ(display->closed, std::vector<int>{7});
    // A notification without repeats is forgotten once its display is cancelled, unlike the weekly
    // one in the next test.
    EXPECT_EQ(Notifications::Status(7), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, AWeeklyReminderMissedForWeeksIsShownOnceAndMovesToItsNextWeekday) {
    // By the 29th the 6th, 13th, 20th and 27th have all passed, yet one notification is shown and
    // the next date is 3 April.
    const int64_t firstDue = ::Test::LocalTime(2024, 3, 6, 12, 30);  // a Wednesday, three weeks before the clock
    ASSERT_TRUE(Notifications::Schedule(Reminder(firstDue, 7), "reminders", 100));
    Run(2);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(Notifications::Status(100), NotificationStatus::Delivered);
    Notifications::CancelDisplayed(100);
    EXPECT_EQ(Notifications::Status(100), NotificationStatus::Scheduled) << "a repeating reminder stays scheduled";

    Restart();  // the next time is in the file: Wednesday after the clocks went forward
    // Set after the restart and one minute early: 30 s lead to 12:29:30 with nothing shown, 40
    // more to 12:30:10, past the due time.
    wallClock = ::Test::LocalTime(2024, 4, 3, 12, 29);
    Run(30);
    EXPECT_TRUE(display->shown.empty());
    Run(40);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(::Test::LocalText(wallClock - 40 + 30), "Wed 2024-04-03 12:30 CEST");
}

TEST_F(NotificationsTest, TheScheduleLivesInTheDataFolderAcrossRuns) {
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 3600, 7), "reminders", 100));
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 7200), "reminders", 101));
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 60), "reminders", 100));  // replaces
    EXPECT_TRUE(fs::exists(ScheduleFile()));

    Restart();
    // The replaced reminder is listed once and comes after 101, although its id was scheduled
    // first.
    EXPECT_EQ(Notifications::ScheduledIds(), (std::vector<int>{101, 100}));
    Notifications::CancelScheduled(101);
    Restart();
    EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{100});
    // Passes the replacement's 60 seconds but not the first version's hour, so a notification now
    // proves that the new time was stored.
    Run(61);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(display->shown[0].id, 100);
}

TEST_F(NotificationsTest, ABrokenScheduleFileIsAWarningAndIsReplacedAtTheNextChange) {
    // Three ways to be broken: no JSON at all, an entry whose id has the wrong type, and a list
    // where an object belongs.
    for (const char* broken : {"{not json", R"({"channels": [], "notifications": [{"id": "x"}]})", "[1, 2]"}) {
        std::ofstream(ScheduleFile()) << broken;
        // Cleared so that the warning found below comes from this round's file.
        logLines.clear();
        Restart();
        EXPECT_TRUE(Notifications::ScheduledIds().empty()) << broken;
        EXPECT_TRUE(LogContains(ScheduleFile().string()) && LogContains("ignored")) << broken;
        // The ignored file brought no channel back, and Schedule refuses a channel it does not
        // know.
        Notifications::RegisterChannel(channel);
        ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 60), "reminders", 1));
        Restart();
        EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{1}) << broken;
    }
}

TEST_F(NotificationsTest, SchedulingOnAnUnknownChannelIsRefusedWithAnError) {
    EXPECT_FALSE(Notifications::Schedule(Reminder(wallClock + 60), "nowhere", 5));
    EXPECT_TRUE(LogContains("no channel 'nowhere'"));
    // The channel is known here, so it is the negative repeat that gets refused. Neither refusal
    // may leave an entry behind.
    EXPECT_FALSE(Notifications::Schedule(Reminder(wallClock + 60, -7), "reminders", 5));
    EXPECT_TRUE(Notifications::ScheduledIds().empty());
}

// No session bus (a console, a container, CI): the desktop display says so once and the game goes on.
TEST_F(NotificationsTest, AMissingNotificationServiceIsOneWarning) {
    // The address names a socket that does not exist in the temporary folder, and without DISPLAY
    // there is no way to a bus through X11 either.
    const ::Test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder.path() / "no-bus").string());
    const ::Test::ScopedEnv x11("DISPLAY", std::nullopt);
    // Replaces the recording display, so the fixture's display pointer must not be used after
    // this.
    Engine::NotificationDisplay::Install(Engine::MakeDesktopNotificationDisplay());
    // Two notifications come due, so the single warning counted below shows that the second one
    // did not repeat it.
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 1), "reminders", 1));
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 2), "reminders", 2));
    Run(4);
    long warnings = 0, errors = 0;
    for (auto& [level, line] : logLines) {
        warnings += level == Engine::LogLevel::Warning && line.find("desktop notifications are unavailable") != std::string::npos;
        errors += level >= Engine::LogLevel::Error;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Notifications::Status(1), NotificationStatus::Unknown) << "its time passed without a display";
}

}  // namespace
