/*
 * Collects a record's declared fields into a JSON object by visiting them. node_ is the shared
 * state: it points at the record or list element being filled, and Slot uses it to find where a
 * value lands. Nested records and lists redirect node_ and must put it back before the next field
 * of the outer record is visited. References and assets get their form from links_.
 */
#include "engine/data/JsonWriter.h"

#include "engine/core/Asset.h"
#include "engine/data/JsonValue.h"

namespace Engine {

nlohmann::json JsonWriter::WriteRecord(RecordAccess& record) {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json* outer = node_;
    node_ = &out;
    record.Reflect(*this);
    node_ = outer;
    return out;
}

nlohmann::json& JsonWriter::Slot(std::string_view name) { return name.empty() ? *node_ : (*node_)[std::string(name)]; }

void JsonWriter::Visit(std::string_view name, bool& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, int& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, float& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, std::string& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, Vector2& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, Vector3& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, Vector4& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, Quaternion& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, Color& v) { Slot(name) = JsonValue::Write(v); }
void JsonWriter::Visit(std::string_view name, AnimationCurve& v) { Slot(name) = JsonValue::Write(v); }

void JsonWriter::VisitEnum(std::string_view name, int& value, const EnumInfo& info) {
    Slot(name) = JsonValue::WriteEnum(value, info);
}

// An id that finds no object is written as null.
void JsonWriter::VisitRef(std::string_view name, ObjectId& id, const RefTarget&) {
    Object* target = Object::Find(id);
    Slot(name) = target ? links_.WriteRef(*target) : nullptr;
}

void JsonWriter::VisitAsset(std::string_view name, Asset*& asset, const AssetType&) {
    Slot(name) = asset ? links_.WriteAsset(*asset) : nullptr;
}

void JsonWriter::VisitList(std::string_view name, ListAccess& list) {
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json* outer = node_;
    for (size_t i = 0; i < list.Size(); ++i) {
        // The null is a placeholder for the element to fill. push_back may move the array's
        // storage, so node_ is pointed at the new last item on every turn.
        items.push_back(nullptr);
        node_ = &items.back();
        list.VisitElement(*this, i);
    }
    // Must come before Slot: node_ still points into `items`, and the list would otherwise be
    // stored inside its own last element.
    node_ = outer;
    Slot(name) = std::move(items);
}

// WriteRecord has restored node_ by the time it returns, so Slot looks in the outer record or
// element.
void JsonWriter::VisitRecord(std::string_view name, RecordAccess& record) { Slot(name) = WriteRecord(record); }

}  // namespace Engine
