/*
 * Converts the notification schedule to JSON text and back. The writers and readers here share
 * their key names, and the readers demand every key, so a field added or renamed on one side needs
 * the same change on the other. Text saved before such a change is then refused as a whole, unless
 * the reader is given a default.
 */
#include "engine/services/NotificationsSchedule.h"

#include <nlohmann/json.hpp>

namespace Engine::NotificationsInternal {
namespace {
using nlohmann::json;

json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance},
            {"lights", c.enableLights}, {"bypassDnd", c.canBypassDnd}, {"badge", c.canShowBadge},
            {"vibration", c.enableVibration}};
}

json EntryJson(const Entry& e) {
    const Notification& n = e.notification;
    return {{"id", e.id}, {"channel", e.channelId}, {"title", n.title}, {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"fireTime", n.fireTime},
            {"repeatDays", n.repeatDays}, {"pending", e.pending}, {"shown", e.shown}};
}

// at() throws when a key is missing and get() when the type is wrong, as with "importance": "3" in
// quotes. FromText catches both.
NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = j.at("importance").get<int>();
    c.enableLights = j.at("lights").get<bool>();
    c.canBypassDnd = j.at("bypassDnd").get<bool>();
    c.canShowBadge = j.at("badge").get<bool>();
    c.enableVibration = j.at("vibration").get<bool>();
    return c;
}

Entry EntryFrom(const json& j) {
    Entry e;
    e.id = j.at("id").get<int>();
    e.channelId = j.at("channel").get<std::string>();
    Notification& n = e.notification;
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.at("smallIcon").get<std::string>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    n.fireTime = j.at("fireTime").get<int64_t>();
    n.repeatDays = j.at("repeatDays").get<int>();
    e.pending = j.at("pending").get<bool>();
    e.shown = j.at("shown").get<bool>();
    // Notifications::Schedule refuses the same values, so a negative repeat cannot come in through
    // the file either. One such entry rejects the entire text.
    if (n.repeatDays < 0) throw std::invalid_argument("notification " + std::to_string(e.id) + ": repeatDays is negative");
    return e;
}
}  // namespace

std::string ToText(const Schedule& schedule) {
    json channels = json::array(), entries = json::array();
    for (const auto& c : schedule.channels) channels.push_back(ChannelJson(c));
    for (const auto& e : schedule.entries) entries.push_back(EntryJson(e));
    // A braced list of pairs that each begin with a string becomes a JSON object, here with two
    // arrays, indented by two spaces.
    return json{{"channels", channels}, {"notifications", entries}}.dump(2) + "\n";
}

bool FromText(const std::string& text, Schedule& schedule, std::string& error) {
    schedule = {};
    // The last argument turns parse exceptions off; a syntax error yields a discarded value
    // instead.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    try {
        // Filled on the side and moved over at the end: if the channels read well but the third
        // notification is broken, `schedule` stays empty and not half filled.
        Schedule read;
        for (const auto& c : j.at("channels")) read.channels.push_back(ChannelFrom(c));
        for (const auto& e : j.at("notifications")) read.entries.push_back(EntryFrom(e));
        schedule = std::move(read);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Engine::NotificationsInternal
