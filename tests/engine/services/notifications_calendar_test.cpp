#include <gtest/gtest.h>

#include "engine/services/NotificationsCalendar.h"
#include "support/LocalTime.h"
#include "support/ScopedEnv.h"

namespace {
using ::Test::LocalText;
using ::Test::LocalTime;

struct Start {
    int year, month, day, hour, minute;
};

// The return reminder's rule: the start's local day plus two, at 12:30 local time.
TEST(NotificationsCalendar, TwoDaysLaterAtHalfPastTwelveAcrossBoundaries) {
    struct Case {
        const char* zone;
        Start start;
        const char* reminder;
    };
    const Case cases[] = {
        {"Europe/Berlin", {2024, 1, 15, 23, 50}, "Wed 2024-01-17 12:30 CET"},   // a Monday just before midnight
        {"Europe/Berlin", {2024, 1, 17, 0, 5}, "Fri 2024-01-19 12:30 CET"},     // just after midnight
        {"Europe/Berlin", {2024, 1, 30, 9, 0}, "Thu 2024-02-01 12:30 CET"},     // month end
        {"Europe/Berlin", {2024, 2, 28, 18, 0}, "Fri 2024-03-01 12:30 CET"},    // leap year February
        {"Europe/Berlin", {2023, 2, 28, 18, 0}, "Thu 2023-03-02 12:30 CET"},    // common year February
        {"Europe/Berlin", {2024, 12, 31, 23, 59}, "Thu 2025-01-02 12:30 CET"},  // year end
        {"Europe/Berlin", {2024, 3, 30, 8, 0}, "Mon 2024-04-01 12:30 CEST"},    // the clocks go forward on the 31st
        {"Europe/Berlin", {2024, 3, 31, 1, 30}, "Tue 2024-04-02 12:30 CEST"},   // half an hour before the change
        {"Europe/Berlin", {2024, 10, 26, 20, 0}, "Mon 2024-10-28 12:30 CET"},   // the clocks go back on the 27th
        {"America/New_York", {2024, 3, 9, 22, 0}, "Mon 2024-03-11 12:30 EDT"},
        {"Australia/Sydney", {2024, 4, 6, 12, 0}, "Mon 2024-04-08 12:30 AEST"},  // southern autumn change
    };
    for (const Case& c : cases) {
        const ::Test::ScopedEnv tz("TZ", c.zone);
        const auto& s = c.start;
        const int64_t from = LocalTime(s.year, s.month, s.day, s.hour, s.minute);
        EXPECT_EQ(LocalText(Engine::LocalDayAt(from, 2, 12, 30)), c.reminder) << c.zone << " from " << LocalText(from);
    }
}

// Weekly repeats keep the wall-clock time: across a change the interval is a week plus or minus an hour.
TEST(NotificationsCalendar, WeeklyRepeatsStayAtTheSameLocalTime) {
    const ::Test::ScopedEnv tz("TZ", "Europe/Berlin");
    struct Case {
        Start first;
        const char* next;
        int64_t hoursBetween;
    };
    const Case cases[] = {
        {{2024, 3, 27, 12, 30}, "Wed 2024-04-03 12:30 CEST", 7 * 24 - 1},
        {{2024, 10, 23, 12, 30}, "Wed 2024-10-30 12:30 CET", 7 * 24 + 1},
        {{2024, 12, 25, 12, 30}, "Wed 2025-01-01 12:30 CET", 7 * 24},
    };
    for (const Case& c : cases) {
        const auto& f = c.first;
        const int64_t first = LocalTime(f.year, f.month, f.day, f.hour, f.minute);
        const int64_t next = Engine::AddLocalDays(first, 7);
        EXPECT_EQ(LocalText(next), c.next);
        EXPECT_EQ(next - first, c.hoursBetween * 3600) << c.next;
    }
}

}  // namespace
