#pragma once
#include <string>

#include "engine/services/Analytics.h"

namespace Engine {

// The desktop backend: each event is one JSON line appended to analytics.jsonl in the data folder,
//   {"event":"progression","status":"start","level":"0","time":"2025-05-01T12:00:00.250Z","realtime":1.5}
// written with one append, so a kill never leaves half a line. The consent is the preference
// "analyticsConsent" (on unless set to 0). There is no tracking here: a consent request is answered
// at once, Authorized while the consent is on, else Denied.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kConsentKey = "analyticsConsent";

    JsonLinesAnalytics();
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;
    static std::string FilePath();

protected:
    void Record(const ProgressionEvent& event) override;
    void ConsentChanged(bool granted) override;

private:
    bool failing_ = false;  // a failure is said once until a write succeeds again
};

// Appends `line` and a newline to the file in one write(2) on a descriptor opened with O_APPEND,
// never through a symbolic link; a line left unfinished by an earlier crash is ended first. A short
// write is cut back off. False with a message naming the file and the reason.
bool AppendLine(const std::string& path, std::string_view line, std::string& error);

}  // namespace Engine
