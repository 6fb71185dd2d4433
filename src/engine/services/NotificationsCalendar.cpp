#include "engine/services/NotificationsCalendar.h"

#include <algorithm>
#include <ctime>
#include <limits>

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

std::optional<int64_t> NextRepeatAfter(int64_t at, int days, int64_t now) {
    if (days <= 0) return std::nullopt;
    if (at > now) return at;
    // The whole periods missed in one step; a daylight-saving change shifts it by an hour at most, so
    // one or two more periods settle it.
    constexpr int64_t kDay = 86400;
    const int64_t periods = (now - at) / (kDay * days);
    const int64_t skipped = std::min<int64_t>(periods * days, std::numeric_limits<int>::max() - 2 * days);
    int64_t next = AddLocalDays(at, static_cast<int>(skipped));
    for (int step = 0; step < 3 && next <= now; ++step) next = AddLocalDays(next, days);
    return next > now ? std::optional(next) : std::nullopt;
}

}  // namespace Engine
