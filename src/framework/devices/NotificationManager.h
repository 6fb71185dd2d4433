#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/services/Notifications.h"

namespace Game::Core {

// The app's notification channel and its return reminder: two days after the day of the last
// start, at 12:30 local time, then weekly. Every Init pushes the reminder on again, so a player who
// plays at least every other day is never reminded.
class NotificationManager {
public:
    struct NotificationData {
        std::string Title, Text;
        bool HasIcons = false;
        std::string SmallIcon, LargeIcon;
    };

    static inline const std::string GameSmallIcon = "icon_0";
    static inline const std::string GameLargeIcon = "icon_1";
    static constexpr int kFirstReminderId = 100;
    static constexpr int kSecondReminderId = 101;

    static NotificationManager& Instance();

    // Registers the channel (again: it is replaced), then reschedules the return reminder.
    void Init();
    // Takes a shown notification off the screen, or cancels a scheduled one.
    void CancelNotification(int id);
    // One notification with the game's icons at `invokeTime` (seconds since the epoch), no repeat.
    void SendScheduledNotification(const std::string& title, const std::string& text, int64_t invokeTime, int id);
    // Today (local time) plus waitDaysCount days at fireHourFirst:30, repeating; a second one at
    // fireHourSecond:00 when that is above 0.
    void SendScheduledNotification_GameReturn(int waitDaysCount = 2, int fireHourFirst = 12, int fireHourSecond = -1,
                                              int repeatInterfalDays = 7);

    const Engine::NotificationChannel& scheduledNotificationChannel() const { return _scheduledNotificationChannel; }

private:
    friend class Engine::ServiceSlot<NotificationManager,
                                     Engine::SlotLife::Run>;  // made on first use, dropped on reset
    NotificationManager();

    Engine::Notification GameReturnNotification(int64_t fireTime, int repeatDays) const;

    Engine::NotificationChannel _scheduledNotificationChannel;
    std::vector<NotificationData> _gameReturnNotifications;
};

}  // namespace Game::Core
