// The browser's notifications stand in for the desktop's: a due reminder is shown through the
// Notifications API once the player has allowed it from the settings' switch (never asked at start).
// The page is not running when a reminder falls due a week later unless its tab stayed open: the page
// then polls the schedule while hidden (web/page/velmora-page.js), as frames stop in a hidden tab.
#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Notifications.h"

namespace Engine {
namespace {

// The game's own switch, under the browser's permission: a granted site can still be told to be quiet.
constexpr const char* kRemindersPref = "reminders";

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off

// 0: no Notifications API, 1: not asked yet, 2: granted, 3: denied.
EM_JS(int, PageNotificationPermission, (), {
    if (typeof Notification === "undefined") return 0;
    return {"granted" : 2, "denied" : 3}[Notification.permission] || 1;
});

// Called from the player's tap: the frame runs within the browser's window for a gesture's requests.
EM_JS(void, PageAskNotificationPermission, (), {
    if (typeof Notification === "undefined" || Notification.permission !== "default") return;
    Promise.resolve(Notification.requestPermission()).catch((e) => console.warn("velmora: notifications:", e));
});

// A page may construct notifications on the desktop; phones' browsers show them only through the
// service worker.
EM_JS(int, PageShowNotification, (int id, const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    const options = {body : UTF8ToString(text), tag : "velmora-" + id, icon : "icon-192.png", badge : "icon-192.png"};
    const heading = UTF8ToString(title);
    try {
        (Module.shownNotifications = Module.shownNotifications || {})[id] = new Notification(heading, options);
        return 1;
    } catch (e) {
        if (!navigator.serviceWorker) return 0;
        navigator.serviceWorker.ready.then((r) => r.showNotification(heading, options))
            .catch((e) => console.warn("velmora: no notification:", e));
        return 1;
    }
});

EM_JS(void, PageCloseNotification, (int id), {
    const shown = Module.shownNotifications && Module.shownNotifications[id];
    if (shown) shown.close();
    if (shown) delete Module.shownNotifications[id];
    if (navigator.serviceWorker && navigator.serviceWorker.controller)
        navigator.serviceWorker.ready.then((r) => r.getNotifications({tag : "velmora-" + id}))
            .then((list) => list.forEach((n) => n.close()), () => {});
});

class BrowserNotificationDisplay final : public INotificationDisplay {
public:
    bool Show(int id, const Notification& n, const NotificationChannel&) override {
        if (Consent() == NotificationConsent::On && PageShowNotification(id, n.title.c_str(), n.text.c_str())) return true;
        if (!warned_) Log::Info("the browser shows no notification: the player has not allowed reminders");
        warned_ = true;
        return false;
    }
    void Close(int id) override { PageCloseNotification(id); }

    NotificationConsent Consent() const override {
        switch (PageNotificationPermission()) {
            case 0: return NotificationConsent::NotNeeded;
            case 2: return PlayerPrefs::GetInt(kRemindersPref, 1) ? NotificationConsent::On : NotificationConsent::Off;
            case 3: return NotificationConsent::Blocked;
            default: return NotificationConsent::Off;
        }
    }
    void ToggleConsent() override {
        switch (PageNotificationPermission()) {
            case 1:
                PlayerPrefs::SetInt(kRemindersPref, 1);
                PageAskNotificationPermission();
                break;
            case 2: PlayerPrefs::SetInt(kRemindersPref, PlayerPrefs::GetInt(kRemindersPref, 1) ? 0 : 1); break;
            default: break;  // only the browser's site settings lift a block
        }
    }

private:
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay() { return std::make_unique<BrowserNotificationDisplay>(); }

}  // namespace Engine

// The page's poll while its tab is hidden: no frame runs then, so no frame looks at the schedule.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_poll_notifications() { Engine::Notifications::Poll(Engine::Notifications::Now()); }
// clang-format on
