/*
 * Checks how the game's flow events turn into progression events at the analytics service. A
 * recording service is installed before a manager is created on a game object; the tests then
 * raise GameManager's static events and read back what the service recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/RecordingAnalytics.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/flow/GameManager.h"
#include "support/EngineFixture.h"

using Engine::ProgressionStatus;

namespace {

class AnalyticsManagerTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<Engine::RecordingAnalytics>();
        // Install takes ownership, so this plain pointer is good until TearDown installs null.
        analytics = owned.get();
        Engine::Analytics::Install(std::move(owned));
    }
    void TearDown() override {
        // The engine goes down while the service is still installed, so a manager being destroyed
        // can still reach it.
        EngineFixture::TearDown();
        Engine::Analytics::Install(nullptr);
    }
    AnalyticsManager* Make() {
        auto* m = Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        Step(0.02f);
        return m;
    }
    std::vector<std::pair<ProgressionStatus, std::string>> Sent() const {
        std::vector<std::pair<ProgressionStatus, std::string>> out;
        for (auto& e : analytics->events) out.emplace_back(e.status, e.progression);
        return out;
    }
    Engine::RecordingAnalytics* analytics = nullptr;
};

TEST_F(AnalyticsManagerTest, ALevelLostRevivedAndWonReportsEachStep) {
    Make();
    EXPECT_TRUE(analytics->initialized());  // not iOS: no consent request first
    EXPECT_EQ(analytics->consentRequests, 0);
    GameManager::OnGamePlayStarted.Invoke();
    GameManager::OnGameOver.Invoke(false);
    GameManager::OnRevive.Invoke();
    GameManager::OnGameOver.Invoke(true);
    using S = ProgressionStatus;
    // A revive counts as a new attempt at the same level, so a second Start follows the Fail.
    EXPECT_EQ(Sent(), (std::vector<std::pair<S, std::string>>{
                          {S::Start, "0"}, {S::Fail, "0"}, {S::Start, "0"}, {S::Complete, "0"}}));
}

TEST_F(AnalyticsManagerTest, EveryConsentOutcomeStartsTheService) {
    using T = Engine::TrackingAuthorization;
    for (T outcome : {T::NotDetermined, T::Restricted, T::Denied, T::Authorized}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // Gives every outcome a fresh engine and service. The calls stay paired, since the test
        // framework ran the first SetUp and will run the last TearDown.
        TearDown();
        SetUp();
        AnalyticsManager* m = Make();
        analytics->Answer(outcome);  // nothing pending on this platform: the manager is the listener
        m->OnTrackingAuthorization(outcome);
        EXPECT_TRUE(analytics->initialized());
    }
}

TEST_F(AnalyticsManagerTest, ASecondManagerDoesNotReportTwice) {
    Make();
    Make();
    GameManager::OnGamePlayStarted.Invoke();
    // Two reporting managers would leave two events here.
    EXPECT_EQ(analytics->events.size(), 1u);
}

}  // namespace
