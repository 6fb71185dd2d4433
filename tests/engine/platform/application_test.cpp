/*
 * Checks how the application finds its data folder and language, records URLs and turns signals
 * into a quit. Several of these tests change state of the whole process, such as environment
 * variables, the current folder and Application's own settings, so the order of steps inside them
 * matters. The signal test alone starts the platform, through PlatformFixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "PlatformFixture.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {
TEST(ApplicationTest, DataFolderFollowsTheXdgRule) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative first value counts as unset, so the last three cases all fall back to
    // .local/share under home.
    const Case cases[] = {
        {"/data", "/home/p", "/data/velmora"},
        {nullptr, "/home/p", "/home/p/.local/share/velmora"},
        {"", "/home/p", "/home/p/.local/share/velmora"},
        {"relative/dir", "/home/p", "/home/p/.local/share/velmora"},  // relative XDG paths are invalid
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultDataFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "null");
}

TEST(ApplicationTest, OverriddenDataFolderIsCreatedOnFirstUse) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("velmora-app-test-" + std::to_string(::getpid())) / "nested";
    std::filesystem::remove_all(dir.parent_path());
    Application::SetPersistentDataPath(dir.string());
    // The folder is looked for only after this call, since reading the path is what has to create
    // it.
    EXPECT_EQ(Application::persistentDataPath(), dir.string());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir.parent_path());
}

TEST(ApplicationTest, ARelativeDataFolderIsResolvedOnceAgainstTheStartFolder) {
    namespace fs = std::filesystem;
    const fs::path start = fs::current_path();
    const fs::path base = fs::temp_directory_path() / ("velmora-app-relative-" + std::to_string(::getpid()));
    fs::create_directories(base / "elsewhere");
    fs::current_path(base);
    Application::SetPersistentDataPath("data");
    fs::current_path(base / "elsewhere");
    EXPECT_EQ(Application::persistentDataPath(), (base / "data").string());
    EXPECT_TRUE(fs::is_directory(base / "data"));
    // The current folder belongs to the process, so it is put back before the folder it points
    // into is deleted.
    fs::current_path(start);
    fs::remove_all(base);
}

TEST(ApplicationTest, SystemLanguageComesFromTheLocaleName) {
    // In a list such as de:en the first entry decides, and C counts as English.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian}, {"be_BY", SystemLanguage::Belarusian},
        {"tr", SystemLanguage::Turkish},          {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},           {"de:en", SystemLanguage::German},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
}

TEST(ApplicationTest, LanguageVariablePrecedesLcAllAndLang) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    setenv("LANGUAGE", "ru:en", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    unsetenv("LANGUAGE");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Turkish);
    unsetenv("LC_ALL");
    // POSIX ranks LC_MESSAGES between LC_ALL and LANG, so a value inherited from the shell could
    // otherwise answer instead of LANG.
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
}

TEST(ApplicationTest, RecordedUrlsAreNotOpened) {
    Application::SetRecordURLs(true);
    EXPECT_TRUE(Application::OpenURL("mailto:help@example.com?subject=Hi%20there"));
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_EQ(Application::openedURLs()[0], "mailto:help@example.com?subject=Hi%20there");
}

// A headless run has no window to close: SIGTERM and SIGINT are its quit, so the run ends through
// the normal shutdown (and its save) instead of dying mid-frame.
using ApplicationSignalTest = Test::PlatformFixture;
TEST_F(ApplicationSignalTest, TermAndIntEndAHeadlessRunAsAQuit) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        StartPlatform();
        Step(0.02f);
        ASSERT_FALSE(Runtime::QuitRequested());
        std::raise(signal);
        Step(0.02f);
        EXPECT_TRUE(Runtime::QuitRequested());
        // TearDown and SetUp are called by hand here, so after the last signal the framework's own
        // TearDown meets a platform that was not started again, and Shutdown has to bear that.
        TearDown();  // a fresh run for the next signal
        SetUp();
    }
}

}  // namespace
