/*
 * Checks in-app review, support mail and the settings behind them without leaving the process.
 * Recording services stand in for the platform ones and opened URLs are recorded, so a test makes
 * one call, steps a few frames where the work is asynchronous, and reads what was recorded or
 * logged. The settings' validation is a plain function of its fields and is tested without the
 * engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/services/Mail.h"
#include "engine/services/Review.h"
#include "framework/devices/DeviceServices.h"
#include "framework/devices/DeviceServicesSettings.h"
#include "framework/devices/EmailHelper.h"
#include "framework/devices/InAppReviewManager.h"
#include "game/flow/TempDataFolder.h"
#include "support/EngineFixture.h"

namespace {
using Engine::ReviewErrorCode;
using Game::Core::InAppReviewManager;

class DeviceServicesTest : public ::Test::EngineFixture {
protected:
    // The device types are registered before a test installs services that read their settings.
    // The folder member is built before SetUp runs and destroyed after TearDown, so it outlasts
    // both.
    void SetUp() override {
        EngineFixture::SetUp();
        Game::RegisterDeviceTypes();
        Engine::Application::SetRecordURLs(true);
    }
    ::Test::TempDataFolder folder;
};

// A failed request must stop the sequence, so nothing is launched. A failed launch still counts as
// one launch, because the attempt was made. Both are reported only through the log.
TEST_F(DeviceServicesTest, AReviewRequestThenLaunchEachFinishAtALaterFrameAndFailuresAreLogged) {
    struct Case {
        ReviewErrorCode request, launch;
        size_t launches;
        const char* logged;  // empty: nothing
    };
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, ""},
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, 0,
         "Failed to request In App Review, reason:ErrorRequestingFlow"},
        {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, 1,
         "Failed to launch In App Review, reason:ErrorLaunchingFlow"},
    };
    for (const Case& c : cases) {
        // A fresh service per case starts the counters at zero. The reference belongs to the
        // service just installed and is not used after the next case replaces it.
        auto& review = Engine::Review::Install(std::make_unique<Engine::RecordingReview>());
        review.requestResult = c.request;
        review.launchResult = c.launch;
        logLines.clear();
        InAppReviewManager::ShowInAppReview();
        EXPECT_EQ(review.requests, 1);
        EXPECT_TRUE(review.launches.empty()) << "the request has not finished yet";
        // Request and launch finish in separate later frames, and three frames are enough for
        // both.
        Step(0.02f, 3);
        EXPECT_EQ(review.launches.size(), c.launches);
        // An empty text asks for more than a missing message: the log must hold no line at all.
        if (*c.logged)
            EXPECT_TRUE(LogContains(c.logged)) << c.logged;
        else
            EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(DeviceServicesTest, TheDesktopReviewOpensTheStorePageOfTheSettings) {
    // With true, the desktop services are installed, whose review flow consists of opening the
    // store page.
    Game::Core::InstallDeviceServices(true);
    InAppReviewManager::ShowInAppReview();
    Step(0.02f, 3);
    EXPECT_EQ(Engine::Application::openedURLs(), std::vector<std::string>{"https://store.velmora.example/app/velmora"});
}

TEST_F(DeviceServicesTest, WithoutAStorePageTheReviewRequestFailsWithAReason) {
    // An empty page is refused at the request stage, so the flow ends before any URL is opened.
    Engine::Review::Install(Engine::MakeStorePageReview(""));
    InAppReviewManager::ShowInAppReview();
    Step(0.02f, 3);
    EXPECT_TRUE(LogContains("Failed to request In App Review, reason:InvalidRequest"));
    EXPECT_TRUE(Engine::Application::openedURLs().empty());
}

TEST_F(DeviceServicesTest, TheShortMailGoesToTheSupportAddressOfTheSettings) {
    Game::Core::InstallDeviceServices(false);
    // The recorder goes in after InstallDeviceServices, because in the other order the installed
    // services would replace it. At this level the subject is still plain text, with & and ?
    // untouched.
    auto& mail = Engine::Mail::Install(std::make_unique<Engine::RecordingMail>());
    EmailHelper::SendMailExternal("Level 4 & the door?", "It stays shut.\n#4");
    ASSERT_EQ(mail.messages.size(), 1u);
    EXPECT_EQ(mail.messages[0].address, "support@velmora.example");
    EXPECT_EQ(mail.messages[0].subject, "Level 4 & the door?");

    // The desktop mail service now takes the recorder's place, so the recorded messages are read
    // before this call. Here the text becomes part of a URL and is escaped: "Hi there" turns into
    // "Hi%20there".
    Game::Core::InstallDeviceServices(true);
    EmailHelper::SendMailExternal("Hi there", "Thanks");
    EXPECT_EQ(Engine::Application::openedURLs(),
              std::vector<std::string>{"mailto:support@velmora.example?subject=Hi%20there&body=Thanks"});
}

TEST(DeviceServicesSettingsTest, AnAddressOrPageThatWouldBreakTheLinkIsRefusedNamingTheField) {
    struct Case {
        const char* page;
        const char* email;
        const char* error;  // empty: valid
    };
    // Both fields may be blank, but a page needs its scheme and an address its @. The last address
    // is refused because its ? would begin the header part of a mailto link and add a recipient.
    const Case cases[] = {
        {"https://store.example/app", "help@velmora.example", ""},
        {"", "", ""},
        {"store.example/app", "", "StorePageUrl"},
        {"", "help.velmora.example", "SupportEmail"},
        {"", "help@velmora.example?cc=x@y", "SupportEmail"},
    };
    for (const Case& c : cases) {
        Game::Core::DeviceServicesSettings s;
        s.StorePageUrl = c.page;
        s.SupportEmail = c.email;
        const std::string error = s.Validate();
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.page << " " << c.email << ": " << error;
        else
            EXPECT_EQ(error, "") << c.page << " " << c.email;
    }
}

}  // namespace
