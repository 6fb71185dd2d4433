#include <gtest/gtest.h>

#include "DataTest.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

using namespace Engine;

namespace {

struct BadCase {
    const char* scene;
    std::vector<std::string> expected;  // parts the message must contain: file, object, field, reason
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.scene; }

class BadDataTest : public DataTest::Fixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDataTest, LoadStopsCleanlyWithAMessageNamingFileObjectAndField) {
    const BadCase& c = GetParam();
    ASSERT_TRUE(SceneLoader::Install());
    ASSERT_EQ(SceneManager::LoadSceneNow("Second"), "");
    const size_t liveBefore = Runtime::LiveComponentCount();

    const std::string error = SceneManager::LoadSceneNow(c.scene);
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << "missing '" << part << "' in: " << error;
    EXPECT_TRUE(LogContains(error));

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().objects().size(), 1u);
    EXPECT_EQ(DataTest::Probe::awakeCount, 0);  // nothing of the failed scene woke
    EXPECT_EQ(Runtime::LiveComponentCount(), liveBefore);
    Step(0.02f);  // and the frame goes on
}

const BadCase kCases[] = {
    {"Missing", {"assets/scenes/Missing.json", "file not found"}},
    {"BadSyntax", {"assets/scenes/BadSyntax.json", "invalid JSON at line 3, column 23"}},
    {"BadComponentType", {"assets/scenes/BadComponentType.json", "object 'A/B'", "unknown component type 'Nope'"}},
    {"BadUnknownField", {"assets/scenes/BadUnknownField.json: object 'A', component Probe, field 'bogus': unknown field"}},
    {"BadWrongType",
     {"assets/scenes/BadWrongType.json: object 'Enemies/Guard1', component Probe, field 'speed': expected a number, got \"wide\""}},
    {"BadNestedField", {"object 'A', component Probe, field 'waypoints[1].point': expected [x, y, z], got [1,2]"}},
    {"BadEnumName", {"object 'A', component Probe, field 'mode': unknown Mode \"Sideways\""}},
    {"BadEnumNumber", {"object 'A', component Probe, field 'mode': no Mode has the value 7"}},
    {"BadRefMissing", {"assets/scenes/BadRefMissing.json: object 'A', component Probe, field 'target': no object 'Nobody'"}},
    {"BadRefType", {"object 'A', component Probe, field 'target': object 'Plain' has no Probe"}},
    {"BadTemplate", {"assets/scenes/BadTemplate.json: object 'A'", "template 'templates/Nope'", "assets/templates/Nope.json: file not found"}},
    {"BadTemplateCycle", {"assets/templates/Loop.json", "template 'templates/Loop' contains itself"}},
    {"BadAssetMissing", {"object 'A', component Probe, field 'settings'", "assets/settings/Nope.json: file not found"}},
    {"BadAssetType", {"field 'settings': asset 'settings/Other' is a OtherSettings, expected a TestSettings"}},
    {"BadAssetInvalid", {"field 'settings'", "assets/settings/Invalid.json", "field 'lives' must not be negative"}},
    {"BadLayer", {"assets/scenes/BadLayer.json: object 'A', field 'layer': no layer is named \"Sky\""}},
    {"BadOverridePath", {"assets/scenes/BadOverridePath.json: object 'G'", "override 'Gun/Nope' names no object"}},
    {"BadObjectKey", {"object 'A', unknown key 'colour'"}},
    {"BadThrow", {"assets/scenes/BadThrow.json: Thrower cannot load"}},
    {"BadLateError", {"object 'A', component Probe, field 'count': expected an integer, got 2.5"}},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, BadDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
