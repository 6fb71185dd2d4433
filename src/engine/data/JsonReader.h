#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/data/FieldLinks.h"

namespace Engine {

// Loads declared fields from a JSON object. Absent fields keep their values; an unknown field, a value
// of the wrong form or a reference that names nothing stops the read with a message naming the field.
class JsonReader final : public FieldVisitor {
public:
    explicit JsonReader(FieldLinks& links) : links_(links) {}

    template <class T>
    bool Read(const nlohmann::json& fields, T& reflectable) {
        RecordOf<T> record(reflectable);
        return ReadRecord(fields, record);
    }
    bool ReadRecord(const nlohmann::json& fields, RecordAccess& record);
    // "field 'patrol[2].wait': expected a number, got \"long\"".
    const std::string& error() const { return error_; }

    void Visit(std::string_view name, bool& v) override { Value(name, v); }
    void Visit(std::string_view name, int& v) override { Value(name, v); }
    void Visit(std::string_view name, float& v) override { Value(name, v); }
    void Visit(std::string_view name, std::string& v) override { Value(name, v); }
    void Visit(std::string_view name, Vector2& v) override { Value(name, v); }
    void Visit(std::string_view name, Vector3& v) override { Value(name, v); }
    void Visit(std::string_view name, Vector4& v) override { Value(name, v); }
    void Visit(std::string_view name, Quaternion& v) override { Value(name, v); }
    void Visit(std::string_view name, Color& v) override { Value(name, v); }
    void Visit(std::string_view name, AnimationCurve& v) override { Value(name, v); }
    void VisitEnum(std::string_view name, int& value, const EnumInfo& info) override;
    void VisitRef(std::string_view name, ObjectId& id, const RefTarget& target) override;
    void VisitAsset(std::string_view name, Asset*& asset, const AssetType& type) override;
    void VisitList(std::string_view name, ListAccess& list) override;
    void VisitRecord(std::string_view name, RecordAccess& record) override;

private:
    // Runs read(node) on the named field's JSON, if present, with the field's name on the path.
    template <class F>
    void WithField(std::string_view name, F&& read);
    template <class T>
    void Value(std::string_view name, T& v);
    void Fail(const std::string& message);
    void ReadObject(const nlohmann::json& node, RecordAccess& record);

    FieldLinks& links_;
    const nlohmann::json* node_ = nullptr;      // the record being read, or the list element
    std::vector<std::string>* seen_ = nullptr;  // names of the record's fields declared so far
    std::vector<std::string> path_;
    std::string error_;
};

}  // namespace Engine
