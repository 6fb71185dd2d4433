/*
 * Carries component fields through JsonWriter and JsonReader and checks what comes back, which
 * short spellings the reader takes, how it words its errors, and how AssetDatabase hands out
 * settings assets. References to objects travel as scene paths, which a PathLinks bound to the
 * active scene turns back into pointers, so the named object must already exist there. Read
 * reduces the outcome to one string, empty on success, and the tests compare that string directly.
 */
#include <gtest/gtest.h>

#include "DataTest.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"

using namespace Engine;
using DataTest::Mode;
using DataTest::Probe;
using nlohmann::json;

namespace {

class FieldsTest : public DataTest::Fixture {
protected:
    // Reads `fields` into a fresh probe on an object of the active scene; returns the error, or empty.
    std::string Read(const json& fields, Probe& probe) {
        // Links and reader are made anew for each call, so only the probe itself carries anything
        // over from one read to the next.
        PathLinks links(&SceneManager::GetActiveScene(), nullptr);
        JsonReader reader(links);
        return reader.Read(fields, probe) ? std::string() : reader.error();
    }
    // Created without a parent, so the path of the object is just its name, as in {"ref": "B"}.
    Probe& NewProbe(const char* name) { return *GameObject::Create(name)->AddComponent<Probe>(); }
};

TEST_F(FieldsTest, EveryKindSurvivesADumpAndALoad) {
    Probe& a = NewProbe("A");
    Probe& b = NewProbe("B");
    GameObject* child = GameObject::Create("Child", &b.transform());
    a.flag = true;
    a.count = -42;
    a.speed = 0.1f;
    a.label = "guard \"one\"";
    a.v2 = {1.5f, -2};
    a.v3 = {1, 2, 3};
    a.v4 = {4, 3, 2, 1};
    a.rotation = Euler(10, 250, -30);
    a.color = {0.25f, 0.5f, 0.75f, 0.125f};
    a.curve = AnimationCurve({{0, 0, 0, 2}, {0.5f, 1, 2, -1}, {1, 0.25f, -1, 0}});
    a.mode = Mode::Alert;
    a.target = &b;
    a.object = child;
    a.anchor = &child->transform();
    a.settings = AssetDatabase::Load<DataTest::TestSettings>("settings/Tuning");
    // Unsorted numbers, mixed flags and a list holding a null and the probe itself would expose a
    // reader that reorders, drops or compacts elements.
    a.counts = {3, 1, 2};
    a.flags = {true, false, true};
    a.waypoints = {{{1, 0, 1}, 0.5f}, {{2, 0, 2}, 1.5f}};
    a.peers = {&b, nullptr, &a};
    a.home = {{9, 8, 7}, 6};

    PathLinks links(&SceneManager::GetActiveScene(), nullptr);
    JsonWriter writer(links);
    const json dumped = writer.Write(a);
    EXPECT_EQ(dumped["mode"], "Alert");
    EXPECT_EQ(dumped["target"], json({{"ref", "B"}}));
    EXPECT_EQ(dumped["object"], json({{"ref", "B/Child"}}));
    EXPECT_EQ(dumped["settings"], json({{"asset", "settings/Tuning"}}));
    // The float must be written in its shortest form: 0.1f widened to a double would print as
    // 0.10000000149011612.
    EXPECT_EQ(dumped["speed"].dump(), "0.1");

    Probe& c = NewProbe("C");
    // Going through text and back, not straight from the json value, also tests number formatting
    // and the escaped quotes in the label. A failed read stops the test, since the comparisons
    // below would mean nothing.
    ASSERT_EQ(Read(json::parse(dumped.dump()), c), "");
    EXPECT_EQ(c.flag, a.flag);
    EXPECT_EQ(c.count, a.count);
    EXPECT_EQ(c.speed, a.speed);
    EXPECT_EQ(c.label, a.label);
    EXPECT_EQ(c.v2, a.v2);
    EXPECT_EQ(c.v3, a.v3);
    EXPECT_EQ(c.v4, a.v4);
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(c.rotation, a.rotation)), 1.f, 1e-5f);
    EXPECT_EQ(c.color, a.color);
    EXPECT_EQ(c.curve, a.curve);
    EXPECT_EQ(c.mode, a.mode);
    EXPECT_EQ(c.target.Get(), &b);
    EXPECT_EQ(c.object.Get(), child);
    EXPECT_EQ(c.anchor.Get(), &child->transform());
    EXPECT_EQ(c.settings, a.settings);
    EXPECT_EQ(c.counts, a.counts);
    EXPECT_EQ(c.flags, a.flags);
    ASSERT_EQ(c.waypoints.size(), 2u);
    EXPECT_EQ(c.waypoints[1].point, a.waypoints[1].point);
    EXPECT_EQ(c.waypoints[1].wait, a.waypoints[1].wait);
    EXPECT_EQ(c.peers, a.peers);
    EXPECT_EQ(c.home.point, a.home.point);
    // A second dump is the same text, but for the rounding of Euler angles.
    json again = writer.Write(c);
    json first = dumped;
    again.erase("rotation");
    first.erase("rotation");
    EXPECT_EQ(again, first);
}

TEST_F(FieldsTest, ReaderTakesTheShortFormsAndKeepsAbsentFields) {
    Probe& p = NewProbe("P");
    p.label = "kept";
    ASSERT_EQ(Read(json::parse(R"({
        "count": 3.0, "mode": 1, "color": "#FF8000", "rotation": [0, 90, 0],
        "curve": [[0, 0], [1, 2], [3, 0]], "target": null
    })"),
                   p),
              "");
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.mode, Mode::Patrol);
    EXPECT_EQ(p.color, Color(1, 128 / 255.f, 0, 1));
    EXPECT_NEAR(glm::distance(p.rotation * Vec3::forward, Vec3::right), 0.f, 1e-5f);
    // The keys are (0, 0), (1, 2) and (3, 0): at 0.5 the first stretch gives 0.5 * 2 = 1, and at
    // 2, halfway down the second, 2 - 1 = 1.
    EXPECT_FLOAT_EQ(p.curve.Evaluate(0.5f), 1.f);  // straight between keys
    EXPECT_FLOAT_EQ(p.curve.Evaluate(2.f), 1.f);
    EXPECT_EQ(p.label, "kept");

    // Eight hex digits carry alpha in the last pair, 0x44 = 68, so 68 / 255; the six digits above
    // left alpha at 1. The enum is read by name here and by number above.
    ASSERT_EQ(Read(json::parse(R"({"color": "#11223344", "mode": "Alert"})"), p), "");
    EXPECT_FLOAT_EQ(p.color.a, 0x44 / 255.f);
    EXPECT_EQ(p.mode, Mode::Alert);
}

TEST_F(FieldsTest, ReaderRejectsValuesOfTheWrongForm) {
    // The expected text is matched as a part of the error. Nested values are named by their full
    // path: an index for a list element, as in flags[1], and a dot for a struct member, as in
    // home.extra.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"flag": 1})", "field 'flag': expected true or false, got 1"},
        {R"({"label": 5})", "field 'label': expected a string, got 5"},
        {R"({"v3": [1, 2, "3"]})", "field 'v3': expected [x, y, z]"},
        {R"({"color": "#12345"})", "field 'color': expected a colour"},
        {R"({"color": "#GG0000"})", "field 'color': expected a colour"},
        {R"({"curve": {"keys": [{"time": 0}]}})", "field 'curve': expected a key"},
        {R"({"counts": {"a": 1}})", "field 'counts': expected a list"},
        {R"({"flags": [true, 0]})", "field 'flags[1]': expected true or false"},
        {R"({"home": {"wait": 1, "extra": 2}})", "field 'home.extra': unknown field"},
        {R"({"target": "A"})", "field 'target': expected {\"ref\": \"...\"}"},
        {R"({"settings": {"ref": "A"}})", "field 'settings': expected {\"asset\": \"...\"}"},
    };
    for (auto [fields, expected] : cases) {
        SCOPED_TRACE(fields);
        Probe& p = NewProbe("P");
        // The streamed Read runs only when the expectation fails, to show the whole error.
        EXPECT_NE(Read(json::parse(fields), p).find(expected), std::string::npos) << Read(json::parse(fields), p);
    }
}

TEST_F(FieldsTest, SettingsAssetsAreLoadedOnceAndTypeChecked) {
    DataTest::TestSettings* tuning = AssetDatabase::Load<DataTest::TestSettings>("settings/Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->lives, 4);
    EXPECT_EQ(tuning->assetPath(), "settings/Tuning");
    tuning->lives = 9;  // the same object is handed out again
    // Getting 9 and not the 4 seen above proves that the second Load did not build a new object
    // from the file.
    EXPECT_EQ(AssetDatabase::Load<DataTest::TestSettings>("settings/Tuning")->lives, 9);

    // Load reports a type mismatch through the log and returns null, while LoadAny below hands its
    // error back in the string argument.
    EXPECT_EQ(AssetDatabase::Load<DataTest::TestSettings>("settings/Other"), nullptr);
    EXPECT_TRUE(LogContains("asset 'settings/Other' is a OtherSettings, expected a TestSettings"));
    std::string error;
    EXPECT_EQ(AssetDatabase::LoadAny("settings/Invalid", error), nullptr);
    EXPECT_EQ(error, "assets/settings/Invalid.json: TestSettings: field 'lives' must not be negative");
}

}  // namespace
