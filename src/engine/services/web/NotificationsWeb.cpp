// The browser's notifications stand in for the desktop's: a due reminder is shown through the
// Notifications API once the player has allowed it (the page asks only from the settings' button).
#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/services/Notifications.h"

namespace Engine {
namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, PageShowNotification, (int id, const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        const shown = new Notification(UTF8ToString(title), {body : UTF8ToString(text), tag : "velmora-" + id, icon : "icon-192.png"});
        (Module.shownNotifications = Module.shownNotifications || {})[id] = shown;
        return 1;
    } catch (e) {
        return 0;  // some browsers show notifications only from a service worker
    }
});

EM_JS(void, PageCloseNotification, (int id), {
    const shown = Module.shownNotifications && Module.shownNotifications[id];
    if (shown) shown.close();
    if (shown) delete Module.shownNotifications[id];
});

class BrowserNotificationDisplay final : public INotificationDisplay {
public:
    bool Show(int id, const Notification& n, const NotificationChannel&) override {
        if (PageShowNotification(id, n.title.c_str(), n.text.c_str())) return true;
        if (!warned_) Log::Warning("the browser shows no notifications: the player has not allowed them");
        warned_ = true;
        return false;
    }
    void Close(int id) override { PageCloseNotification(id); }

private:
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay() { return std::make_unique<BrowserNotificationDisplay>(); }

}  // namespace Engine
// clang-format on
