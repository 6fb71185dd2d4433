/*
 * Turns a parsed record graph into indented text. The top-level objects are walked in the graph's
 * order, and two methods call each other from there: one prints an object, the other a member or
 * element, going back to the first when the value is an object nested in that place. All text
 * gathers in one string, with the depth passed down as an argument, two spaces a level.
 */
#include "tools/velmora_save/RecordTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace Tools {
namespace {

using namespace Engine::Nrbf;

// Long arrays (byte buffers, say) are cut short; the count of the rest is shown.
constexpr std::size_t MaxElementsShown = 64;

// Backslash, quote and control bytes are escaped, so a text stays on one line: a tab becomes \x09.
// Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable; without the unsigned cast they
// could be negative, test below 0x20 and be escaped too.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out + '"';
}

// Good for one Print call, since that moves the gathered text out. It keeps a reference to the
// graph, which must outlive it.
class TreePrinter {
public:
    explicit TreePrinter(const Graph& graph) : graph_(graph) {}

    std::string Print() {
        std::vector<std::pair<std::int32_t, std::string>> libraries(graph_.Libraries().begin(),
                                                                    graph_.Libraries().end());
        // Sorting by id makes the listing independent of the order in which the graph holds its
        // libraries.
        std::sort(libraries.begin(), libraries.end());
        out_ += fmt::format("root: #{}\n", graph_.RootId());
        for (const auto& [id, name] : libraries) out_ += fmt::format("library #{}: {}\n", id, name);
        // Nested objects are skipped here because PrintSlot prints them under the slot that holds
        // them; otherwise they would appear twice.
        for (const Object& object : graph_.Objects())
            if (!object.nested) PrintObject(object, 0);
        // The closing record is a single byte, so it starts one before the end offset.
        out_ += fmt::format("message end at offset {}\n", graph_.EndOffset() - 1);
        return std::move(out_);
    }

private:
    void Line(int depth, std::string_view text) {
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
        out_ += text;
        out_ += '\n';
    }

    void PrintObject(const Object& object, int depth) {
        std::string head = fmt::format("#{} {} @{}", object.id, RecordTypeName(object.record), object.offset);
        if (const auto* record = object.AsClass()) {
            const ClassInfo& info = graph_.Info(*record);
            Line(depth, fmt::format("{} class {}{}", head, info.name,
                                    info.libraryId ? fmt::format(" (library #{})", info.libraryId) : ""));
            // Names and values are paired by index, so the class info must have a name for each
            // member of the record.
            for (std::size_t i = 0; i < record->members.size(); ++i)
                PrintSlot(info.memberNames[i], record->members[i], depth + 1);
        } else if (const auto* array = object.AsArray()) {
            // One bracket per dimension, such as [3][4]. The elements themselves are numbered in
            // one flat run, here [0] to [11].
            std::string lengths;
            for (std::int32_t length : array->lengths) lengths += fmt::format("[{}]", length);
            std::string element = array->elementType.className.empty()
                                      ? std::string(BinaryTypeName(array->elementType.binaryType))
                                      : array->elementType.className;
            // A primitive array is named by its exact primitive type, which replaces whatever was
            // chosen above.
            if (array->elementType.binaryType == BinaryType::Primitive)
                element = PrimitiveTypeName(array->elementType.primitive);
            Line(depth, fmt::format("{} array {}{}", head, element, lengths));
            // An array of 100 elements prints 64 and then "... 36 more"; one of 64 or fewer prints
            // whole, without that line.
            std::size_t shown = std::min(array->elements.size(), MaxElementsShown);
            for (std::size_t i = 0; i < shown; ++i) PrintSlot(fmt::format("[{}]", i), array->elements[i], depth + 1);
            if (shown < array->elements.size())
                Line(depth + 1, fmt::format("... {} more", array->elements.size() - shown));
        } else {
            // Whatever is neither class nor array is taken to be a string, without a check; a new
            // kind of object needs its own branch before this one.
            Line(depth, fmt::format("{} {}", head, Quoted(object.AsString()->text)));
        }
    }

    void PrintSlot(std::string_view name, const Value& value, int depth) {
        if (value.IsNull()) return Line(depth, fmt::format("{}: null", name));
        if (value.IsPrimitive())
            return Line(depth, fmt::format("{}: {} {}", name, PrimitiveTypeName(value.Type()), Primitive(value)));
        // Null and primitive values have returned by now, so what is left refers to an object, and
        // the result is used without a null test.
        const Object* target = graph_.Resolve(value);
        // A top-level object has its own entry in the listing, so only its id is shown here.
        if (!target->nested) return Line(depth, fmt::format("{}: -> #{}", name, target->id));
        Line(depth, fmt::format("{}:", name));
        PrintObject(*target, depth + 1);
    }

    std::string Primitive(const Value& value) const {
        switch (value.Type()) {
            case PrimitiveType::Boolean: return *value.AsBoolean() ? "true" : "false";
            case PrimitiveType::Single:
                // The float's pattern is in the low 32 bits. Formatting it as a float gives the
                // short form, 0.1, where a double would show 0.10000000149011612.
                return fmt::format("{}", std::bit_cast<float>(static_cast<std::uint32_t>(value.Bits())));
            case PrimitiveType::Double: return fmt::format("{}", *value.AsNumber());
            case PrimitiveType::Char: return Quoted(value.CharText());
            case PrimitiveType::Decimal: return std::string(graph_.DecimalText(value));
            // Needs its own case: values from 2^63 up would come out negative in the default one.
            case PrimitiveType::UInt64: return fmt::format("{}", value.Bits());
            default: return fmt::format("{}", static_cast<std::int64_t>(value.Bits()));
        }
    }

    const Graph& graph_;
    std::string out_;
};

}  // namespace

std::string RecordTree(const Graph& graph) { return TreePrinter(graph).Print(); }

}  // namespace Tools
