/*
 * Checks the analytics service by reading back the JSON lines it writes to a temporary data
 * folder. Events pass through the service to the file only after Initialize and with consent. The
 * other tests cover the append function beneath it and the way a failing file is logged. Each test
 * gets its own folder, so files and stored choices do not carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class AnalyticsFile : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "velmora-analytics-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own writable buffer.
        folder = mkdtemp(pattern.data());
        Application::SetPersistentDataPath(folder.string());
        // Comes after the path is set, so that preferences are next read from the new folder and
        // not kept from an earlier one.
        PlayerPrefs::Unload();
    }
    void TearDown() override {
        // Preferences are dropped before their folder is removed, so nothing held in memory passes
        // to the next test.
        PlayerPrefs::Unload();
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // A missing file gives no lines, the same as an empty one.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder / JsonLinesAnalytics::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

TEST_F(AnalyticsFile, EachEventIsOneWellFormedLine) {
    JsonLinesAnalytics analytics;
    analytics.Initialize();
    Step(0.02f, 17);  // a clock of 0.34 s that a float does not hold exactly
    analytics.Progression(ProgressionStatus::Start, "0");
    analytics.Progression(ProgressionStatus::Fail, "0");
    analytics.Progression(ProgressionStatus::Complete, "1");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {{"start", "0"}, {"fail", "0"}, {"complete", "1"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["event"], "progression");
        EXPECT_EQ(j["status"], expected[i].first);
        EXPECT_EQ(j["level"], expected[i].second);
        // The closing brace is part of the search: it pins the number to exactly 0.34 and would
        // not match a longer float expansion such as 0.3400000035.
        EXPECT_NE(lines[i].find(R"("realtime":0.34})"), std::string::npos) << "to the millisecond: " << lines[i];
        const std::string time = j["time"];
        // Ten characters of date, the T, eight of time, four for the point and milliseconds, and
        // the Z make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2025-05-01T12:00:00.250Z
        EXPECT_EQ(time.back(), 'Z');
    }
}

TEST_F(AnalyticsFile, NothingIsWrittenWithoutConsentOrBeforeInitialize) {
    {
        // The scope ends this service before the file is looked for, so anything written on
        // destruction would be noticed too.
        JsonLinesAnalytics analytics;
        analytics.Progression(ProgressionStatus::Start, "0");  // not initialized yet
        EXPECT_TRUE(LogContains("before the service is initialized"));
        analytics.Initialize();
        analytics.SetConsent(false);
        analytics.Progression(ProgressionStatus::Start, "0");
        TrackingAuthorization answer = TrackingAuthorization::NotDetermined;
        // The answer is checked with no frame in between, so without consent the callback has to
        // run before the call returns.
        analytics.RequestTrackingAuthorization([&](TrackingAuthorization a) { answer = a; });
        EXPECT_EQ(answer, TrackingAuthorization::Denied);
    }
    EXPECT_FALSE(fs::exists(folder / JsonLinesAnalytics::kFileName));
    JsonLinesAnalytics later;  // the choice is remembered
    EXPECT_FALSE(later.consent());
}

TEST_F(AnalyticsFile, AppendEndsAnUnfinishedLineAndRefusesLinks) {
    const fs::path file = folder / "events.jsonl";
    // The temporary stream closes at the end of the statement, so the cut line is on disk before
    // AppendLine opens the file.
    std::ofstream(file) << "{\"cut\":";
    std::string error;
    ASSERT_TRUE(AppendLine(file.string(), "{\"a\":1}", error)) << error;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // The broken record keeps its bytes and gets a line end, so only that line is lost to a reader
    // and the new record parses.
    EXPECT_EQ(text.str(), "{\"cut\":\n{\"a\":1}\n");

    // The link leads to a file that just accepted a line, so the refusal is due to the link
    // itself.
    fs::create_symlink(file, folder / "link.jsonl");
    EXPECT_FALSE(AppendLine((folder / "link.jsonl").string(), "{}", error));
    EXPECT_NE(error.find("link.jsonl"), std::string::npos) << error;
    EXPECT_FALSE(AppendLine(folder.string(), "{}", error));
}

TEST_F(AnalyticsFile, AFailingFileIsReportedOnceUntilItWorksAgain) {
    JsonLinesAnalytics analytics;
    analytics.Initialize();
    // A folder of the same name makes opening the file fail until it is removed.
    fs::create_directory(folder / JsonLinesAnalytics::kFileName);  // in the file's way
    analytics.Progression(ProgressionStatus::Start, "0");
    analytics.Progression(ProgressionStatus::Start, "0");
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(), [](auto& l) { return l.first == LogLevel::Error; }), 1);
    fs::remove(folder / JsonLinesAnalytics::kFileName);
    analytics.Progression(ProgressionStatus::Complete, "0");
    // Only the event sent after the recovery is in the file; the two that failed are not written
    // later.
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
