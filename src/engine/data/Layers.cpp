/*
 * Maps layer names to numbers and bits through one table in a function-local static, filled from a
 * JSON file. Lookups go through Names(), which calls Load() when nothing has been loaded yet;
 * Load() parses into a fresh table and moves it in only when the whole file is valid. Resetting
 * the state brings back the built-in names and makes the next lookup read the file again.
 */
#include "engine/data/Layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace Engine {
namespace {
constexpr const char* kFile = "settings/layers.json";

using Table = std::array<std::string, Layers::kCount>;

Table BuiltIn() {
    Table t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}

struct State {
    Table names = BuiltIn();
    bool loaded = false;
};
State& S() {
    static State s;
    return s;
}

// Read again, from the asset root of the next run, on first use.
const ClassState kClassState{[] { S() = State{}; }};

const Table& Names() {
    if (!S().loaded)
        if (std::string error = Layers::Load(); !error.empty()) Log::Error("{}", error);
    return S().names;
}

std::string Parse(const nlohmann::json& doc, Table& out) {
    const std::string file = Assets::DisplayName(kFile);
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array())
        return file + ": expected {\"layers\": [names...]}";
    const auto& list = doc["layers"];
    if (list.size() > Layers::kCount) return file + ": at most 32 layers, got " + std::to_string(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return file + ": layer " + std::to_string(i) + ": expected a name, got " + list[i].dump();
        out[i] = list[i].get<std::string>();
        // Empty names may repeat, as they mark unnamed layers.
        for (size_t j = 0; j < i; ++j)
            if (!out[i].empty() && out[i] == out[j])
                return file + ": layers " + std::to_string(j) + " and " + std::to_string(i) + " are both named '" +
                       out[i] + "'";
    }
    return {};
}
}  // namespace

std::string Layers::Load() {
    auto& s = S();
    // Set before reading, so a failed load is logged once by Names() and not tried again at each
    // lookup.
    s.loaded = true;
    nlohmann::json doc;
    std::string error;
    if (!Assets::ReadJson(kFile, doc, error)) return error;
    // Starts empty rather than from BuiltIn(): a file listing three names leaves layers 3 to 31
    // unnamed.
    Table table;
    if (error = Parse(doc, table); !error.empty()) return error;
    s.names = std::move(table);
    return {};
}

int Layers::NameToLayer(std::string_view name) {
    const Table& names = Names();
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::NoLayerNamed(std::string_view quotedName) {
    return "no layer is named " + std::string(quotedName) + " in " + Assets::DisplayName(kFile);
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    // With the built-in names, "Default" and "Water" give 1 | 16 = 17.
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Error("Layers::Mask: {}", NoLayerNamed("'" + std::string(name) + "'"));
        else
            mask |= 1 << layer;
    }
    return mask;
}

}  // namespace Engine
