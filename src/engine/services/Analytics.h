#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class ProgressionStatus : uint8_t { Start, Complete, Fail };
// "start", "complete", "fail".
const char* ProgressionStatusName(ProgressionStatus status);

// The four answers to a tracking-consent request.
enum class TrackingAuthorization : uint8_t { NotDetermined, Restricted, Denied, Authorized };

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression;  // the level, as the game names it
    float realtime = 0;       // real seconds since start
};

// The analytics service. Events are recorded only once it is initialized and while the player's
// consent is on; others are dropped.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    void Initialize();
    bool initialized() const { return initialized_; }
    void SetConsent(bool granted);
    bool consent() const { return consent_; }
    // Asks whether the app may track the player (iOS); the answer comes to `answer`.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;
    void Progression(ProgressionStatus status, std::string_view progression);

protected:
    explicit AnalyticsService(bool consent) : consent_(consent) {}
    virtual void Record(const ProgressionEvent& event) = 0;
    virtual void ConsentChanged(bool) {}

private:
    bool initialized_ = false;
    bool consent_ = true;
    bool warnedEarly_ = false;
};

// The service the game talks to. Until one is installed, the JSON-lines file in the data folder.
class Analytics {
public:
    static AnalyticsService& Service();
    static void Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace Engine
