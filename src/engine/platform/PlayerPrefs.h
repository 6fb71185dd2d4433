#pragma once
#include <string>

namespace Engine {

// A small persistent store of integers by key: a JSON file in the data folder, loaded on first use
// and written atomically by Save (also at focus loss and shutdown when changed).
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static bool Save();  // false (and an error logged) when the file cannot be written

    static std::string FilePath();  // <data folder>/prefs.json
    // Forgets the values in memory; the next access reads the file again (tests, a data-folder change).
    static void Unload();
};

}  // namespace Engine
