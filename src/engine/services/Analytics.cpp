/*
 * Gates progression events before a backend gets them: Progression passes one to Record only with
 * consent on and after Initialize, and otherwise drops it rather than queueing it. Analytics keeps
 * the service in a slot.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/JsonLinesAnalytics.h"

namespace Engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

void AnalyticsService::Initialize() { initialized_ = true; }

void AnalyticsService::SetConsent(bool granted) {
    // A repeated answer does not reach the hook. consent_ is set first, so ConsentChanged already
    // sees the new value in consent().
    if (consent_ == granted) return;
    consent_ = granted;
    ConsentChanged(granted);
}

void AnalyticsService::Progression(ProgressionStatus status, std::string_view progression) {
    if (!consent_) return;
    if (!initialized_) {
        // Logged once per service; without consent the return above keeps even this quiet.
        if (!warnedEarly_) Log::Warning("analytics: events before the service is initialized are dropped");
        warnedEarly_ = true;
        return;
    }
    // The text is copied, so the caller's view need not outlive the call.
    Record({status, std::string(progression), Time::realtimeSinceStartup()});
}

AnalyticsService& Analytics::Service() { return ServiceSlot<AnalyticsService>::Get<JsonLinesAnalytics>(); }
void Analytics::Install(std::unique_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Install(std::move(service));
}

}  // namespace Engine
