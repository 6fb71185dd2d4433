#pragma once
// Local times written and read as "2024-03-31 12:30 CEST" in the zone TZ names.
#include <cstdint>
#include <ctime>
#include <string>

namespace Test {

inline int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

inline std::string LocalText(int64_t at) {
    const auto t = static_cast<std::time_t>(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a %Y-%m-%d %H:%M %Z", &tm);
    return text;
}

}  // namespace Test
