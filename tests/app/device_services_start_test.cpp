#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunApp.h"
#include "game/flow/TempDataFolder.h"
#include "support/LocalTime.h"
#include "support/ScopedEnv.h"

namespace {

// A start of the game pushes the return reminder on: two days from today, 12:30 local time, weekly,
// kept in the data folder.
TEST(DeviceServicesStart, AStartSchedulesTheReturnReminderInTheDataFolder) {
    const ::Test::ScopedEnv tz("TZ", "Europe/Berlin");
    const ::Test::TempDataFolder folder;
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(::Test::RunApp({"--headless", "--frames", "3", "--data-dir", folder.path().string()}), 0);
    const std::time_t after = std::time(nullptr);

    std::ifstream in(folder.path() / "notifications.json");
    ASSERT_TRUE(in) << "no schedule file";
    const nlohmann::json schedule = nlohmann::json::parse(in);
    ASSERT_EQ(schedule["notifications"].size(), 1u);
    const nlohmann::json& reminder = schedule["notifications"][0];
    EXPECT_EQ(reminder["id"], 100);
    EXPECT_EQ(reminder["repeatDays"], 7);
    EXPECT_EQ(reminder["channel"], "scheduled_Velmora_notifications");
    // Either day's 12:30 if the run crossed midnight.
    std::tm day{};
    const std::string fire = ::Test::LocalText(reminder["fireTime"].get<int64_t>());
    std::vector<std::string> expected;
    for (const std::time_t t : {before, after}) {
        localtime_r(&t, &day);
        expected.push_back(
            ::Test::LocalText(::Test::LocalTime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday + 2, 12, 30)));
    }
    EXPECT_TRUE(fire == expected[0] || fire == expected[1]) << fire;
}

}  // namespace
