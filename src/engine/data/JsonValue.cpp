/*
 * Converts single field values between JSON and engine types, and words the errors for values that
 * do not fit. Each Read checks the JSON's form first and assigns `out` at the end, so a refused
 * value changes nothing. Vector, rotation and colour arrays share ReadFloats, which applies the
 * same number limits as a plain float. The Write functions give one form per type, though some
 * Reads take several. Messages quote the bad value through Describe, which keeps the quote short
 * whatever the size of the data.
 */
#include "engine/data/JsonValue.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine::JsonValue {
namespace {
using nlohmann::json;

// Always false, so a reader can set the message and fail in one return statement.
bool Expected(const char* what, const json& j, std::string& error) {
    error = std::string("expected ") + what + ", got " + Describe(j);
    return false;
}

// Floats written in their shortest form, so dumps read 0.1 rather than 0.10000000149011612.
double Shortest(float v) {
    // NaN and infinity skip the trip through text.
    if (!std::isfinite(v)) return v;
    return std::stod(fmt::format("{}", v));
}

// Data is in metres, seconds and the like: a number beyond ten thousand kilometres is a broken value
// (a float's own range would let 1e38 reach the physics and the navmesh bake, far from its field).
constexpr double kMaxDataNumber = 1e7;

// Also refused: a number so small that it becomes 0 as a float (5e-324 would flatten a collider).
bool IsDataNumber(const json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The size test comes before the cast, since converting a double beyond float range is
    // undefined. A true 0 passes, 1e7 passes, 1e-50 is refused because it would turn into 0.
    return std::isfinite(d) && std::fabs(d) <= kMaxDataNumber && (d == 0 || static_cast<float>(d) != 0);
}

// Accepts minCount to N numbers. All are checked before the first is stored, and entries past the
// array's end keep the caller's defaults: a colour [1, 0, 0] leaves the fourth float at 1.
template <size_t N>
bool ReadFloats(const json& j, float (&out)[N], size_t minCount, const char* what, std::string& error) {
    if (!j.is_array() || j.size() < minCount || j.size() > N) return Expected(what, j, error);
    for (size_t i = 0; i < j.size(); ++i)
        if (!IsDataNumber(j[i])) return Expected(what, j, error);
    for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller has checked that `j` is a string; get_ref throws on other types.
bool ReadHexColor(const json& j, Color& out, std::string& error) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j, error);
    float c[4] = {1, 1, 1, 1};
    // Runs three times for 7 characters and four for 9, so without alpha digits c[3] stays 1.
    // "#FF8000" gives 1, 128/255 (about 0.502) and 0.
    for (size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j, error);
        c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// Linear tangents: each key leans towards its neighbours, so the curve is straight between keys.
std::vector<Keyframe> LinearKeys(std::vector<Keyframe> keys) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list. Keys (0, 0)
    // and (2, 1) get the slope 0.5 on their facing sides; keys at the same time, or out of order,
    // get 0 rather than a division by zero or a backward slope.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    // The outer sides of the end keys have no neighbour and repeat the inner slope. A lone key
    // keeps the tangents it came with.
    if (keys.size() > 1) {
        keys.front().inTangent = keys.front().outTangent;
        keys.back().outTangent = keys.back().inTangent;
    }
    return keys;
}

// "time" and "value" are required, "in" and "out" may be left out, and any other name is refused.
// `key` can be half filled on failure, so callers must drop it then.
bool ReadKey(const json& j, Keyframe& key, std::string& error) {
    static const char* const kForm = "a key {\"time\", \"value\", \"in\", \"out\"}";
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) return Expected(kForm, j, error);
    for (auto& [name, value] : j.items()) {
        float* slot = name == "time"    ? &key.time
                      : name == "value" ? &key.value
                      : name == "in"    ? &key.inTangent
                      : name == "out"   ? &key.outTangent
                                        : nullptr;
        if (!slot || !value.is_number()) return Expected(kForm, j, error);
        *slot = value.get<float>();
    }
    return true;
}

// Bad UTF-8 is replaced rather than thrown on, because this text goes into error messages and must
// not raise an error of its own.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Appends the compact text of `j` until `out` holds more than `limit` characters, so a huge or deeply
// nested value costs no more than that: every level adds a bracket before going deeper.
void Quote(const json& j, std::string& out, size_t limit) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Cut before dumping, so a huge string is never escaped whole. The cut can split a UTF-8
        // character, which Dump then replaces.
        out += Dump(s.size() > limit ? json(s.substr(0, limit)) : j);
    } else if (j.is_structured()) {
        out += j.is_array() ? '[' : '{';
        // Once `out` passes the limit no further member is added, at this level or the ones around
        // it; each open level still adds its closing bracket.
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (it != j.begin()) out += ',';
            if (j.is_object()) out += Dump(it.key()) + ':';
            Quote(*it, out, limit);
        }
        out += j.is_array() ? ']' : '}';
    } else {
        out += Dump(j);
    }
}
}  // namespace

bool Read(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return Expected("true or false", j, error);
    out = j.get<bool>();
    return true;
}

bool Read(const json& j, int& out, std::string& error) {
    if (!j.is_number()) return Expected("an integer", j, error);
    const double d = j.get<double>();
    // Goes by value, not by how the number is written: 3.0 is taken as 3, while 3.5 and 3000000000
    // are refused. A double holds every 32-bit int exactly, and the range is tested before the
    // cast, which would be undefined outside it.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return Expected("an integer", j, error);
    out = static_cast<int>(d);
    return true;
}

bool Read(const json& j, float& out, std::string& error) {
    if (!IsDataNumber(j)) return Expected("a number a float holds, from -10000000 to 10000000", j, error);
    out = static_cast<float>(j.get<double>());
    return true;
}

bool Read(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return Expected("a string", j, error);
    out = j.get<std::string>();
    return true;
}

bool Read(const json& j, Vector2& out, std::string& error) {
    float f[2];
    if (!ReadFloats(j, f, 2, "[x, y]", error)) return false;
    out = {f[0], f[1]};
    return true;
}

bool Read(const json& j, Vector3& out, std::string& error) {
    float f[3];
    if (!ReadFloats(j, f, 3, "[x, y, z]", error)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool Read(const json& j, Vector4& out, std::string& error) {
    float f[4];
    if (!ReadFloats(j, f, 4, "[x, y, z, w]", error)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Exactly three angles; an array of four raw quaternion components is refused.
bool Read(const json& j, Quaternion& out, std::string& error) {
    float f[3];
    if (!ReadFloats(j, f, 3, "Euler degrees [x, y, z]", error)) return false;
    out = Euler(f[0], f[1], f[2]);
    return true;
}

bool Read(const json& j, Color& out, std::string& error) {
    if (j.is_string()) return ReadHexColor(j, out, error);
    // Alpha starts at 1 for the three-number form. Components are not clamped to 0..1 here.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, "a colour [r, g, b(, a)] or \"#RRGGBB\"", error)) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

// The two forms differ in tangents: a list of points is joined by straight lines through
// LinearKeys, while {"keys": [...]} keeps the tangents it gives. Keys gather in a local list, so
// one bad point leaves the old curve whole.
bool Read(const json& j, AnimationCurve& out, std::string& error) {
    static const char* const kForm = "a curve [[time, value], ...] or {\"keys\": [...]}";
    std::vector<Keyframe> keys;
    if (j.is_array()) {
        for (const json& pair : j) {
            float f[2];
            if (!ReadFloats(pair, f, 2, "a curve point [time, value]", error)) return false;
            keys.push_back({f[0], f[1], 0, 0});
        }
        out.SetKeys(LinearKeys(std::move(keys)));
        return true;
    }
    // The size test refuses any other member beside "keys".
    if (!j.is_object() || j.size() != 1 || !j.contains("keys") || !j["keys"].is_array())
        return Expected(kForm, j, error);
    for (const json& k : j["keys"]) {
        Keyframe key;
        if (!ReadKey(k, key, error)) return false;
        keys.push_back(key);
    }
    out.SetKeys(std::move(keys));
    return true;
}

bool ReadEnum(const json& j, int& out, const EnumInfo& info, std::string& error) {
    if (j.is_string()) {
        if (info.ValueOf(j.get_ref<const std::string&>(), out)) return true;
        error = "unknown " + std::string(info.typeName) + " " + Describe(j);
        return false;
    }
    // Read into a local so that a number with no matching name leaves `out` alone.
    int value = 0;
    // The message from Read, "expected an integer", is overwritten by one that names the enum
    // type.
    if (!j.is_number() || !Read(j, value, error))
        return Expected((std::string(info.typeName) + " name or number").c_str(), j, error);
    if (!info.NameOf(value)) {
        error = "no " + std::string(info.typeName) + " has the value " + std::to_string(value);
        return false;
    }
    out = value;
    return true;
}

json Write(bool v) { return v; }
json Write(int v) { return v; }
json Write(float v) { return Shortest(v); }
json Write(const std::string& v) { return v; }
json Write(const Vector2& v) { return json::array({Shortest(v.x), Shortest(v.y)}); }
json Write(const Vector3& v) { return json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)}); }
json Write(const Vector4& v) { return json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z), Shortest(v.w)}); }
// Written as angles, the form the Quaternion Read takes.
json Write(const Quaternion& v) { return Write(ToEuler(v)); }
json Write(const Color& v) { return json::array({Shortest(v.r), Shortest(v.g), Shortest(v.b), Shortest(v.a)}); }

// Uses the "keys" form with both tangents written out; the shorter list of points would lose them
// and come back as straight lines.
json Write(const AnimationCurve& v) {
    json keys = json::array();
    for (const Keyframe& k : v.keys())
        keys.push_back({{"time", Shortest(k.time)},
                        {"value", Shortest(k.value)},
                        {"in", Shortest(k.inTangent)},
                        {"out", Shortest(k.outTangent)}});
    return {{"keys", std::move(keys)}};
}

// Prefers the name; a value without one is written as its number.
json WriteEnum(int value, const EnumInfo& info) {
    if (const char* name = info.NameOf(value)) return name;
    return value;
}

std::string Describe(const json& j) {
    constexpr size_t kLimit = 60;
    std::string text;
    Quote(j, text, kLimit);
    // 57 characters and three dots make 60. Quote may overshoot the limit, so the final cut is
    // made here.
    if (text.size() > kLimit) text = text.substr(0, kLimit - 3) + "...";
    return text;
}

}  // namespace Engine::JsonValue
