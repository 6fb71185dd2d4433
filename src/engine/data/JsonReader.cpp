/*
 * Fills a record's declared fields from a JSON object by letting the record call back into the
 * reader, one Visit per field. ReadObject sets node_ to the JSON in hand and seen_ to the names
 * asked for, and each Visit goes through WithField to find its value. The first failure is kept in
 * error_, which turns the later visits into no-ops. Nested records and lists save and restore
 * node_, so the order of entering and leaving matters.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>

#include "engine/data/JsonValue.h"

namespace Engine {

// Clears the last read's state, so one reader can serve many records in turn. Nested records must
// use ReadObject instead, as this would wipe the path and error in progress. Fields read before a
// failure keep their new values.
bool JsonReader::ReadRecord(const nlohmann::json& fields, RecordAccess& record) {
    error_.clear();
    path_.clear();
    ReadObject(fields, record);
    return error_.empty();
}

void JsonReader::ReadObject(const nlohmann::json& node, RecordAccess& record) {
    if (!node.is_object()) return Fail("expected an object of fields, got " + JsonValue::Describe(node));
    const nlohmann::json* outerNode = node_;
    std::vector<std::string>* outerSeen = seen_;
    std::vector<std::string> seen;
    node_ = &node;
    seen_ = &seen;
    record.Reflect(*this);
    node_ = outerNode;
    seen_ = outerSeen;
    // After an error WithField stops adding to `seen`, so fields that are declared would look
    // unknown below.
    if (!error_.empty()) return;
    for (auto& [key, value] : node.items())
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
            path_.push_back(key);
            Fail("unknown field");
            path_.pop_back();
            return;
        }
}

// An empty name means node_ is itself the value, as for a list element. A name is marked as seen
// before the lookup, so an absent field is simply skipped.
template <class F>
void JsonReader::WithField(std::string_view name, F&& read) {
    if (!error_.empty()) return;
    const nlohmann::json* field = node_;
    if (!name.empty()) {
        seen_->emplace_back(name);
        auto it = node_->find(name);
        if (it == node_->end()) return;
        field = &*it;
    }
    path_.emplace_back(name);
    read(*field);
    path_.pop_back();
}

template <class T>
void JsonReader::Value(std::string_view name, T& v) {
    WithField(name, [&](const nlohmann::json& j) {
        std::string message;
        if (!JsonValue::Read(j, v, message)) Fail(message);
    });
}

// Keeps the first message only. The path "patrol", "[2]", "", "wait" becomes patrol[2].wait: empty
// parts are dropped before front() is called on them, and an index gets no dot.
void JsonReader::Fail(const std::string& message) {
    if (!error_.empty()) return;
    std::string field;
    for (const std::string& part : path_) {
        if (part.empty()) continue;
        if (!field.empty() && part.front() != '[') field += '.';
        field += part;
    }
    error_ = field.empty() ? message : "field '" + field + "': " + message;
}

void JsonReader::VisitEnum(std::string_view name, int& value, const EnumInfo& info) {
    WithField(name, [&](const nlohmann::json& j) {
        std::string message;
        if (!JsonValue::ReadEnum(j, value, info, message)) Fail(message);
    });
}

void JsonReader::VisitRef(std::string_view name, ObjectId& id, const RefTarget& target) {
    WithField(name, [&](const nlohmann::json& j) {
        std::string message;
        if (j.is_null())
            id = {};
        else if (!links_.ReadRef(j, target, id, message))
            Fail(message);
    });
}

void JsonReader::VisitAsset(std::string_view name, Asset*& asset, const AssetType& type) {
    WithField(name, [&](const nlohmann::json& j) {
        std::string message;
        if (j.is_null())
            asset = nullptr;
        else if (!links_.ReadAsset(j, type, asset, message))
            Fail(message);
    });
}

void JsonReader::VisitList(std::string_view name, ListAccess& list) {
    WithField(name, [&](const nlohmann::json& j) {
        if (!j.is_array()) return Fail("expected a list, got " + JsonValue::Describe(j));
        // The list takes the JSON's length before any element is read, so an empty array empties
        // it and a bad element leaves it already resized.
        list.Resize(j.size());
        const nlohmann::json* outer = node_;
        for (size_t i = 0; i < j.size() && error_.empty(); ++i) {
            node_ = &j[i];
            path_.push_back("[" + std::to_string(i) + "]");
            list.VisitElement(*this, i);
            path_.pop_back();
        }
        // Back to the enclosing record, or its next named field would be looked up in the last
        // element.
        node_ = outer;
    });
}

void JsonReader::VisitRecord(std::string_view name, RecordAccess& record) {
    WithField(name, [&](const nlohmann::json& j) { ReadObject(j, record); });
}

}  // namespace Engine
