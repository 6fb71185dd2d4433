/*
 * Registers the app's notification channel with the engine's notification service and schedules
 * reminders on it. Init drives the usual path: channel first, then both reminder ids cleared, then
 * the reminder scheduled afresh with a text picked from the list the constructor fills. The
 * channel id built in the constructor is passed with every Schedule call here, so it links the
 * notifications to the registered channel.
 */
#include "framework/devices/NotificationManager.h"

#include <random>

#include "engine/core/Instances.h"
#include "engine/platform/Application.h"
#include "engine/services/NotificationsCalendar.h"

namespace Game::Core {

NotificationManager& NotificationManager::Instance() {
    return Engine::ServiceSlot<NotificationManager, Engine::SlotLife::Run>::Get<NotificationManager>();
}

NotificationManager::NotificationManager()
    : _gameReturnNotifications{{"Try Quintor", "Reach the ultimate speed!", true, GameSmallIcon, GameLargeIcon}} {
    auto& c = _scheduledNotificationChannel;
    c.id = std::string("scheduled_") + Engine::Application::productName() + "_notifications";
    c.name = "Scheduled Notifications";
    c.description = "Notifications to remind the player about the game.";
    c.importance = 3;
    c.enableLights = true;
}

// Both ids are cleared although the default schedule uses just the first: a second reminder set by
// an earlier call with its own hour would otherwise stay pending.
void NotificationManager::Init() {
    Engine::Notifications::RegisterChannel(_scheduledNotificationChannel);
    CancelNotification(kFirstReminderId);
    CancelNotification(kSecondReminderId);
    SendScheduledNotification_GameReturn();
}

// The status is asked first because shown and pending notifications are removed by different
// calls. An id in any other state is left alone, so clearing one that was never scheduled is
// harmless.
void NotificationManager::CancelNotification(int id) {
    switch (Engine::Notifications::Status(id)) {
        case Engine::NotificationStatus::Delivered: Engine::Notifications::CancelDisplayed(id); break;
        case Engine::NotificationStatus::Scheduled: Engine::Notifications::CancelScheduled(id); break;
        default: break;
    }
}

void NotificationManager::SendScheduledNotification(const std::string& title, const std::string& text,
                                                    int64_t invokeTime, int id) {
    Engine::Notification n;
    n.title = title;
    n.text = text;
    n.smallIcon = GameSmallIcon;
    n.largeIcon = GameLargeIcon;
    n.fireTime = invokeTime;
    Engine::Notifications::Schedule(n, _scheduledNotificationChannel.id, id);
}

Engine::Notification NotificationManager::GameReturnNotification(int64_t fireTime, int repeatDays) const {
    // A source of its own: the pick must not shift the game's seeded random stream (replays, --seed).
    static std::minstd_rand pick{std::random_device{}()};
    // Both bounds are inclusive, hence the - 1: the single entry from the constructor gives the
    // range 0 to 0. The list must not be empty, as size() - 1 would wrap to a huge index.
    std::uniform_int_distribution<size_t> index(0, _gameReturnNotifications.size() - 1);
    const NotificationData& data = _gameReturnNotifications[index(pick)];
    Engine::Notification n;
    n.title = data.Title;
    n.text = data.Text;
    if (data.HasIcons) {
        n.smallIcon = data.SmallIcon;
        n.largeIcon = data.LargeIcon;
    }
    n.fireTime = fireTime;
    n.repeatDays = repeatDays;
    return n;
}

void NotificationManager::SendScheduledNotification_GameReturn(int waitDaysCount, int fireHourFirst, int fireHourSecond,
                                                               int repeatInterfalDays) {
    // Read once, so both reminders count their days from the same moment.
    const int64_t now = Engine::Notifications::Now();
    const std::string& channel = _scheduledNotificationChannel.id;
    Engine::Notifications::Schedule(
        GameReturnNotification(Engine::LocalDayAt(now, waitDaysCount, fireHourFirst, 30), repeatInterfalDays), channel,
        kFirstReminderId);
    // The default of -1 skips the second reminder, and so does 0, so midnight can't be chosen.
    // With 18 it is set for 18:00 under its own id, with a text drawn separately from the first.
    if (fireHourSecond > 0)
        Engine::Notifications::Schedule(
            GameReturnNotification(Engine::LocalDayAt(now, waitDaysCount, fireHourSecond, 0), repeatInterfalDays),
            channel, kSecondReminderId);
}

}  // namespace Game::Core
