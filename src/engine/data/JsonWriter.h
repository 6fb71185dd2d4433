#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/data/FieldLinks.h"

namespace Engine {

// Dumps declared fields as a JSON object in the forms JsonReader reads back.
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(FieldLinks& links) : links_(links) {}

    template <class T>
    nlohmann::json Write(T& reflectable) {
        RecordOf<T> record(reflectable);
        return WriteRecord(record);
    }
    nlohmann::json WriteRecord(RecordAccess& record);

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, Vector2& v) override;
    void Visit(std::string_view name, Vector3& v) override;
    void Visit(std::string_view name, Vector4& v) override;
    void Visit(std::string_view name, Quaternion& v) override;
    void Visit(std::string_view name, Color& v) override;
    void Visit(std::string_view name, AnimationCurve& v) override;
    void VisitEnum(std::string_view name, int& value, const EnumInfo& info) override;
    void VisitRef(std::string_view name, ObjectId& id, const RefTarget& target) override;
    void VisitAsset(std::string_view name, Asset*& asset, const AssetType& type) override;
    void VisitList(std::string_view name, ListAccess& list) override;
    void VisitRecord(std::string_view name, RecordAccess& record) override;

private:
    // The slot a field goes to: the named member of the record, or the list element itself.
    nlohmann::json& Slot(std::string_view name);

    FieldLinks& links_;
    nlohmann::json* node_ = nullptr;
};

}  // namespace Engine
