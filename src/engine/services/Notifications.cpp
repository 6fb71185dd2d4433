/*
 * Keeps notifications and their channels in one file-wide state, read from the schedule file on
 * first use and written back whole after a change. Access to the schedule goes through Loaded(),
 * which also registers the poller that calls Poll() about once a second. Poll() passes due entries
 * to Fire(), which shows them and either sets the next time or ends the waiting. An entry has two
 * separate flags, pending for a time still to come and shown for one on the screen; Status() and
 * the cancel calls decide by both.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/UnreadableCopies.h"
#include "engine/services/NotificationsCalendar.h"
#include "engine/services/NotificationsSchedule.h"

namespace Engine {
namespace {
using NotificationsInternal::Entry;
using NotificationsInternal::Schedule;

constexpr float kPollSeconds = 1;

// Looks at the schedule once a second of real time, at the end of the frame.
struct Poller final : FrameSystem {
    // Unscaled time keeps the check running while the game is paused or slowed. The last poll is
    // set to the current time, so one very long frame leads to one poll, not to a series of them.
    Poller() : FrameSystem(FrameSlot::ServiceNotices) {}
    float lastPoll = 0;
    void EndOfFrame() override {
        if (Time::unscaledTime() - lastPoll < kPollSeconds) return;
        lastPoll = Time::unscaledTime();
        Notifications::Poll(Notifications::Now());
    }
};

// Here loaded also means that the poller is registered, unread blocks saving for this run, and
// reportedWriteError holds the last save failure so that the same message is not logged at every
// change.
struct State {
    bool loaded = false;
    Schedule schedule;
    std::function<int64_t()> clock;
    std::string reportedWriteError;
    bool unread = false;
    Poller poller;
};
State state;
const ClassState kClassState{[] {
    // Must come before loaded is cleared, because that flag tells whether the poller was
    // registered.
    if (state.loaded) Runtime::RemoveSystem(state.poller);
    state.loaded = false;
    state.schedule = {};
    state.clock = nullptr;
    state.reportedWriteError.clear();
    state.unread = false;
    state.poller.lastPoll = 0;
}};

std::string SchedulePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / Notifications::kScheduleFile).string();
}

// The schedule of this run, read from its file on first use. A broken file is reported and replaced
// at the next change; it never stops the game.
Schedule& Loaded() {
    // The flag is set before the file is read, so a failed read is not tried again and the poller
    // is added once.
    if (state.loaded) return state.schedule;
    state.loaded = true;
    state.poller.lastPoll = Time::unscaledTime();
    Runtime::AddSystem(state.poller);
    const std::string path = SchedulePath();
    std::string text, error;
    ReadFailure failure = ReadFailure::None;
    const bool read = ReadFile(path, text, error, MaxReadFileBytes, &failure);
    // No file yet is the normal first run: an empty schedule and no warning.
    if (failure == ReadFailure::Missing) return state.schedule;
    // A file the system failed to hand over is not written over this run.
    state.unread = failure == ReadFailure::System;
    if (!read) {
        Log::Warning("notification schedule ignored: {}", error);
    } else if (!NotificationsInternal::FromText(text, state.schedule, error)) {
        Log::Warning("notification schedule '{}' ignored: {}", path, error);
        failure = ReadFailure::TooLarge;  // kept aside below, as a file whose content cannot be used
    }
    // The next Save() replaces the file, so its content is copied aside first.
    if (failure == ReadFailure::TooLarge) KeepUnreadableCopy(path);
    return state.schedule;
}

// Writes the whole schedule. A repeated error is logged once; a successful save clears it, so the
// same error is logged again if it comes back later.
void Save() {
    if (state.unread) return;
    std::string error;
    if (WriteFileAtomic(SchedulePath(), NotificationsInternal::ToText(state.schedule), error)) {
        state.reportedWriteError.clear();
        return;
    }
    if (error != state.reportedWriteError) Log::Warning("notification schedule not saved: {}", error);
    state.reportedWriteError = error;
}

// The pointer leads into the vector and is good only until an entry is added or erased.
Entry* Find(int id) {
    auto& entries = Loaded().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

const NotificationChannel* FindChannel(const std::string& id) {
    for (const auto& c : Loaded().channels)
        if (c.id == id) return &c;
    return nullptr;
}

// Does not save; the callers do that once their change is complete. An unknown id is ignored.
void Erase(int id) {
    std::erase_if(Loaded().entries, [id](const Entry& e) { return e.id == id; });
}

// Shows a due entry and moves a repeating one to its next time after `now`.
void Fire(Entry& e, int64_t now) {
    // Stands in when the entry's channel is not in the schedule, with the default importance of 3
    // and an empty id.
    static const NotificationChannel kUnregistered;
    const NotificationChannel* channel = FindChannel(e.channelId);
    e.shown = NotificationDisplay::Service().Show(e.id, e.notification, channel ? *channel : kUnregistered);
    // A daily notification due on Monday at noon and first polled on Thursday at 13:00 is shown
    // once and moves to Friday at noon. With repeatDays 0 there is no next time, so pending
    // becomes false.
    const std::optional<int64_t> next = NextRepeatAfter(e.notification.fireTime, e.notification.repeatDays, now);
    e.pending = next.has_value();
    if (next) e.notification.fireTime = *next;
}
}  // namespace

// Without this or another call that loads the schedule, no poller runs and notifications saved by
// an earlier run would not appear.
void Notifications::Start() { Loaded(); }

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = Loaded().channels;
    std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels.push_back(channel);
    Save();
}

// All checks come before Erase(), so a refused call leaves an earlier notification with this id in
// place. A time already past is accepted and falls due at the next poll.
bool Notifications::Schedule(const Notification& notification, const std::string& channelId, int id) {
    if (!FindChannel(channelId)) {
        Log::Error("notification {} not scheduled: no channel '{}' is registered", id, channelId);
        return false;
    }
    if (notification.repeatDays < 0 || notification.repeatDays > NotificationsInternal::kMaxRepeatDays) {
        Log::Error("notification {} not scheduled: the repeat of {} days is not from 0 to {}", id,
                   notification.repeatDays, NotificationsInternal::kMaxRepeatDays);
        return false;
    }
    if (notification.fireTime < NotificationsInternal::kMinFireTime ||
        notification.fireTime > NotificationsInternal::kMaxFireTime) {
        Log::Error("notification {} not scheduled: its time {} is not from 1970 to 9999", id, notification.fireTime);
        return false;
    }
    // Keeps ids unique, which Find() relies on as it returns the first match.
    Erase(id);
    Loaded().entries.push_back({id, channelId, notification});
    Save();
    return true;
}

// Shown wins over pending: a repeating notification on the screen is Delivered, and Scheduled
// again after CancelDisplayed().
NotificationStatus Notifications::Status(int id) {
    const Entry* e = Find(id);
    if (!e) return NotificationStatus::Unknown;
    return e->shown     ? NotificationStatus::Delivered
           : e->pending ? NotificationStatus::Scheduled
                        : NotificationStatus::Unknown;
}

void Notifications::CancelScheduled(int id) {
    Entry* e = Find(id);
    if (!e) return;
    // A shown entry has to stay in the list, or CancelDisplayed() could no longer find it to close
    // it. Only its future times are dropped.
    if (e->shown) {
        e->pending = false;
        e->notification.repeatDays = 0;
    } else {
        Erase(id);
    }
    Save();
}

void Notifications::CancelDisplayed(int id) {
    Entry* e = Find(id);
    if (!e || !e->shown) return;
    NotificationDisplay::Service().Close(id);
    e->shown = false;
    // With no later time to wait for, the entry has no further use; a repeating one is kept.
    if (!e->pending) Erase(id);
    Save();
}

void Notifications::Poll(int64_t now) {
    bool changed = false;
    // Fire() changes entries in place and neither adds nor removes them, so the loop stays valid.
    // One save after it covers all that were due.
    for (Entry& e : Loaded().entries) {
        if (!e.pending || e.notification.fireTime > now) continue;
        Fire(e, now);
        changed = true;
    }
    if (changed) Save();
}

// Includes repeating notifications that are on the screen now, since they still have a next time.
std::vector<int> Notifications::ScheduledIds() {
    std::vector<int> ids;
    for (const Entry& e : Loaded().entries)
        if (e.pending) ids.push_back(e.id);
    return ids;
}

int64_t Notifications::Now() { return state.clock ? state.clock() : static_cast<int64_t>(std::time(nullptr)); }
// An empty function brings back the system clock.
void Notifications::SetClock(std::function<int64_t()> clock) { state.clock = std::move(clock); }

}  // namespace Engine
