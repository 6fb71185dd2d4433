/*
 * Turns a notification schedule into indented JSON text and back. Writing goes through one helper
 * for a channel and one for an entry, and reading goes through their mirror images, so a key the
 * readers ask for must also be written. The readers take each field through Reader, which throws
 * with a message naming the item and the field. FromText catches that, hands the message back as
 * its error, and fills the caller's schedule only once everything has been read.
 */
#include "engine/services/NotificationsSchedule.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine::NotificationsInternal {
namespace {
using nlohmann::json;

// The keys are the file format: ChannelFrom looks up the same eight and refuses a channel that
// lacks one.
json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"lights", c.enableLights},
            {"bypassDnd", c.canBypassDnd},
            {"badge", c.canShowBadge},
            {"vibration", c.enableVibration}};
}

// The notification's fields lie flat beside the entry's own; EntryFrom sorts them back into the
// nested struct.
json EntryJson(const Entry& e) {
    const Notification& n = e.notification;
    return {{"id", e.id},
            {"channel", e.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime},
            {"repeatDays", n.repeatDays},
            {"pending", e.pending},
            {"shown", e.shown}};
}

// Each field is checked for its type and range before it is taken: a number nlohmann would convert
// from a float out of range is undefined behaviour.
struct Reader {
    // Not owned: the parsed document must outlive the Reader.
    const json& j;
    std::string what;  // "notification 3", "channel 'news'"

    const json& At(const char* key) const {
        // Checked first so that a number or list in place of an item is reported as such, not as a
        // missing key.
        if (!j.is_object()) throw std::invalid_argument(what + " is not an object");
        auto it = j.find(key);
        if (it == j.end()) throw std::invalid_argument(what + ": " + key + " is missing");
        return *it;
    }
    std::string String(const char* key) const {
        const json& v = At(key);
        if (!v.is_string()) throw std::invalid_argument(what + ": " + key + " is not a string");
        return v.get<std::string>();
    }
    bool Bool(const char* key) const {
        const json& v = At(key);
        if (!v.is_boolean()) throw std::invalid_argument(what + ": " + key + " is not true or false");
        return v.get<bool>();
    }
    // Both bounds are inclusive. A number written as 5.0 is refused too, since nlohmann keeps it
    // as a float.
    int64_t Integer(const char* key, int64_t min, int64_t max) const {
        const json& v = At(key);
        // Unsigned values need their own branch, because is_number_integer is true for them as
        // well and 18446744073709551615 read as int64_t would turn into -1. That branch does not
        // compare with min, so min must be zero or less and max must not be negative.
        const bool inRange = v.is_number_unsigned()
                                 ? v.get<uint64_t>() <= static_cast<uint64_t>(max)
                                 : v.is_number_integer() && v.get<int64_t>() >= min && v.get<int64_t>() <= max;
        // For a repeatDays of 4000 this reads "notification 7: repeatDays is 4000, not a whole
        // number from 0 to 3660"; a value that is no number is named by its type.
        if (!inRange)
            throw std::invalid_argument(
                what + ": " + key + " is " + (v.is_number() ? v.dump() : std::string(v.type_name())) +
                ", not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
    }
};

NotificationChannel ChannelFrom(const json& j, std::size_t index) {
    // Until the id is read, errors can name the channel only by its zero-based place in the list;
    // after that they use the id.
    const Reader r{j, "channel " + std::to_string(index)};
    NotificationChannel c;
    c.id = r.String("id");
    const Reader named{j, "channel '" + c.id + "'"};
    c.name = named.String("name");
    c.description = named.String("description");
    c.importance = static_cast<int>(named.Integer("importance", kMinImportance, kMaxImportance));
    c.enableLights = named.Bool("lights");
    c.canBypassDnd = named.Bool("bypassDnd");
    c.canShowBadge = named.Bool("badge");
    c.enableVibration = named.Bool("vibration");
    return c;
}

Entry EntryFrom(const json& j, std::size_t index) {
    Entry e;
    // The range given to Integer is what makes the narrowing cast lossless. An entry first in the
    // list with id 12 is "notification 0" while its id is read and "notification 12" afterwards.
    e.id = static_cast<int>(Reader{j, "notification " + std::to_string(index)}.Integer("id", INT32_MIN, INT32_MAX));
    const Reader r{j, "notification " + std::to_string(e.id)};
    e.channelId = r.String("channel");
    Notification& n = e.notification;
    n.title = r.String("title");
    n.text = r.String("text");
    n.smallIcon = r.String("smallIcon");
    n.largeIcon = r.String("largeIcon");
    n.fireTime = r.Integer("fireTime", kMinFireTime, kMaxFireTime);
    n.repeatDays = static_cast<int>(r.Integer("repeatDays", 0, kMaxRepeatDays));
    e.pending = r.Bool("pending");
    e.shown = r.Bool("shown");
    return e;
}
}  // namespace

std::string ToText(const Schedule& schedule) {
    // Made as arrays explicitly: a default json is null, so an empty schedule would be written
    // with nulls, which FromText refuses.
    json channels = json::array(), entries = json::array();
    for (const auto& c : schedule.channels) channels.push_back(ChannelJson(c));
    for (const auto& e : schedule.entries) entries.push_back(EntryJson(e));
    // Strings must be valid UTF-8, as dump throws on others.
    return json{{"channels", channels}, {"notifications", entries}}.dump(2) + "\n";
}

bool FromText(const std::string& text, Schedule& schedule, std::string& error) {
    // Cleared before anything can fail, so each failing return leaves it empty.
    schedule = {};
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    try {
        // Filled apart from the caller's schedule, so a bad last entry does not leave the earlier
        // ones behind.
        Schedule read;
        const Reader file{j, "the schedule"};
        const json& channels = file.At("channels");
        const json& entries = file.At("notifications");
        // Needed before the loops: a null has size 0 and would pass for an empty list.
        if (!channels.is_array() || !entries.is_array())
            throw std::invalid_argument("channels and notifications must be lists");
        for (std::size_t i = 0; i < channels.size(); ++i) read.channels.push_back(ChannelFrom(channels[i], i));
        for (std::size_t i = 0; i < entries.size(); ++i) read.entries.push_back(EntryFrom(entries[i], i));
        schedule = std::move(read);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Engine::NotificationsInternal
