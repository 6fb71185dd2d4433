/*
 * Covers the JSON form of a save: its exact text, its round trips, what it tolerates and what it
 * refuses. Text and Parse turn a record into a string and back, with "backup.json" as the name
 * that messages give. The fixture sorts log lines into exceptions, which go with an empty result,
 * and warnings, which go with a value replaced while the rest of the record is still read. Some
 * tests pass records through the binary serializer too, because both forms must settle on the same
 * values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveJSONSerializer.h"

namespace {

using Game::SaveData;
using Game::Core::SaveJSONSerializer;

class SaveJSONSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Exception) exceptions.emplace_back(message);
            if (level == Engine::LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    void TearDown() override { Engine::Log::SetSink({}); }

    std::string Text(const SaveData& data) const {
        auto bytes = serializer.Serialize(data);
        return {bytes.begin(), bytes.end()};
    }
    std::optional<SaveData> Parse(std::string_view text) const {
        // Views the characters as bytes without copying them, so the text has to outlive the call.
        return serializer.Deserialize({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "backup.json");
    }

    SaveJSONSerializer serializer;
    std::vector<std::string> exceptions, warnings;
};

TEST_F(SaveJSONSerializerTest, WritesFieldsInDeclarationOrderIndentedByTwo) {
    SaveData data;
    data.Currencies = {{Game::Core::Currencies::Cash, 0.1f}, {Game::Core::Currencies::Hard, 3}};
    // A key without a name is written as its number, here "7".
    data.UpgradeLevels[static_cast<Game::MirkUpgradeTypes>(7)] = 2;
    // The upgrades appear in the record's own order, not by value (Armor is 1, Speed 0). Floats
    // take the shortest decimal that reads back the same, and whole ones keep a ".0", so 3 becomes
    // 3.0.
    EXPECT_EQ(Text(data),
              "{\n"
              "  \"LevelNumber\": 0,\n"
              "  \"Cash\": 0,\n"
              "  \"UpgradeLevels\": {\n"
              "    \"Armor\": 0,\n"
              "    \"Speed\": 0,\n"
              "    \"Intimidation\": 0,\n"
              "    \"7\": 2\n"
              "  },\n"
              "  \"GameVersion\": \"\",\n"
              "  \"Currencies\": {\n"
              "    \"Cash\": 0.1,\n"
              "    \"Hard\": 3.0\n"
              "  },\n"
              "  \"HapticEnabled\": false,\n"
              "  \"SoundsEnabled\": true,\n"
              "  \"SoundLevelNormalized\": 1.0,\n"
              "  \"MusicLevelNormalized\": 1.0,\n"
              "  \"JoystickBehaviour\": 99\n"
              "}");
    EXPECT_NE(Text(SaveData{}).find("\"Currencies\": null,"), std::string::npos);
}

TEST_F(SaveJSONSerializerTest, RoundTripsRecords) {
    SaveData changed;
    changed.LevelNumber = 12;
    changed.Cash = 99999;
    changed.UpgradeLevels[Game::MirkUpgradeTypes::Intimidation] = 4;
    changed.GameVersion = "1.5 \xe2\x80\x94 beta";
    changed.Currencies = {{Game::Core::Currencies::Hard, 0.3f}};
    changed.HapticEnabled = true;
    changed.SoundLevelNormalized = 0.7f;
    changed.JoystickBehaviour = Game::JoystickUI::JoystickBehaviours::Fixed;
    for (const SaveData& data : {SaveData{}, changed}) {
        auto read = serializer.Deserialize(serializer.Serialize(data), "memory");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, data);
    }
}

// Every finite float comes back bit for bit, the largest too: its shortest decimal, 3.4028235e+38,
// lies just above it and must not read as out of range.
TEST_F(SaveJSONSerializerTest, EveryFiniteFloatRoundTripsExactly) {
    using Limits = std::numeric_limits<float>;
    // Covers both ends of the range, subnormals and negative zero. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the literal is already 16777216 here.
    for (const float value : {Limits::max(), -Limits::max(), std::nextafter(Limits::max(), 0.0f), Limits::min(),
                              Limits::denorm_min(), -Limits::denorm_min(), 0.1f, -0.0f, 16777217.0f, 3.4028235e38f}) {
        SaveData data;
        data.SoundLevelNormalized = value;
        // The value also goes through a dictionary entry, so members and entries are both checked.
        data.Currencies = {{Game::Core::Currencies::Hard, value}};
        const std::optional<SaveData> read = Parse(Text(data));
        ASSERT_TRUE(read) << value;
        // Compared as bits because == would take -0.0 for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->SoundLevelNormalized), std::bit_cast<std::uint32_t>(value))
            << Text(data);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->Currencies->begin()->second), std::bit_cast<std::uint32_t>(value));
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The midpoint between the largest float and the next step is about 3.40282357e38.
    // 3.4028235e38 lies below it and rounds down to the largest float; 3.4028236e38 lies above it.
    // The parse still succeeds and the member keeps its default.
    EXPECT_EQ(Parse("{\"SoundLevelNormalized\": 3.4028236e38}"), SaveData{})
        << "rounds to infinity as a float: refused";
}

TEST_F(SaveJSONSerializerTest, MissingMembersKeepDefaultsAndUpgradeEntriesUpdateThem) {
    // The text opens with a UTF-8 byte order mark, which the reader has to skip. Only Speed is
    // given, so Armor and Intimidation must stay in the dictionary with their zeros.
    auto read = Parse(
        "\xef\xbb\xbf{\"Cash\": 5, \"UpgradeLevels\": {\"Speed\": 2}, \"JoystickBehaviour\": \"Dynamic\", \"Unknown\": "
        "[1]}");
    ASSERT_TRUE(read.has_value());
    SaveData expected;
    expected.Cash = 5;
    expected.UpgradeLevels[Game::MirkUpgradeTypes::Speed] = 2;
    expected.JoystickBehaviour = Game::JoystickUI::JoystickBehaviours::Dynamic;
    EXPECT_EQ(*read, expected);
}

TEST_F(SaveJSONSerializerTest, BadInputIsALoggedFailureNamingTheField) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Quoting a value this deep in the message once overflowed the stack; deeper than any asset, it is
    // refused before anything is built.
    auto nested = [](int depth) {
        return "{\"LevelNumber\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The first column follows from the text: the prefix before the brackets is 16 characters and
    // the outer object is level 1, so bracket 256 opens level 257 at column 16 + 256 = 272. With
    // 200 brackets the depth is allowed, and the type check refuses the value instead.
    for (const Case& c : {Case{nested(100000), "line 1, column 272: nested deeper than 256 levels"},
                          Case{nested(200), "LevelNumber: expected an integer, found [[["},
                          Case{"", "invalid JSON at line 1, column 1"}, Case{"[1, 2]", "expected a JSON object"},
                          Case{"{\"LevelNumber\": \"3\"}", "LevelNumber: expected an integer"},
                          Case{"{\"Cash\": 3000000000}", "Cash: 3000000000 is out of range"},
                          Case{"{\"UpgradeLevels\": {\"Jump\": 1}}", "UpgradeLevels: unknown key \"Jump\""},
                          Case{"{\"Currencies\": {\"Cash\": true}}", "Currencies: expected a number"},
                          Case{"{\"SoundsEnabled\": 1}", "SoundsEnabled: expected true or false"},
                          Case{"{\"JoystickBehaviour\": \"Sideways\"}", "JoystickBehaviour: unknown value"}}) {
        exceptions.clear();
        EXPECT_FALSE(Parse(c.json).has_value()) << c.json;
        // One bad input gives exactly one exception, and the clear above keeps the cases apart.
        ASSERT_EQ(exceptions.size(), 1u) << c.json;
        EXPECT_NE(exceptions[0].find("cannot read backup.json"), std::string::npos) << exceptions[0];
        EXPECT_NE(exceptions[0].find(c.message), std::string::npos) << exceptions[0];
    }
}

// JSON has no NaN or infinity; both forms read such a number as the field's default, so a damaged
// save converts to JSON and back exactly.
TEST_F(SaveJSONSerializerTest, NonFiniteNumbersReadAsTheFieldsDefaultInBothForms) {
    const Game::Core::SaveBinarySerializer binary;
    SaveData damaged;
    damaged.SoundLevelNormalized = std::numeric_limits<float>::quiet_NaN();
    damaged.MusicLevelNormalized = -std::numeric_limits<float>::infinity();
    // Currencies is null in a new record, so emplace() has to create the dictionary before an
    // entry can be set.
    damaged.Currencies.emplace()[Game::Core::Currencies::Hard] = std::numeric_limits<float>::infinity();
    // The two volumes fall back to their default of 1; a currency entry has no default of its own
    // and becomes 0.
    SaveData settled;
    settled.Currencies.emplace()[Game::Core::Currencies::Hard] = 0.0f;

    const std::optional<SaveData> read = binary.Deserialize(binary.Serialize(damaged), "gameData.tbx");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, settled);
    // One warning per replaced value, in member order, so Currencies comes before the volumes.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "SaveData.Currencies: inf is not a finite number; it reads as 0");
    EXPECT_EQ(warnings[1], "SaveData.SoundLevelNormalized: nan is not a finite number; it reads as 1");

    EXPECT_EQ(Text(damaged), Text(settled)) << "written as it reads, never as null";
    EXPECT_EQ(Parse(Text(*read)), settled);
    // Goes on from JSON to binary and back to JSON; the text must not change on the way.
    const std::vector<std::uint8_t> again = binary.Serialize(*Parse(Text(*read)));
    EXPECT_EQ(Text(*binary.Deserialize(again, "again.tbx")), Text(*read));

    // Both numbers fit a double but not a float, whose largest value is about 3.4e38.
    EXPECT_EQ(Parse("{\"SoundLevelNormalized\": 1e39, \"MusicLevelNormalized\": -1e300}"), SaveData{})
        << "beyond a float's range";
    EXPECT_TRUE(exceptions.empty());
}

TEST_F(SaveJSONSerializerTest, InvalidUtf8InAStringIsReplacedNotFatal) {
    SaveData data;
    data.GameVersion = "1.\xff";
    // The byte 0xFF cannot occur in UTF-8, so it is written as the replacement character U+FFFD,
    // the bytes EF BF BD.
    EXPECT_NE(Text(data).find("\"GameVersion\": \"1.\xef\xbf\xbd\""), std::string::npos);
    EXPECT_TRUE(exceptions.empty());
}

}  // namespace
