/*
 * Runs the notification schedule against a wall clock the test moves by hand and a display that
 * records what it is asked to show. A typical test schedules a reminder, lets Run carry engine
 * time and wall clock forward together, then looks at the display and at Status. Restart ends the
 * runtime and starts it again on the same temporary folder, so whatever is still scheduled
 * afterwards came from the schedule file. The time zone is pinned to Berlin and the clock starts
 * shortly before summer time begins, which brings the hour change into the repeat tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/services/Notifications.h"
#include "engine/services/NotificationsCalendar.h"
#include "engine/services/NotificationsSchedule.h"
#include "game/flow/TempDataFolder.h"
#include "support/EngineFixture.h"
#include "support/LocalTime.h"
#include "support/ScopedEnv.h"

namespace {
using Engine::Notifications;
using Engine::NotificationStatus;
namespace fs = std::filesystem;

class NotificationsTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The lambda reads the member at each call, so assigning wallClock is all it takes to move
        // time.
        Notifications::SetClock([this] { return wallClock; });
        // Install takes ownership and hands back a reference. The raw pointer has to be set again
        // whenever another display is installed, as Restart does.
        display = &Engine::NotificationDisplay::Install(std::make_unique<Engine::RecordingNotificationDisplay>());
        channel.id = "reminders";
        channel.name = "Reminders";
        // Schedule refuses an unknown channel, so this has to precede the first reminder.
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
        for (int i = 0; i < seconds * 10; ++i) {
            // Ticks on the first of every ten 0.1 s steps, so the new second is already visible to
            // the frames that belong to it. Run(4) makes 40 steps and moves the clock by 4.
            if (i % 10 == 0) ++wallClock;
            Step(0.1f);
        }
    }
    fs::path ScheduleFile() const { return folder.path() / Notifications::kScheduleFile; }
    // A new run of the game in this process, on the same data folder.
    void Restart() {
        // The clocks, data path and display are put back after the shutdown and before Start,
        // which loads the schedule from that path.
        Engine::Runtime::Shutdown();
        Engine::Time::SetClock(clock);
        Engine::Application::SetPersistentDataPath(folder.path().string());
        Notifications::SetClock([this] { return wallClock; });
        display = &Engine::NotificationDisplay::Install(std::make_unique<Engine::RecordingNotificationDisplay>());
        Notifications::Start();
    }

    // Declared ahead of wallClock on purpose: members are initialised in order, and LocalTime
    // below has to see this zone already in force.
    const ::Test::ScopedEnv tz{"TZ", "Europe/Berlin"};
    ::Test::TempDataFolder folder;
    // A Friday noon, two days before the clocks go forward on the 31st.
    int64_t wallClock = ::Test::LocalTime(2024, 3, 29, 12, 0);
    Engine::NotificationChannel channel;
    Engine::RecordingNotificationDisplay* display = nullptr;
};

TEST_F(NotificationsTest, ANotificationIsShownOnceWhenDueWhileTheGameRuns) {
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 5), "reminders", 7));
    // Stops at second 4 of 5, so the reminder is not yet due; the next Run goes on to second 7.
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

    // For a one-off reminder nothing is left after this: its display is closed and its id becomes
    // unknown. The weekly test below shows that a repeating one goes back to Scheduled.
    Notifications::CancelDisplayed(7);
    EXPECT_EQ(display->closed, std::vector<int>{7});
    EXPECT_EQ(Notifications::Status(7), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, AWeeklyReminderMissedForWeeksIsShownOnceAndMovesToItsNextWeekday) {
    const int64_t firstDue = ::Test::LocalTime(2024, 3, 6, 12, 30);  // a Wednesday, three weeks before the clock
    // The times missed are 6, 13, 20 and 27 March. One display stands for all four, and the next
    // time is 3 April.
    ASSERT_TRUE(Notifications::Schedule(Reminder(firstDue, 7), "reminders", 100));
    Run(2);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(Notifications::Status(100), NotificationStatus::Delivered);
    Notifications::CancelDisplayed(100);
    EXPECT_EQ(Notifications::Status(100), NotificationStatus::Scheduled) << "a repeating reminder stays scheduled";

    Restart();  // the next time is in the file: Wednesday after the clocks went forward
    wallClock = ::Test::LocalTime(2024, 4, 3, 12, 29);
    // From 12:29:00 this reaches 12:29:30, still too early. The 40 seconds that follow end at
    // 12:30:10, just past the due time.
    Run(30);
    EXPECT_TRUE(display->shown.empty());
    Run(40);
    ASSERT_EQ(display->shown.size(), 1u);
    // Goes back to the start of the second Run, 12:29:30, and adds 30 seconds, which gives the due
    // minute.
    EXPECT_EQ(::Test::LocalText(wallClock - 40 + 30), "Wed 2024-04-03 12:30 CEST");
}

TEST_F(NotificationsTest, TheScheduleLivesInTheDataFolderAcrossRuns) {
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 3600, 7), "reminders", 100));
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 7200), "reminders", 101));
    // The same id takes over the earlier entry: a weekly reminder an hour away becomes a one-off a
    // minute away. The list after the restart shows that the new entry goes to the end, behind
    // 101.
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 60), "reminders", 100));  // replaces
    EXPECT_TRUE(fs::exists(ScheduleFile()));

    Restart();
    EXPECT_EQ(Notifications::ScheduledIds(), (std::vector<int>{101, 100}));
    Notifications::CancelScheduled(101);
    // A second restart shows that the cancellation reached the file too, not just memory.
    Restart();
    EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{100});
    Run(61);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(display->shown[0].id, 100);
}

TEST_F(NotificationsTest, ABrokenScheduleFileIsAWarningAndIsReplacedAtTheNextChange) {
    // Three ways to be broken: not JSON at all, the right outline with a field of the wrong type,
    // and valid JSON that is not an object.
    for (const char* broken : {"{not json", R"({"channels": [], "notifications": [{"id": "x"}]})", "[1, 2]"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Restart reads it.
        std::ofstream(ScheduleFile()) << broken;
        logLines.clear();
        Restart();
        EXPECT_TRUE(Notifications::ScheduledIds().empty()) << broken;
        EXPECT_TRUE(LogContains(ScheduleFile().string()) && LogContains("ignored")) << broken;
        // None of the broken files holds a channel, so it has to be registered again before
        // anything can be scheduled on it.
        Notifications::RegisterChannel(channel);
        ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 60), "reminders", 1));
        // Loading once more proves that the change above replaced the broken text with a readable
        // file.
        Restart();
        EXPECT_EQ(Notifications::ScheduledIds(), std::vector<int>{1}) << broken;
    }
}

// Every field is checked before it is taken; nothing in the file may freeze the poll, overflow or
// reach an undefined conversion (the sanitizer build runs these too).
TEST_F(NotificationsTest, AScheduleFieldOfTheWrongTypeOrOutOfRangeRefusesTheFileNamingTheField) {
    struct Case {
        const char* field;
        const char* value;
        const char* said;
    };
    // Values are JSON text, so each keeps the number type the parser gives it. The integers
    // include the lowest signed 64-bit value and the highest unsigned one, which does not fit a
    // signed field. The bad id is reported as notification 1, the entry's index counted from zero,
    // while the other cases name the entry by its id, 2.
    const Case cases[] = {
        {"fireTime", "-9223372036854775808",
         "notification 2: fireTime is -9223372036854775808, not a whole number from 0 to"},
        {"fireTime", "1e300", "notification 2: fireTime is 1e+300, not a whole number"},
        {"fireTime", "-1e12", "notification 2: fireTime is -1000000000000.0, not a whole number"},
        {"fireTime", "18446744073709551615", "notification 2: fireTime is 18446744073709551615"},
        {"fireTime", "\"soon\"", "notification 2: fireTime is string"},
        {"repeatDays", "2147483647", "notification 2: repeatDays is 2147483647, not a whole number from 0 to 3660"},
        {"repeatDays", "1.5", "notification 2: repeatDays is 1.5"},
        {"repeatDays", "-1", "notification 2: repeatDays is -1"},
        {"id", "1e20", "notification 1: id is 1e+20"},
        {"pending", "1", "notification 2: pending is not true or false"},
        {"title", "null", "notification 2: title is not a string"},
    };
    for (const Case& c : cases) {
        // Valid apart from the one field replaced below, pending and ten seconds overdue. If the
        // file were accepted it would be shown at once, which gives the empty display after Run
        // its meaning.
        nlohmann::json entry = {
            {"id", 2},         {"channel", "reminders"},     {"title", "t"},    {"text", "x"},     {"smallIcon", ""},
            {"largeIcon", ""}, {"fireTime", wallClock - 10}, {"repeatDays", 1}, {"pending", true}, {"shown", false}};
        entry[c.field] = nlohmann::json::parse(c.value);
        // A sound entry in front of the bad one: its absence from ScheduledIds shows that the
        // whole file is refused, not just the faulty entry.
        const nlohmann::json first = {
            {"id", 1},         {"channel", "reminders"},     {"title", "t"},    {"text", "x"},     {"smallIcon", ""},
            {"largeIcon", ""}, {"fireTime", wallClock + 60}, {"repeatDays", 0}, {"pending", true}, {"shown", false}};
        std::ofstream(ScheduleFile())
            << nlohmann::json{{"channels", nlohmann::json::array()}, {"notifications", {first, entry}}}.dump();
        // Cleared in every pass, so that a message from an earlier case cannot satisfy this one.
        logLines.clear();
        Restart();
        EXPECT_TRUE(Notifications::ScheduledIds().empty()) << c.field << " " << c.value;
        EXPECT_TRUE(LogContains(c.said)) << c.field << " " << c.value;
        Run(2);
        EXPECT_TRUE(display->shown.empty());
    }
    EXPECT_TRUE(fs::exists(ScheduleFile().string() + ".unreadable")) << "a refused file is kept aside";
    EXPECT_FALSE(Notifications::Schedule(Reminder(wallClock + 60, 2147483647), "reminders", 5));
    EXPECT_FALSE(Notifications::Schedule(Reminder(-1000000000000), "reminders", 5));
}

// Decades missed are skipped in one computed step, keeping the local wall-clock time.
TEST_F(NotificationsTest, ARepeatingNotificationLongPastMovesToItsNextTimeInOneStep) {
    // Over 53 years back: the daily reminder has missed more than 19,000 times, the weekly one
    // more than 2,700.
    const int64_t longAgo = ::Test::LocalTime(1971, 1, 15, 9, 30);
    ASSERT_TRUE(Notifications::Schedule(Reminder(longAgo, 7), "reminders", 3));
    ASSERT_TRUE(Notifications::Schedule(Reminder(longAgo, 1), "reminders", 4));
    Run(2);
    ASSERT_EQ(display->shown.size(), 2u) << "each shown once";
    // The display is new after this, so an empty list means the saved times already lie in the
    // future.
    Restart();
    Run(2);
    EXPECT_TRUE(display->shown.empty()) << "and moved past now";
    // At noon on 29 March that day's 9:30 has passed, so the next one is on the 30th.
    EXPECT_EQ(Engine::NextRepeatAfter(longAgo, 1, wallClock), ::Test::LocalTime(2024, 3, 30, 9, 30));
    const std::optional<int64_t> weekly = Engine::NextRepeatAfter(longAgo, 7, wallClock);
    ASSERT_TRUE(weekly);
    EXPECT_GT(*weekly, wallClock);
    EXPECT_LE(*weekly, wallClock + 7 * 86400);
    // The text has the form "Fri 2024-04-05 09:30 CEST", where the time starts at character 15.
    EXPECT_EQ(::Test::LocalText(*weekly).substr(15, 5), "09:30") << ::Test::LocalText(*weekly);
    // The first time is in winter and the next, 5 April, in summer time, so the span is one hour
    // short of 19439 days. Adding 3600 restores the full count, 2777 weeks; without it the
    // division would give 19438, with remainder 6.
    EXPECT_EQ((*weekly - longAgo + 3600) / 86400 % 7, 0) << "a whole number of weeks on";
    // Asking from the latest allowed time still gives an answer, on the following day. An empty
    // result would become 0 and fail the comparison instead of throwing.
    EXPECT_EQ(Engine::NextRepeatAfter(longAgo, 1, Engine::NotificationsInternal::kMaxFireTime).value_or(0) / 86400,
              Engine::NotificationsInternal::kMaxFireTime / 86400 + 1);
}

TEST_F(NotificationsTest, SchedulingOnAnUnknownChannelIsRefusedWithAnError) {
    EXPECT_FALSE(Notifications::Schedule(Reminder(wallClock + 60), "nowhere", 5));
    EXPECT_TRUE(LogContains("no channel 'nowhere'"));
    // The channel exists this time, so the negative repeat is what gets refused. Neither attempt
    // may leave an entry behind.
    EXPECT_FALSE(Notifications::Schedule(Reminder(wallClock + 60, -7), "reminders", 5));
    EXPECT_TRUE(Notifications::ScheduledIds().empty());
}

// No session bus (a console, a container, CI): the desktop display says so once and the game goes on.
TEST_F(NotificationsTest, AMissingNotificationServiceIsOneWarning) {
    // The address points to a socket that does not exist in the temporary folder, so connecting
    // fails even on a machine that has a session bus.
    const ::Test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder.path() / "no-bus").string());
    const ::Test::ScopedEnv x11("DISPLAY", std::nullopt);
    // Replaces the recording display, so the fixture's display pointer must not be used from here
    // on.
    Engine::NotificationDisplay::Install(Engine::MakeDesktopNotificationDisplay());
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 1), "reminders", 1));
    // Two reminders with different due times make two attempts to show something, so a warning
    // given at each attempt would be counted twice.
    ASSERT_TRUE(Notifications::Schedule(Reminder(wallClock + 2), "reminders", 2));
    Run(4);
    long warnings = 0, errors = 0;
    for (auto& [level, line] : logLines) {
        // Each comparison adds 1 for a matching line and 0 otherwise; the errors below also
        // include any level above Error.
        warnings += level == Engine::LogLevel::Warning &&
                    line.find("desktop notifications are unavailable") != std::string::npos;
        errors += level >= Engine::LogLevel::Error;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Notifications::Status(1), NotificationStatus::Unknown) << "its time passed without a display";
}

}  // namespace
