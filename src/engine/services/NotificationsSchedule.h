#pragma once
// The notification schedule as kept in its file; used by Notifications.cpp only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Notifications.h"

namespace Engine::NotificationsInternal {

// What a schedule file may hold: fire times from 1970 to the end of 9999, repeats up to ten years.
inline constexpr int64_t kMinFireTime = 0;
inline constexpr int64_t kMaxFireTime = 253'402'300'799;
inline constexpr int kMaxRepeatDays = 3660;
inline constexpr int kMinImportance = 0;
inline constexpr int kMaxImportance = 5;

struct Entry {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool pending = true;  // its (next) fire time is still ahead
    bool shown = false;   // on the screen
};

struct Schedule {
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
};

std::string ToText(const Schedule& schedule);
// False with the reason when the text is not a schedule; `schedule` is then left empty.
bool FromText(const std::string& text, Schedule& schedule, std::string& error);

}  // namespace Engine::NotificationsInternal
