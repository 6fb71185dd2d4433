/*
 * Loads scenes that are each broken in one way and checks that the load fails with a message
 * naming the place and the reason, and changes nothing else. Each case names a scene and the texts
 * its error must contain; the broken data is either a fixture on disk or written for the case into
 * a temporary copy of the fixtures. One test body runs for all cases: it loads a good scene, tries
 * the broken one twice, and verifies that the good scene is still active and the live components
 * are unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DataTest.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

using namespace Engine;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // path under the assets root, text

// The parts in `expected` are looked up separately, so their order and the text between them are
// not checked.
struct BadCase {
    const char* scene;
    std::vector<std::string> expected;  // parts the message must contain: file, object, field, reason
    Files files = {};                   // made for this case, for data too large to keep as a fixture
};

// GoogleTest finds this by its name and parameter type and uses it to print a failing case by its
// scene.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.scene; }

class BadDataTest : public DataTest::Fixture, public ::testing::WithParamInterface<BadCase> {
protected:
    void TearDown() override {
        // `root_` is empty unless the case brought its own files, and then there is no folder to
        // remove.
        if (!root_.empty()) std::filesystem::remove_all(root_);
        Fixture::TearDown();
    }
    // The fixtures and the case's own files, in a folder of this process's own.
    void UseFiles(const Files& files) {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Whatever an earlier run left there is removed first, then the case's files are written
        // over the copied fixtures. Their folders must already exist, since `ofstream` creates
        // none; each stream closes at the end of its statement, so the text is on disk before the
        // load.
        root_ = std::filesystem::temp_directory_path() / ("velmora-bad-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(FixtureRoot(), root_, std::filesystem::copy_options::recursive);
        for (const auto& [path, text] : files) std::ofstream(root_ / path) << text;
        Assets::SetRoot(root_.string());
    }
    std::filesystem::path root_;
};

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A Probe whose speed is `value`, which starts line 2 six levels deep.
std::string SpeedScene(const std::string& value) {
    return "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"Probe\", \"fields\": { \"speed\":\n" +
           value + " } } ] } ] }";
}
// Inside `SpeedScene` the first bracket is level 7, so the bracket at column 251 is level 257, the
// first one past the limit of 256. A list 240 deep reaches only level 246: it parses and fails
// later as a wrong type.
std::string NestedList(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Object k of the chain (from 1) opens line k + 1, 2k + 1 levels deep.
std::string DeepChildrenScene(int depth) {
    return "{ \"objects\": [\n" + Repeat("{ \"name\": \"N[{\\\"[\", \"children\": [\n", depth) + Repeat("] }", depth) +
           "] }";
}

// A template `levels` objects deep whose deepest object is an instance of `next`.
std::string ChainTemplate(int levels, const std::string& next) {
    // The deepest object of one file is also the root of the next, so three files of 100 levels
    // make 3 * 100 + 1 = 301 objects. Each file alone nests 202 levels of JSON, below the limit,
    // so only the count across templates can catch it.
    return "{ \"object\": " + Repeat("{ \"name\": \"C\", \"children\": [ ", levels) + "{ \"name\": \"C\"" +
           (next.empty() ? "" : ", \"template\": \"" + next + "\"") + " }" + Repeat(" ] }", levels) + " }";
}

TEST_P(BadDataTest, LoadStopsCleanlyWithAMessageNamingFileObjectAndField) {
    const BadCase& c = GetParam();
    if (!c.files.empty()) UseFiles(c.files);
    ASSERT_TRUE(SceneLoader::Install());
    // A good scene comes first, so there is something that the failed load must leave in place.
    ASSERT_EQ(SceneManager::LoadSceneNow("Second"), "");
    const size_t liveBefore = Runtime::LiveComponentCount();

    const std::string error = SceneManager::LoadSceneNow(c.scene);
    for (const std::string& part : c.expected)
        EXPECT_NE(error.find(part), std::string::npos) << "missing '" << part << "' in: " << error;
    EXPECT_TRUE(LogContains(error));
    // The same text twice shows that no half-loaded template or asset was kept from the first try.
    EXPECT_EQ(SceneManager::LoadSceneNow(c.scene), error);  // a failed load leaves nothing behind that changes the next

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().objects().size(), 1u);
    EXPECT_EQ(DataTest::Probe::awakeCount, 0);  // nothing of the failed scene woke
    // Components built before the error was found must be destroyed again, or this count would
    // grow.
    EXPECT_EQ(Runtime::LiveComponentCount(), liveBefore);
    Step(0.02f);  // and the frame goes on
}

// `scene` is both the name to load and the test's name. Cases without files need a fixture of that
// name under the scenes folder. Where an error lies in a template or asset, the expected parts
// name that file too, not only the scene using it.
const BadCase kCases[] = {
    {"Missing", {"assets/scenes/Missing.json", "file not found"}},
    {"BadSyntax", {"assets/scenes/BadSyntax.json", "invalid JSON at line 3, column 23"}},
    {"BadComponentType", {"assets/scenes/BadComponentType.json", "object 'A/B'", "unknown component type 'Nope'"}},
    {"BadUnknownField",
     {"assets/scenes/BadUnknownField.json: object 'A', component Probe, field 'bogus': unknown field"}},
    {"BadWrongType",
     {"assets/scenes/BadWrongType.json: object 'Enemies/Guard1', component Probe, field 'speed': expected a number a "
      "float holds, from -10000000 to 10000000, got \"wide\""}},
    {"BadNestedField", {"object 'A', component Probe, field 'waypoints[1].point': expected [x, y, z], got [1,2]"}},
    {"BadEnumName", {"object 'A', component Probe, field 'mode': unknown Mode \"Sideways\""}},
    {"BadEnumNumber", {"object 'A', component Probe, field 'mode': no Mode has the value 7"}},
    {"BadRefMissing",
     {"assets/scenes/BadRefMissing.json: object 'A', component Probe, field 'target': no object 'Nobody'"}},
    {"BadRefType", {"object 'A', component Probe, field 'target': object 'Plain' has no Probe"}},
    // The instance lacks the component because its template file lost it: that file is named.
    {"BadRefToInstance",
     {"assets/scenes/BadRefToInstance.json: object 'A', component Probe, field 'target': object 'Made' has no Probe "
      "(it is made from assets/templates/Bare.json)"},
     {{"scenes/BadRefToInstance.json", R"({ "objects": [ { "name": "Made", "template": "templates/Bare" },
        { "name": "A", "components": [ { "type": "Probe", "fields": { "target": { "ref": "Made" } } } ] } ] })"},
      {"templates/Bare.json", R"({ "object": { "name": "Bare", "components": [] } })"}}},
    {"BadTemplate",
     {"assets/scenes/BadTemplate.json: object 'A'", "template 'templates/Nope'",
      "assets/templates/Nope.json: file not found"}},
    {"BadTemplateCycle", {"assets/templates/Loop.json", "template 'templates/Loop' contains itself"}},
    {"BadAssetMissing", {"object 'A', component Probe, field 'settings'", "assets/settings/Nope.json: file not found"}},
    {"BadAssetType", {"field 'settings': asset 'settings/Other' is a OtherSettings, expected a TestSettings"}},
    {"BadAssetInvalid", {"field 'settings'", "assets/settings/Invalid.json", "field 'lives' must not be negative"}},
    {"BadLayer",
     {"assets/scenes/BadLayer.json: object 'A', field 'layer': no layer is named \"Sky\" in "
      "assets/settings/layers.json"}},
    {"BadOverridePath", {"assets/scenes/BadOverridePath.json: object 'G'", "override 'Gun/Nope' names no object"}},
    {"BadObjectKey", {"object 'A', unknown key 'colour'"}},
    {"BadThrow", {"assets/scenes/BadThrow.json: Thrower cannot load"}},
    {"BadLateError", {"object 'A', component Probe, field 'count': expected an integer, got 2.5"}},
    {"BadHugeNumber",
     {"assets/scenes/BadHugeNumber.json: invalid JSON at line 2, column 16: the number 1e400 is out of range"}},
    {"BadAssetHugeNumber",
     {"object 'A', component Probe, field 'settings'",
      "assets/settings/Huge.json: invalid JSON at line 2, column 17: the number -1e400 is out of range"}},
    {"BadAssetThrow", {"assets/scenes/BadAssetThrow.json: ThrowingSettings cannot load"}},
    // A number JSON holds but no data means: it would reach physics or the navmesh bake far from its field.
    {"HugeFloat",
     {"assets/scenes/HugeFloat.json: object 'A', component Probe, field 'speed': expected a number a float holds, from "
      "-10000000 to 10000000, got 1e+308"},
     {{"scenes/HugeFloat.json", SpeedScene("1e308")}}},
    {"VanishingFloat",
     {"assets/scenes/VanishingFloat.json: object 'A', component Probe, field 'speed': expected a number a float holds, "
      "from -10000000 to 10000000, got 5e-324"},
     {{"scenes/VanishingFloat.json", SpeedScene("5e-324")}}},
    {"DeepValue",
     {"assets/scenes/DeepValue.json: invalid JSON at line 2, column 251: nested deeper than 256 levels"},
     {{"scenes/DeepValue.json", SpeedScene(NestedList(100000))}}},
    {"DeepWrongValue",  // deep enough to load, and quoted short
     {"object 'A', component Probe, field 'speed': expected a number a float holds, from -10000000 to 10000000, got " +
      std::string(57, '[') + "..."},
     {{"scenes/DeepWrongValue.json", SpeedScene(NestedList(240))}}},
    {"DeepChildren",
     {"assets/scenes/DeepChildren.json: invalid JSON at line 129, column 1: nested deeper than 256 levels"},
     {{"scenes/DeepChildren.json", DeepChildrenScene(20000)}}},
    {"DeepTemplateChain",  // each file is shallow enough; together they nest 301 objects
     {"assets/templates/Chain2.json: object 'Root': children nested deeper than 256 levels"},
     {{"scenes/DeepTemplateChain.json", R"({ "objects": [ { "name": "Root", "template": "templates/Chain0" } ] })"},
      {"templates/Chain0.json", ChainTemplate(100, "templates/Chain1")},
      {"templates/Chain1.json", ChainTemplate(100, "templates/Chain2")},
      {"templates/Chain2.json", ChainTemplate(100, "")}}},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// a scene can appear in just one case.
INSTANTIATE_TEST_SUITE_P(EveryKind, BadDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.scene); });

}  // namespace
