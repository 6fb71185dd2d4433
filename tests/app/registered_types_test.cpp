/*
 * Keeps the registered component types in step with their uses by scanning the source tree as
 * text. Names placed in JSON assets, in the tests' JSON or in test code count as used, and so do
 * whole-word mentions in test code. A registered component must be used or stand in the
 * allow-list, and an allow-list entry must be registered, unused and given a reason.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every text under a folder whose name ends in one of the extensions.
std::string TextUnder(const fs::path& root, const std::set<std::string>& extensions) {
    std::string all;
    // The newline added after each file keeps its last word from joining the first word of the
    // next one, which would hide both from the word search.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && extensions.contains(entry.path().extension().string()))
            all += ReadAll(entry.path()) + '\n';
    return all;
}

// The component types a scene file places ("type": "Name", also as an escaped string in test code).
std::set<std::string> PlacedTypes(const std::string& text) {
    // The optional backslashes let one pattern match both "type": "Foo" and \"type\": \"Foo\"; the
    // group captures the bare name, dots included.
    static const std::regex placed(R"re(\\?"type\\?"\s*:\s*\\?"([\w.]+)\\?")re");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), placed), end; it != end; ++it) names.insert((*it)[1].str());
    return names;
}

// Whether test code names the type as a word (a fixture adding it, a template argument).
bool NamedIn(const std::string& code, const std::string& name) {
    // A hit inside a longer word does not end the search: for "Foo" in "FooBar Foo" the first hit
    // is rejected and the second accepted.
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        const bool startsWord = at == 0 || !word(code[at - 1]);
        const bool endsWord = at + name.size() == code.size() || !word(code[at + name.size()]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Each entry is a line with the type name, white space, then the reason. Blank lines and lines
// starting with # are skipped; a name alone gets an empty reason, which the test rejects.
std::map<std::string, std::string> AllowList(const fs::path& file) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(ReadAll(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, why;
        fields >> name;
        std::getline(fields >> std::ws, why);
        entries[name] = why;
    }
    return entries;
}

class RegisteredTypesTest : public Test::EngineFixture {};

TEST_F(RegisteredTypesTest, EveryRegisteredComponentIsPlacedTestedOrListedAsLibraryOnly) {
    App::RegisterAllTypes();
    const fs::path top = fs::path(__FILE__).parent_path().parent_path().parent_path();
    const std::string testCode = TextUnder(top / "tests", {".cpp", ".h"});
    std::set<std::string> placed = PlacedTypes(TextUnder(top / "assets", {".json"}));
    placed.merge(PlacedTypes(TextUnder(top / "tests", {".json"})));
    placed.merge(PlacedTypes(testCode));
    // The word search reads comments and strings too, so merely writing a component's name in a
    // test source marks it as used.
    auto used = [&](const std::string& name) { return placed.contains(name) || NamedIn(testCode, name); };
    const std::map<std::string, std::string> allowed = AllowList(top / "tests/app/library_only_components.txt");
    ASSERT_FALSE(allowed.empty()) << "the allow-list was not found";

    std::set<std::string> registered;
    for (const std::string& name : Engine::TypeRegistry::ComponentTypeNames()) {
        registered.insert(name);
        EXPECT_TRUE(used(name) || allowed.contains(name))
            << name << " is registered, but no asset places it, no test uses it and "
            << "tests/app/library_only_components.txt does not list it: remove it, use it, or list it with why";
    }
    for (const auto& [name, why] : allowed) {
        EXPECT_TRUE(registered.contains(name)) << name << " is listed but no longer registered";
        EXPECT_FALSE(used(name)) << name << " is listed but is used after all: drop its line";
        EXPECT_FALSE(why.empty()) << name << " is listed without a reason";
    }
}

}  // namespace
