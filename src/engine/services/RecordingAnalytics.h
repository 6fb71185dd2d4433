#pragma once
#include <vector>

#include "engine/services/Analytics.h"

namespace Engine {

// The test backend: keeps the recorded events and holds a consent request until the test answers it.
class RecordingAnalytics final : public AnalyticsService {
public:
    RecordingAnalytics() : AnalyticsService(true) {}

    std::vector<ProgressionEvent> events;
    int consentRequests = 0;

    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override {
        ++consentRequests;
        pending_ = std::move(answer);
    }
    // Answers the pending consent request; false when there is none.
    bool Answer(TrackingAuthorization outcome) {
        auto answer = std::move(pending_);
        pending_ = {};
        if (!answer) return false;
        answer(outcome);
        return true;
    }

protected:
    void Record(const ProgressionEvent& event) override { events.push_back(event); }

private:
    std::function<void(TrackingAuthorization)> pending_;
};

}  // namespace Engine
