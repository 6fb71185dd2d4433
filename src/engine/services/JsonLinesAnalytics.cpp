/*
 * Turns each recorded progression event into one JSON line at the end of a file, and keeps the
 * player's consent in the preferences. Record() builds the line and passes it to AppendLine(),
 * which opens, checks, writes and closes the file on every call, so no descriptor stays open
 * between events. The constructor reads the stored consent and ConsentChanged() writes it back
 * under the same key.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace Engine {

namespace {

// Both parts come from one clock reading, so the milliseconds belong to the second printed.
// strftime has no fraction, hence the separate field padded to three digits: 7 ms gives ".007Z".
std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

// The clock is a float: widened as it is, 18.34 would be written as 18.34000015258789.
double Milliseconds(float seconds) { return std::round(static_cast<double>(seconds) * 1000) / 1000; }

// Closes the file on every return path of AppendLine(); -1 means there is nothing to close.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool AppendLine(const std::string& path, std::string_view line, std::string& error) {
    Descriptor file;
    // Reading is needed for the look at the last byte, writing for the append and the truncation.
    file.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        error = fmt::format("{}: cannot open for appending: {}", path, std::strerror(errno));
        return false;
    }
    // A device or pipe can be opened too, but the size and truncation used below only make sense
    // for a regular file.
    if (!S_ISREG(st.st_mode)) {
        error = fmt::format("{}: not a regular file", path);
        return false;
    }
    std::string out;
    out.reserve(line.size() + 2);
    // Starts as a newline so that an empty file, or a failed read, adds no extra line break.
    char last = '\n';
    if (st.st_size > 0 && ::pread(file.fd, &last, 1, st.st_size - 1) == 1 && last != '\n') out.push_back('\n');
    out.append(line);
    out.push_back('\n');
    ssize_t written;
    // EINTR means that nothing was written, so trying again cannot double the line.
    do {
        written = ::write(file.fd, out.data(), out.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(out.size())) return true;
    // Saved before ftruncate can change errno. A short write sets no errno, so it is reported as a
    // full disk.
    const int reason = written < 0 ? errno : ENOSPC;
    // Half a line would glue itself to the next one: take it back.
    if (written > 0 && ::ftruncate(file.fd, st.st_size) != 0)
        error = fmt::format("{}: a short write could not be undone", path);
    else
        error = fmt::format("{}: cannot append: {}", path, std::strerror(reason));
    return false;
}

// A missing preference counts as consent given.
JsonLinesAnalytics::JsonLinesAnalytics() : AnalyticsService(PlayerPrefs::GetInt(kConsentKey, 1) != 0) {}

std::string JsonLinesAnalytics::FilePath() { return Application::persistentDataPath() + "/" + kFileName; }

void JsonLinesAnalytics::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) {
    if (answer) answer(consent() ? TrackingAuthorization::Authorized : TrackingAuthorization::Denied);
}

void JsonLinesAnalytics::Record(const ProgressionEvent& event) {
    // The ordered type writes the keys in the order listed here; plain nlohmann::json would sort
    // them by name.
    const nlohmann::ordered_json line = {{"event", "progression"},
                                         {"status", ProgressionStatusName(event.status)},
                                         {"level", event.progression},
                                         {"time", UtcTimestamp()},
                                         {"realtime", Milliseconds(event.realtime)}};
    std::string error;
    const bool ok = AppendLine(FilePath(), line.dump(), error);
    if (!ok && !failing_) Log::Error("analytics: {}", error);
    failing_ = !ok;
}

void JsonLinesAnalytics::ConsentChanged(bool granted) { PlayerPrefs::SetInt(kConsentKey, granted ? 1 : 0); }

}  // namespace Engine
