#pragma once
// The JSON forms of field values, shared by the field reader and writer and by object properties.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine::JsonValue {

// Each Read leaves `out` alone and sets `error` ("expected a number, got \"wide\"") on a bad value.
bool Read(const nlohmann::json& j, bool& out, std::string& error);
bool Read(const nlohmann::json& j, int& out, std::string& error);
bool Read(const nlohmann::json& j, float& out, std::string& error);
bool Read(const nlohmann::json& j, std::string& out, std::string& error);
bool Read(const nlohmann::json& j, Vector2& out, std::string& error);         // [x, y]
bool Read(const nlohmann::json& j, Vector3& out, std::string& error);         // [x, y, z]
bool Read(const nlohmann::json& j, Vector4& out, std::string& error);         // [x, y, z, w]
bool Read(const nlohmann::json& j, Quaternion& out, std::string& error);      // Euler degrees [x, y, z]
bool Read(const nlohmann::json& j, Color& out, std::string& error);           // [r, g, b(, a)] or "#RRGGBB(AA)"
bool Read(const nlohmann::json& j, AnimationCurve& out, std::string& error);  // [[t, v], ...] or {"keys": [...]}
bool ReadEnum(const nlohmann::json& j, int& out, const EnumInfo& info, std::string& error);  // name or number

nlohmann::json Write(bool v);
nlohmann::json Write(int v);
nlohmann::json Write(float v);
nlohmann::json Write(const std::string& v);
nlohmann::json Write(const Vector2& v);
nlohmann::json Write(const Vector3& v);
nlohmann::json Write(const Vector4& v);
nlohmann::json Write(const Quaternion& v);
nlohmann::json Write(const Color& v);
nlohmann::json Write(const AnimationCurve& v);
nlohmann::json WriteEnum(int value, const EnumInfo& info);

// A short quote of a value for messages.
std::string Describe(const nlohmann::json& j);

}  // namespace Engine::JsonValue
