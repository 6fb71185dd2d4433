#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/NotificationsCalendar.h"
#include "engine/services/NotificationsSchedule.h"

// Reads arbitrary bytes as a notification schedule file. A schedule that loads must write back to
// the same schedule, and every repeating entry must move past a late "now" in one bounded step.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine::NotificationsInternal;
    Schedule schedule;
    std::string error;
    if (!FromText(std::string(reinterpret_cast<const char*>(data), size), schedule, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    Schedule again;
    if (!FromText(ToText(schedule), again, error) || ToText(again) != ToText(schedule)) __builtin_trap();
    for (const Entry& e : schedule.entries) {
        if (e.notification.repeatDays <= 0) continue;
        for (const int64_t now : {e.notification.fireTime, int64_t{1'700'000'000}, kMaxFireTime}) {
            const std::optional<int64_t> next =
                Engine::NextRepeatAfter(e.notification.fireTime, e.notification.repeatDays, now);
            if (next && *next <= now) __builtin_trap();
        }
    }
    return 0;
}
