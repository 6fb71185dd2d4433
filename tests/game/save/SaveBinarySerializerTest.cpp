/*
 * Pins the binary save form down to the byte and checks how its reader treats streams from
 * elsewhere. One test spells out the full stream of a default record; the others round-trip
 * records, build foreign streams with Engine::Nrbf::Writer, or cut and scramble valid bytes. The
 * fixture collects the engine log in a vector while a test runs, so a refused stream shows twice:
 * as an empty optional and as an exception line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/nrbf/StreamBytes.h"
#include "engine/data/nrbf/Writer.h"
#include "game/save/SaveBinarySerializer.h"

namespace {

using Game::SaveData;
using Game::Core::SaveBinarySerializer;

const std::string Velmora = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string Mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Needs the two strings above, and globals of one file are initialized in order of definition, so
// it has to stay below them.
const std::string UpgradeArgs = "[[MirkUpgradeTypes, " + Velmora + "],[System.Int32, " + Mscorlib + "]]";

class SaveBinarySerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to take it out before the fixture is destroyed.
        // The message arrives as a view and is copied into a string of its own.
        Engine::Log::SetSink(
            [this](Engine::LogLevel level, std::string_view message) { logged.emplace_back(level, message); });
    }
    void TearDown() override { Engine::Log::SetSink({}); }

    bool LoggedException(std::string_view text) const {
        for (const auto& [level, message] : logged)
            if (level == Engine::LogLevel::Exception && message.find(text) != std::string::npos) return true;
        return false;
    }

    SaveBinarySerializer serializer;
    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
};

// The default record, record by record as the platform's serializer writes it.
TEST_F(SaveBinarySerializerTest, DefaultRecordMatchesThePlatformStream) {
    ::Test::StreamBytes s;
    // SerializedStreamHeader: root id 1, header id -1, version 1.0
    s.U8(0).I32(1).I32(-1).I32(1).I32(0);
    // BinaryLibrary id 2
    s.U8(12).I32(2).Str(Velmora);
    // ClassWithMembersAndTypes id 1 "SaveData", 10 members
    s.U8(5).I32(1).Str("SaveData").I32(10);
    for (const char* name : {"LevelNumber", "Cash", "UpgradeLevels", "GameVersion", "Currencies", "HapticEnabled",
                             "SoundsEnabled", "SoundLevelNormalized", "MusicLevelNormalized", "JoystickBehaviour"})
        s.Str(name);
    // binary types: Primitive, Primitive, SystemClass, String, SystemClass, Primitive x4, Class
    for (std::uint8_t type : {0, 0, 3, 1, 3, 0, 0, 0, 0, 4}) s.U8(type);
    // Extra type information follows in member order: a primitive gives its type code, a system
    // class its name, a class its name and library. A string has none, so nothing stands for
    // GameVersion between the two dictionary names.
    s.U8(8).U8(8);  // Int32, Int32
    s.Str("System.Collections.Generic.Dictionary`2" + UpgradeArgs);
    s.Str("System.Collections.Generic.Dictionary`2[[Game.Core.Currencies, " + Velmora + "],[System.Single, " +
          Mscorlib + "]]");
    s.U8(1).U8(1).U8(11).U8(11);                         // Boolean, Boolean, Single, Single
    s.Str("Game.JoystickUI.JoystickBehaviours").I32(2);  // ClassTypeInfo in library 2
    s.I32(2);                                            // library id of SaveData
    // member values
    s.I32(0).I32(0);              // LevelNumber, Cash
    // One counter numbers the objects and the library: 1 root, 2 library, 3 dictionary, 4 string,
    // -5 enumeration, 6 comparer, 7 array, -8 to -13 the pairs and their keys. Value types carry
    // the number negated and stand inline; the dictionary is only referred to here and follows
    // once the root record is complete.
    s.U8(9).I32(3);               // UpgradeLevels: MemberReference 3
    s.U8(6).I32(4).Str("");       // GameVersion: BinaryObjectString id 4
    s.U8(10);                     // Currencies: ObjectNull
    s.U8(0).U8(1).F32(1).F32(1);  // HapticEnabled, SoundsEnabled, the two volumes
    // JoystickBehaviour: the enumeration inline, value-type id -5
    s.U8(5).I32(-5).Str("Game.JoystickUI.JoystickBehaviours").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(99);
    // Dictionary id 3: SystemClassWithMembersAndTypes, 4 members
    const std::string comparer =
        "System.Collections.Generic.EnumEqualityComparer`1[[MirkUpgradeTypes, " + Velmora + "]]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2" + UpgradeArgs;
    // Record type 4 is for classes of the system library, so unlike SaveData above no library id
    // follows the member types.
    s.U8(4).I32(3).Str("System.Collections.Generic.Dictionary`2" + UpgradeArgs).I32(4);
    s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    s.U8(0).U8(3).U8(0).U8(3).U8(8).Str(comparer).U8(8).Str(pair + "[]");
    s.I32(3).U8(9).I32(6).I32(3).U8(9).I32(7);  // Version 3, Comparer -> 6, HashSize 3, KeyValuePairs -> 7
    // Comparer id 6: a system class without members
    s.U8(4).I32(6).Str(comparer).I32(0);
    // BinaryArray id 7: single, rank 1, length 3, of SystemClass pairs
    s.U8(7).I32(7).U8(0).I32(1).I32(3).U8(3).Str(pair);
    // pair -8 in full: key of class MirkUpgradeTypes (library 2), value Int32; key enum -9 = Armor (1)
    s.U8(4).I32(-8).Str(pair).I32(2).Str("key").Str("value").U8(4).U8(0).Str("MirkUpgradeTypes").I32(2).U8(8);
    s.U8(5).I32(-9).Str("MirkUpgradeTypes").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(1);
    s.I32(0);
    // pairs -10 and -12 reuse metadata -8, their keys (Speed 0, Intimidation 2) metadata -9
    s.U8(1).I32(-10).I32(-8).U8(1).I32(-11).I32(-9).I32(0).I32(0);
    // Read as: pair -12 shaped like -8, then its key -13 shaped like -9 with value 2, then the
    // level 0.
    s.U8(1).I32(-12).I32(-8).U8(1).I32(-13).I32(-9).I32(2).I32(0);
    s.U8(11);  // MessageEnd

    EXPECT_EQ(serializer.Serialize(SaveData{}), s.bytes);
}

TEST_F(SaveBinarySerializerTest, RoundTripsRecords) {
    SaveData changed;
    changed.LevelNumber = 41;
    changed.Cash = -7;
    changed.UpgradeLevels[Game::MirkUpgradeTypes::Speed] = 3;
    changed.UpgradeLevels[static_cast<Game::MirkUpgradeTypes>(12)] = 1;
    // 203 bytes in UTF-8, past the 127 that fit a one-byte length prefix: 203 = 75 + 1 * 128 is
    // written as 0xCB 0x01.
    changed.GameVersion = std::string(200, 'v') + " \xc3\xa9";
    changed.Currencies = {{Game::Core::Currencies::Hard, 2.5f}, {Game::Core::Currencies::Cash, 0.1f}};
    changed.HapticEnabled = true;
    changed.SoundsEnabled = false;
    changed.SoundLevelNormalized = 0.25f;
    changed.MusicLevelNormalized = 0;
    changed.JoystickBehaviour = Game::JoystickUI::JoystickBehaviours::Dynamic;
    SaveData emptyDictionaries;
    emptyDictionaries.UpgradeLevels = {};
    // An empty dictionary, which must not come back as the null of the default record.
    emptyDictionaries.Currencies.emplace();
    SaveData manyUpgrades;
    // Keys 0 to 2 overwrite the default entries, the other 37 are added.
    for (int i = 0; i < 40; ++i) manyUpgrades.UpgradeLevels[static_cast<Game::MirkUpgradeTypes>(i)] = i;

    for (const SaveData& data : {SaveData{}, changed, emptyDictionaries, manyUpgrades}) {
        auto read = serializer.Deserialize(serializer.Serialize(data), "memory");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, data);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(SaveBinarySerializerTest, ReadsByNamesWhateverTheLibraryOrderOrMissingMembers) {
    using namespace Engine::Nrbf;
    Writer w;
    w.Header(1);
    w.Library(5, "SomeOtherBuild, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    w.Class(1, {"SaveData",
                5,
                {"Cash", "Extra", "LevelNumber", "JoystickBehaviour"},
                {MemberType::OfPrimitive(PrimitiveType::Int32), MemberType::OfString(),
                 MemberType::OfPrimitive(PrimitiveType::Int32),
                 MemberType::OfClass("Game.JoystickUI.JoystickBehaviours", 5)}});
    w.Int32(250);
    // The record has no member for this value, yet the reader must consume it, or LevelNumber
    // would be read from the wrong place.
    w.String(2, "ignored");
    w.Int32(4);
    w.Class(-3,
            {"Game.JoystickUI.JoystickBehaviours", 5, {"value__"}, {MemberType::OfPrimitive(PrimitiveType::Int32)}});
    w.Int32(0);
    w.MessageEnd();

    // Members that the stream does not name keep the values of a new record.
    SaveData expected;
    expected.Cash = 250;
    expected.LevelNumber = 4;
    expected.JoystickBehaviour = Game::JoystickUI::JoystickBehaviours::Fixed;
    auto read = serializer.Deserialize(w.Bytes(), "memory");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, expected);
}

TEST_F(SaveBinarySerializerTest, EveryTruncationFailsWithALoggedException) {
    std::vector<std::uint8_t> bytes = serializer.Serialize(SaveData{});
    // Runs from no bytes at all to all but the last one, so a stream lacking just its MessageEnd
    // is refused too. The log is cleared per length, so that an earlier exception cannot vouch for
    // a later cut.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        logged.clear();
        EXPECT_FALSE(serializer.Deserialize(std::span(bytes).first(length), "cut.tbx").has_value()) << length;
        ASSERT_TRUE(LoggedException("cannot read cut.tbx: offset")) << length;
    }
}

TEST_F(SaveBinarySerializerTest, RandomBytesFailWithALoggedException) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(99);
    std::vector<std::uint8_t> bytes = serializer.Serialize(SaveData{});
    for (int round = 0; round < 500; ++round) {
        std::vector<std::uint8_t> noise(random() % 300);
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        EXPECT_FALSE(serializer.Deserialize(noise, "noise").has_value());
        // Flipped bytes inside a valid stream may still parse; they must never crash.
        std::vector<std::uint8_t> flipped = bytes;
        // The mask lies between 1 and 255, never 0, so exactly one byte really changes.
        flipped[random() % flipped.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        (void)serializer.Deserialize(flipped, "flipped");
    }
    EXPECT_TRUE(LoggedException("cannot read noise"));
}

TEST_F(SaveBinarySerializerTest, RejectsStreamsOfOtherTypes) {
    if (const std::string missing = ::Test::SharedStreamsMissing(); !missing.empty()) GTEST_SKIP() << missing;
    EXPECT_FALSE(
        serializer.Deserialize(::Test::LoadFile(::Test::SharedStreamFolder() / "net_dict_int_string.bin"), "dict.bin")
            .has_value());
    EXPECT_TRUE(LoggedException("the root object is class System.Collections.Generic.Dictionary"));
}

TEST_F(SaveBinarySerializerTest, RejectsMistypedMembers) {
    using namespace Engine::Nrbf;
    Writer w;
    w.Header(1);
    w.Library(2, "L");
    w.Class(1, {"SaveData", 2, {"Cash"}, {MemberType::OfString()}});
    w.String(3, "lots");
    w.MessageEnd();
    EXPECT_FALSE(serializer.Deserialize(w.Bytes(), "typed.tbx").has_value());
    // The offset is where the class record starts: the header takes 1 + 4 * 4 = 17 bytes and the
    // library record 1 + 4 + 2 = 7 (type, id, length byte and "L"), together 24.
    EXPECT_TRUE(LoggedException("offset 24: SaveData.Cash: expected an integer, found a string"));
}

}  // namespace
