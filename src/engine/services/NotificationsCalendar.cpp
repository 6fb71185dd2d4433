#include "engine/services/NotificationsCalendar.h"

#include <ctime>

namespace Engine {
namespace {
std::tm Local(int64_t at) {
    const auto t = static_cast<std::time_t>(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// mktime carries day overflow into months and years; -1 lets it pick summer or winter time for
// the resulting date instead of keeping the offset of the starting one.
int64_t FromLocal(std::tm tm) {
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}
}  // namespace

int64_t LocalDayAt(int64_t from, int days, int hour, int minute) {
    std::tm tm = Local(from);
    tm.tm_mday += days;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    return FromLocal(tm);
}

int64_t AddLocalDays(int64_t at, int days) {
    std::tm tm = Local(at);
    tm.tm_mday += days;
    return FromLocal(tm);
}

}  // namespace Engine
