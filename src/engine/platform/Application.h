#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Belarusian,
    Ukrainian,
    Turkish,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Polish,
    Dutch,
    Chinese,
    Japanese,
    Korean
};
// From a POSIX locale name such as "ru_RU.UTF-8", "tr", "C".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The persistent data folder rule: $XDG_DATA_HOME/velmora when that is an absolute path,
// else $HOME/.local/share/velmora.
std::string DefaultDataFolder(const char* xdgDataHome, const char* home);

// Facts about the running app and its host.
class Application {
public:
    static const std::string& persistentDataPath();              // an absolute path; created on first use
    static void SetPersistentDataPath(const std::string& path);  // --data-dir; a relative one is resolved now
    static const char* version();                                // from the build
    static const char* productName();                            // "Velmora"
    static RuntimePlatform platform();
    static SystemLanguage systemLanguage();  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order
    // The folder of the running program, ending in a separator; empty when it cannot be told.
    static std::string executableFolder();
    // Where an installed game keeps its assets: <prefix>/share/velmora/assets beside <prefix>/bin.
    // Empty when the program does not run from such an installation.
    static std::string installedAssetsFolder();

    static bool isFocused();
    // Delivers OnApplicationFocus to every live component when the focus changes.
    static void SetFocus(bool focused);
    // Raised after the components heard of a focus change.
    static Event<bool> focusChanged;
    // Delivers a focus loss (if still focused), then asks the runtime to quit.
    static void Quit();

    // Opens a URL in the desktop's handler; while recording (tests), only remembers it.
    static bool OpenURL(const std::string& url);
    static void SetRecordURLs(bool record);
    static const std::vector<std::string>& openedURLs();
};

}  // namespace Engine
