#pragma once
// The notification schedule as kept in its file; used by Notifications.cpp only.
#include <string>
#include <vector>

#include "engine/services/Notifications.h"

namespace Engine::NotificationsInternal {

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
