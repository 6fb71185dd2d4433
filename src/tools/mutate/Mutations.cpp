/*
 * Breaks a data file's text in one chosen way, to give readers bad input. The byte kinds work on
 * the raw text; the structural ones parse it, list a pointer to every value and alter one picked
 * at random. Splice inserts raw text that a JSON value could not carry, while the type change
 * edits the document and dumps it again. The choices draw from the caller's generator, so the same
 * text, kind and generator state repeat the result.
 */
#include "tools/mutate/Mutations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Tools {
namespace {

// Ordered, so a mutated file keeps its keys where they were.
using json = nlohmann::ordered_json;

// Uniform over 0 to count - 1. The count must be at least 1, since 0 - 1 wraps to the largest
// size_t.
std::size_t Pick(std::size_t count, std::mt19937_64& random) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Makes 1 to 8 single-bit flips. Positions may repeat, and two flips of the same bit undo each
// other. Empty text has no bit to flip, so it becomes a single byte.
std::string Flip(std::string text, std::mt19937_64& random) {
    if (text.empty()) return "\xff";
    const std::size_t flips = 1 + Pick(8, random);
    for (std::size_t i = 0; i < flips; ++i) text[Pick(text.size(), random)] ^= static_cast<char>(1u << Pick(8, random));
    return text;
}

// The kept length is 0 to size - 1, so non-empty text loses at least one byte.
std::string Truncate(const std::string& text, std::mt19937_64& random) {
    return text.substr(0, text.empty() ? 0 : Pick(text.size(), random));
}

// Every value of the document, by pointer, the root first.
void Collect(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (value.is_object())
        for (const auto& [key, child] : value.items()) Collect(child, at / key, out);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) Collect(value[i], at / i, out);
}

// The document with the value at `at` replaced by raw text: deep nesting could not be built as a
// value without the recursion the readers are tested against, and numbers beyond a double would
// not survive as one.
std::string Splice(json doc, const json::json_pointer& at, const std::string& raw) {
    const std::string marker = "\x01splice\x01";
    doc[at] = marker;
    std::string text = doc.dump(2);
    // Dumping escapes the marker's control bytes, so the search needs its dumped form. That form
    // includes the quotes, which the replacement removes too, leaving the raw text bare.
    const std::string quoted = json(marker).dump();
    return text.replace(text.find(quoted), quoted.size(), raw);
}

// The value wrapped in thousands of arrays or single-key objects.
std::string Nested(const json& value, std::mt19937_64& random) {
    constexpr std::size_t kDepths[] = {64, 256, 1000, 10000, 100000};
    const std::size_t depth = kDepths[Pick(std::size(kDepths), random)];
    const bool arrays = Pick(2, random) == 0;
    std::string text;
    // An object level costs 6 characters, 5 to open and 1 to close; an array level needs 2.
    text.reserve(depth * 6);
    for (std::size_t i = 0; i < depth; ++i) text += arrays ? "[" : "{\"a\":";
    text += value.dump();
    text.append(depth, arrays ? ']' : '}');
    return text;
}

std::string HugeNumber(std::mt19937_64& random) {
    static const char* const kNumbers[] = {"1e308",
                                           "-1e308",
                                           "1e400",
                                           "-1e400",
                                           "1e-400",
                                           "9223372036854775807",
                                           "-9223372036854775808",
                                           "18446744073709551616",
                                           "4294967296",
                                           "2147483648",
                                           "-2147483649",
                                           "123456789012345678901234567890",
                                           "-0",
                                           "4.9e-324"};
    return kNumbers[Pick(std::size(kNumbers), random)];
}

json OtherType(const json& value, std::mt19937_64& random) {
    const json choices[] = {json("text"),
                            json(""),
                            json(7),
                            json(-1),
                            json(0.5),
                            json(true),
                            json(nullptr),
                            json::object(),
                            json::array(),
                            json::array({1, 2, 3}),
                            json::object({{"asset", 3}}),
                            json::object({{"ref", ""}})};
    for (;;) {
        const json& pick = choices[Pick(std::size(choices), random)];
        // For a scalar the draw repeats until the type differs; integers and floating-point
        // numbers count as different, so 0.5 can replace 3. Arrays and objects take the first
        // pick, even one of their own type.
        if (pick.type() != value.type() || value.is_structured()) return pick;
    }
}

}  // namespace

std::string Mutate(std::string_view kind, const std::string& text, std::mt19937_64& random) {
    if (kind == "flip") return Flip(text, random);
    if (kind == "truncate") return Truncate(text, random);
    // Checked before parsing, so an unknown kind throws even when the text is not JSON.
    if (kind != "nest" && kind != "huge" && kind != "types")
        throw std::invalid_argument("unknown mutation '" + std::string(kind) + "'");
    // With exceptions off, bad text comes back as a discarded value instead of throwing.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Flip(text, random);
    std::vector<json::json_pointer> values;
    Collect(doc, json::json_pointer(), values);
    if (kind == "nest") {
        const json::json_pointer at = values[Pick(values.size(), random)];
        return Splice(doc, at, Nested(doc[at], random));
    }
    if (kind == "huge") {
        std::vector<json::json_pointer> numbers;
        std::copy_if(values.begin(), values.end(), std::back_inserter(numbers),
                     [&](const auto& at) { return doc[at].is_number(); });
        // In a document without numbers, the number takes the place of some other value.
        const auto& pool = numbers.empty() ? values : numbers;
        return Splice(doc, pool[Pick(pool.size(), random)], HugeNumber(random));
    }
    // Not the root: a document of another type is refused before anything is read from it.
    const std::size_t first = values.size() > 1 ? 1 : 0;
    // The root is values[0], so with 5 values the index is 1 plus 0 to 3. A root with no children
    // is replaced itself.
    const json::json_pointer at = values[first + Pick(values.size() - first, random)];
    doc[at] = OtherType(doc[at], random);
    return doc.dump(2);
}

}  // namespace Tools
