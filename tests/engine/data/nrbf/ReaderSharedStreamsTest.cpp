/*
 * Parses sample streams from the shared folder and checks the resulting object graph. One
 * parameterized test reads each listed file up to its message end; the SharedStreamContent tests
 * then look into single files for metadata reuse, null runs, primitive types, array shapes and
 * library records. They walk from the root with Member, which finds a value by name, and Resolve,
 * which turns such a value into the object it stands for. Without the folder the tests are
 * skipped, not failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/data/nrbf/Reader.h"
#include "engine/data/nrbf/StreamBytes.h"

namespace {

using namespace Engine::Nrbf;

// Streams written by real platform runtimes must parse up to their message end.
class SharedStream : public ::testing::TestWithParam<const char*> {};

TEST_P(SharedStream, ParsesToMessageEnd) {
    if (const std::string missing = ::Test::SharedStreamsMissing(); !missing.empty()) GTEST_SKIP() << missing;
    auto bytes = ::Test::LoadFile(::Test::SharedStreamFolder() / GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    ReadResult result = Read(bytes);
    ASSERT_TRUE(result) << result.error.ToString();
    // EndOffset lies one past the last byte read, so the byte before it must be the MessageEnd
    // record, even when the file goes on after it.
    EXPECT_EQ(bytes[result.graph->EndOffset() - 1], static_cast<std::uint8_t>(RecordType::MessageEnd));
    ASSERT_NE(result.graph->Root(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SharedStream,
    ::testing::Values("arrays_example_net2.bin", "config_list_class_enum_otherlib_net4.bin",
                      "image_editor_document_net2.bin", "image_editor_document_net4.bin",
                      "job_data_dict_string_object_net4.bin", "mono2_game_save.bin", "mono4_large_game_save.bin",
                      "net4_class_all_primitives.bin", "net4_class_all_primitives_RAW_with_stale_tail.bin",
                      "net4_class_binary_arrays.bin", "net4_class_empty_string.bin", "net4_class_primitive_arrays.bin",
                      "net4_gamedata_list_rect_struct_array.bin", "net4_string_array_nulls_refs.bin",
                      "net_arraylist_boxed_ints.bin", "net_class_int_null_string.bin",
                      "net_class_tree_of_user_enum.bin", "net_dict_int_int_empty_capacity4.bin",
                      "net_dict_int_int_empty_nobuckets.bin", "net_dict_int_string.bin", "net_dict_string_string.bin",
                      "net_dictionaryentry_string_boxed_int.bin", "net_enum_array_dayofweek.bin",
                      "net_enum_dayofweek_boxed.bin", "net_enum_memberattributes_boxed_otherlib.bin",
                      "net_enumequalitycomparer_int32enum.bin", "net_font_string_single_two_enums.bin",
                      "net_kvp_int_string.bin", "net_object_array_300_nulls.bin",
                      "net_sorteddict_int_point_netcoreapp20.bin", "net_sorteddict_int_point_netfx461.bin"),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so the extension is dropped
        // and other characters become underscores. Two files that differ only in such characters
        // would clash.
        std::string name = std::filesystem::path(param.param).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Loads one stream per test and keeps it alive while the test looks into its graph.
class SharedStreamContent : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies need no check of
        // their own.
        if (const std::string missing = ::Test::SharedStreamsMissing(); !missing.empty()) GTEST_SKIP() << missing;
    }
    // The bytes and the result live in the fixture, so the returned reference stays good after the
    // call, until the next Load replaces them. A failed read is recorded as a test failure and
    // yields the empty graph, since an ASSERT cannot be used in a function that returns a value.
    const Graph& Load(const char* name) {
        bytes = ::Test::LoadFile(::Test::SharedStreamFolder() / name);
        result = Read(bytes);
        EXPECT_TRUE(result) << result.error.ToString();
        return result ? *result.graph : empty;
    }
    // Only for a graph whose root is a class; tests with an array at the root call AsArray
    // themselves.
    const ClassObject& RootClass(const Graph& graph) { return *graph.Root()->AsClass(); }

    std::vector<std::uint8_t> bytes;
    ReadResult result;
    Graph empty;
};

TEST_F(SharedStreamContent, DictionaryResolvesPairsThroughReusedMetadata) {
    const Graph& graph = Load("net_dict_int_string.bin");
    const ClassObject& dictionary = RootClass(graph);
    EXPECT_EQ(graph.Member(dictionary, "Version")->AsInteger(), 2);
    // Member gives the value as stored. The number above is read from it directly, while an object
    // such as this array has to go through Resolve first.
    const Object* pairs = graph.Resolve(*graph.Member(dictionary, "KeyValuePairs"));
    ASSERT_TRUE(pairs && pairs->AsArray());
    ASSERT_EQ(pairs->AsArray()->elements.size(), 2u);
    // The second pair reuses the first pair's metadata by id.
    const Object* second = graph.Resolve(pairs->AsArray()->elements[1]);
    EXPECT_EQ(second->record, RecordType::ClassWithId);
    // The id is negative because the pair is a value type, held in place inside the array.
    EXPECT_EQ(second->id, -6);
    EXPECT_EQ(graph.Member(*second->AsClass(), "key")->AsInteger(), 2);
    EXPECT_EQ(graph.Resolve(*graph.Member(*second->AsClass(), "value"))->AsString()->text, "another test");
}

TEST_F(SharedStreamContent, NullRunFillsItsElements) {
    const Graph& graph = Load("net_object_array_300_nulls.bin");
    const ArrayObject& array = *graph.Root()->AsArray();
    ASSERT_EQ(array.elements.size(), 300u);
    EXPECT_TRUE(std::all_of(array.elements.begin(), array.elements.end(), [](const Value& v) { return v.IsNull(); }));
}

TEST_F(SharedStreamContent, ReadsEveryPrimitiveType) {
    const Graph& graph = Load("net4_class_all_primitives.bin");
    const ClassObject& record = RootClass(graph);
    // A set, so that several members of one type count once; members that are not primitive are
    // passed over.
    std::set<PrimitiveType> types;
    for (const Value& member : record.members)
        if (member.IsPrimitive()) types.insert(member.Type());
    EXPECT_EQ(types.size(), 14u);
}

TEST_F(SharedStreamContent, StopsAtMessageEndBeforeAStaleTail) {
    const Graph& graph = Load("net4_class_all_primitives_RAW_with_stale_tail.bin");
    EXPECT_EQ(graph.EndOffset(), 352u);
    // The bytes past 352 belong to no record: the file is 3021 bytes long and its last 2669 must
    // be ignored.
    EXPECT_EQ(bytes.size(), 352u + 2669u);
}

TEST_F(SharedStreamContent, KeepsShapesOfRectangularAndOffsetArrays) {
    const Graph& graph = Load("net4_class_binary_arrays.bin");
    const ClassObject& record = RootClass(graph);
    const ArrayObject& rect = *graph.Resolve(*graph.Member(record, "rect"))->AsArray();
    EXPECT_EQ(rect.shape, BinaryArrayType::Rectangular);
    EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{5, 5}));
    // Elements are stored flat, row after row: in a 5 by 5 array, row 1, column 2 is index 1 * 5 +
    // 2 = 7.
    EXPECT_EQ(rect.elements[7].AsInteger(), 12);  // row 1, column 2
    const ArrayObject& offset = *graph.Resolve(*graph.Member(record, "rectOffset"))->AsArray();
    EXPECT_EQ(offset.shape, BinaryArrayType::RectangularOffset);
    // One lower bound for each dimension.
    EXPECT_EQ(offset.lowerBounds.size(), 2u);
    const ArrayObject& jagged = *graph.Resolve(*graph.Member(record, "jagged"))->AsArray();
    EXPECT_EQ(jagged.shape, BinaryArrayType::Jagged);
    // The inner arrays of a jagged array are objects of their own and are not flattened into the
    // outer one.
    EXPECT_NE(graph.Resolve(jagged.elements[0])->AsArray(), nullptr);
}

TEST_F(SharedStreamContent, ReadsLibraryRecordsInsideArrayElementLists) {
    const Graph& graph = Load("net_sorteddict_int_point_netfx461.bin");
    // Library 8 is declared between the elements of the pair array #5.
    ASSERT_NE(graph.LibraryName(8), nullptr);
    const ArrayObject& pairs = *graph.Find(5)->AsArray();
    // The library record in between must not be counted as an element, or there would be three.
    ASSERT_EQ(pairs.elements.size(), 2u);
    // Goes from the second pair to its value and on to the point object, resolving at each step.
    const ClassObject& point =
        *graph.Resolve(*graph.Member(*graph.Resolve(pairs.elements[1])->AsClass(), "value"))->AsClass();
    // Ties the point's class to the library declared in the middle of the list, so that record was
    // kept and not merely skipped.
    EXPECT_EQ(graph.Info(point).libraryId, 8);
    EXPECT_EQ(graph.Member(point, "X")->AsInteger(), 2);
}

}  // namespace
