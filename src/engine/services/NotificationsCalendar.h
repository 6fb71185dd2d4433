#pragma once
#include <cstdint>
#include <optional>

namespace Engine {

// Calendar arithmetic in the local time zone (TZ), in seconds since the epoch. Days are calendar
// days, so a daylight-saving change in between keeps the wall-clock time.

// The local day of `from` plus `days`, at hour:minute:00 local time.
int64_t LocalDayAt(int64_t from, int days, int hour, int minute);
// The same local wall-clock time `days` calendar days later.
int64_t AddLocalDays(int64_t at, int days);
// The first of at, at + days, at + 2 days... (calendar days) after `now`, computed in one step
// however long ago `at` was; nullopt when there is none the calendar can hold.
std::optional<int64_t> NextRepeatAfter(int64_t at, int days, int64_t now);

}  // namespace Engine
