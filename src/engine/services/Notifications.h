#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/DeviceService.h"

namespace Engine {

// A category of notifications, as the player may see it in the desktop's settings.
struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // 2 low, 3 default, 4 high
    bool enableLights = false;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableVibration = false;
};

struct Notification {
    std::string title, text;
    std::string smallIcon, largeIcon;  // icon names; empty: none
    int64_t fireTime = 0;              // seconds since the epoch
    int repeatDays = 0;                // 0: once; else again every that many calendar days, same local time
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// Where the player must allow notifications first (a browser), the settings show where that stands.
enum class NotificationConsent { NotNeeded, Off, On, Blocked };

// Puts a due notification on the screen.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    // False when it could not be shown (the backend says why, once).
    virtual bool Show(int id, const Notification& notification, const NotificationChannel& channel) = 0;
    virtual void Close(int id) = 0;
    virtual NotificationConsent Consent() const { return NotificationConsent::NotNeeded; }
    // The player's tap on the settings' switch: asks the platform if it has not asked yet, else turns
    // the game's reminders on or off. The answer may come later; Consent() then shows it.
    virtual void ToggleConsent() {}
};

// Shows through the desktop's notification service (freedesktop notifications over D-Bus). Without a
// session bus or a notification daemon nothing is shown and one warning says why.
std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay();

// Remembers what was shown and closed (tests, headless runs).
class RecordingNotificationDisplay final : public INotificationDisplay {
public:
    struct Shown {
        int id = 0;
        Notification notification;
        std::string channelId;
    };
    bool Show(int id, const Notification& notification, const NotificationChannel& channel) override {
        shown.push_back({id, notification, channel.id});
        return true;
    }
    void Close(int id) override { closed.push_back(id); }

    std::vector<Shown> shown;
    std::vector<int> closed;
};

// The installed display: recording until the app installs the desktop one.
using NotificationDisplay = DeviceService<INotificationDisplay, RecordingNotificationDisplay>;

// Local notifications, kept in a schedule file in the data folder (written atomically at every
// change) and shown through the NotificationDisplay when due while the game runs: the schedule is
// looked at once a second of real time, and a repeating notification shown once per due time, even
// after a long absence.
class Notifications {
public:
    static constexpr const char* kScheduleFile = "notifications.json";

    // Reads the schedule file and starts looking at it; any other call does so too when first made.
    static void Start();

    // Registering a channel with a known id replaces it.
    static void RegisterChannel(const NotificationChannel& channel);
    // Schedules on a registered channel, replacing any notification with that id.
    static bool Schedule(const Notification& notification, const std::string& channelId, int id);
    static NotificationStatus Status(int id);
    // Forgets the schedule of the id (a shown one stays on the screen).
    static void CancelScheduled(int id);
    // Takes the shown notification off the screen; a repeating one stays scheduled.
    static void CancelDisplayed(int id);
    // Shows what is due at `now` (seconds since the epoch).
    static void Poll(int64_t now);
    static std::vector<int> ScheduledIds();

    // Wall-clock seconds since the epoch; tests set their own clock.
    static int64_t Now();
    static void SetClock(std::function<int64_t()> clock);
};

}  // namespace Engine
