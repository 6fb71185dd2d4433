/*
 * Shows notifications through libnotify and keeps the handle of each one shown, so that it can be
 * closed later by id. Show creates the object and, on success, passes its reference to shown_,
 * which owns one per id until Close, a newer Show or the destructor releases it. Failures to start
 * the library or to show go through Warn, which logs only the first for each display object.
 */
#include <libnotify/notify.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Notifications.h"

namespace Engine {
namespace {

NotifyUrgency UrgencyOf(int importance) {
    return importance <= 2 ? NOTIFY_URGENCY_LOW : importance >= 4 ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL;
}

// The icon the desktop knows the game by: the installed app icon carries the product's name.
std::string AppIconName() {
    std::string name = Application::productName();
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

class DesktopNotificationDisplay final : public INotificationDisplay {
public:
    DesktopNotificationDisplay() {
        // notify_init only records the app name; the session bus is first reached when showing.
        if (!notify_init(Application::productName())) Warn("the notification library did not start");
    }
    ~DesktopNotificationDisplay() override {
        for (auto& [id, n] : shown_) g_object_unref(n);
        if (notify_is_initted()) notify_uninit();
    }

    bool Show(int id, const Notification& notification, const NotificationChannel& channel) override {
        // Silent, because the constructor has already warned when the library did not start.
        if (!notify_is_initted()) return false;
        // The icon names only decide whether there is an icon at all; whichever is set, the app
        // icon is the one shown.
        const std::string icon = notification.smallIcon.empty() && notification.largeIcon.empty() ? "" : AppIconName();
        NotifyNotification* n = notify_notification_new(notification.title.c_str(), notification.text.c_str(),
                                                        icon.empty() ? nullptr : icon.c_str());
        notify_notification_set_urgency(n, UrgencyOf(channel.importance));
        if (!channel.id.empty()) notify_notification_set_category(n, channel.id.c_str());
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            Warn(error ? error->message : "no reason given");
            if (error) g_error_free(error);
            g_object_unref(n);
            return false;
        }
        // The earlier handle for this id is released only once the new one is shown, so after a
        // failure Close can still reach the old one.
        Forget(id);
        shown_[id] = n;
        return true;
    }

    void Close(int id) override {
        auto it = shown_.find(id);
        if (it == shown_.end()) return;
        GError* error = nullptr;
        if (!notify_notification_close(it->second, &error) && error) g_error_free(error);  // already gone
        // The handle is dropped whether or not the close succeeded, so a second Close for the id
        // does nothing.
        Forget(id);
    }

private:
    void Forget(int id) {
        auto it = shown_.find(id);
        if (it == shown_.end()) return;
        g_object_unref(it->second);
        shown_.erase(it);
    }
    // A desktop without a session bus or notification daemon is normal (a console, a container): said once.
    void Warn(std::string_view reason) {
        if (warned_) return;
        warned_ = true;
        Log::Warning("desktop notifications are unavailable, reminders are not shown: {}", reason);
    }

    std::map<int, NotifyNotification*> shown_;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay() {
    return std::make_unique<DesktopNotificationDisplay>();
}

}  // namespace Engine
