/*
 * Answers questions about the host (data folder, language, platform, install location) and passes
 * focus changes, quitting and links on to the runtime and SDL. What can change at run time sits in
 * one AppState behind S(), apart from the listeners of focusChanged. The data folder is settled
 * lazily: setting a path only stores it, and the next persistentDataPath() call creates the
 * folder. Quitting goes through SetFocus, so components hear of the focus loss before the quit
 * request.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace Engine {
namespace {
struct AppState {
    std::string dataPath;
    // True once creating the folder was tried, even if that failed, so an error is logged once per
    // path set and not at each call.
    bool dataPathReady = false;
    bool focused = true;
    bool recordURLs = false;
    std::vector<std::string> openedURLs;
};
AppState& S() {
    static AppState s;
    return s;
}

// Focused, on the default data folder, recording no links: as the app starts.
const ClassState kClassState{[] { S() = AppState{}; }};

struct LanguageCode {
    const char* code;
    SystemLanguage language;
};
constexpr LanguageCode kLanguages[] = {
    {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian},  {"be", SystemLanguage::Belarusian},
    {"uk", SystemLanguage::Ukrainian},  {"tr", SystemLanguage::Turkish},  {"de", SystemLanguage::German},
    {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},  {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese}, {"pl", SystemLanguage::Polish},   {"nl", SystemLanguage::Dutch},
    {"zh", SystemLanguage::Chinese},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
};

// An empty variable counts as unset, so callers fall through to their next choice.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Resolved once against the start-up folder: paths built from it later (and joined to it again)
// must not depend on the working folder or be taken relative twice.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}
}  // namespace

Event<bool> Application::focusChanged;

// Compares only what precedes the first separator, case included: "ru_RU.UTF-8" gives "ru",
// "C.UTF-8" gives "C" and so English, and a list such as "de:fr" gives "de".
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-:"));
    if (code == "C" || code == "POSIX") return SystemLanguage::English;
    for (const auto& l : kLanguages)
        if (code == l.code) return l.language;
    return SystemLanguage::Unknown;
}

std::string DefaultDataFolder(const char* xdgDataHome, const char* home) {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (xdgDataHome && *xdgDataHome == '/') return (std::filesystem::path(xdgDataHome) / "velmora").string();
    if (home && *home) return (std::filesystem::path(home) / ".local/share/velmora").string();
    return "velmora-data";
}

// The reference is to the stored string, which a later SetPersistentDataPath changes, so copy it
// to keep the old value.
const std::string& Application::persistentDataPath() {
    auto& s = S();
    if (s.dataPath.empty()) s.dataPath = Absolute(DefaultDataFolder(Env("XDG_DATA_HOME"), Env("HOME")));
    if (!s.dataPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) Log::Error("cannot create the data folder '{}': {}", s.dataPath, ec.message());
        s.dataPathReady = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    // An empty path goes back to the default folder.
    S().dataPath = path.empty() ? path : Absolute(path);
    S().dataPathReady = false;
}

const char* Application::version() { return VELMORA_VERSION; }
const char* Application::productName() { return "Velmora"; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// The first variable that is not empty decides, even if its language is not in the table: LANGUAGE
// "sv" with LANG "de_DE" gives Unknown, not German.
SystemLanguage Application::systemLanguage() {
    // POSIX precedence; LANGUAGE may list several, the first counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = Env(name)) return SystemLanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

std::string Application::executableFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "";
    SDL_free(base);
    return folder;
}

std::string Application::installedAssetsFolder() {
    const std::string bin = executableFolder();
    if (bin.empty()) return {};
    std::error_code ec;
    // Resolves the ".." without needing the target to exist, so /opt/v/bin/ gives
    // /opt/v/share/velmora/assets; the directory test below then decides.
    const auto assets = std::filesystem::weakly_canonical(std::filesystem::path(bin) / "../share/velmora/assets", ec);
    return !ec && std::filesystem::is_directory(assets, ec) ? assets.string() : std::string{};
}

bool Application::isFocused() { return S().focused; }

void Application::SetFocus(bool focused) {
    if (S().focused == focused) return;
    // Stored before anyone is told, so handlers that ask isFocused() get the new value and a
    // repeated call from one of them returns at once.
    S().focused = focused;
    Runtime::SendApplicationFocus(focused);
    focusChanged.Invoke(focused);
}

void Application::Quit() {
    SetFocus(false);
    Runtime::RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
    auto& s = S();
    if (s.recordURLs) {
        s.openedURLs.push_back(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open '{}': {}", url, SDL_GetError());
        return false;
    }
    return true;
}

// Turning recording on or off leaves the remembered links in place.
void Application::SetRecordURLs(bool record) { S().recordURLs = record; }
const std::vector<std::string>& Application::openedURLs() { return S().openedURLs; }

}  // namespace Engine
