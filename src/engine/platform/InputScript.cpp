#include "engine/platform/InputScript.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/JsonValue.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {
using nlohmann::json;

// Thrown only inside this file's parser; Parse turns it into an error message.
struct ScriptError {
    std::string message;
};

[[noreturn]] void Fail(size_t index, std::string_view field, std::string_view what) {
    std::string where = "entry " + std::to_string(index);
    if (!field.empty()) where += ", field '" + std::string(field) + "'";
    throw ScriptError{where + ": " + std::string(what)};
}

const json& Member(const json& object, size_t index, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) Fail(index, path + name, "missing");
    return *it;
}

float Number(const json& object, size_t index, const std::string& path, const char* name) {
    const json& v = Member(object, index, path, name);
    if (!v.is_number()) Fail(index, path + name, "expected a number, got " + Engine::JsonValue::Describe(v));
    return v.get<float>();
}

bool Bool(const json& v, size_t index, const std::string& field) {
    if (!v.is_boolean()) Fail(index, field, "expected true or false, got " + Engine::JsonValue::Describe(v));
    return v.get<bool>();
}

Vector2 Point(const json& object, size_t index, const std::string& path, const char* name) {
    const json& v = Member(object, index, path, name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(index, path + name, "expected [x, y], got " + Engine::JsonValue::Describe(v));
    return {v[0].get<float>(), v[1].get<float>()};
}

int Id(const json& object, size_t index, const std::string& path) {
    auto it = object.find("id");
    if (it == object.end()) return 0;
    if (!it->is_number_integer() || it->get<int>() < 0) Fail(index, path + "id", "expected a whole number of 0 or more, got " + Engine::JsonValue::Describe(*it));
    return it->get<int>();
}

TouchPhase Phase(const json& object, size_t index) {
    const json& v = Member(object, index, "touch.", "phase");
    static constexpr const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    if (v.is_string())
        for (int i = 0; i < 5; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<TouchPhase>(i);
    Fail(index, "touch.phase", "expected one of began, moved, stationary, ended, canceled, got " + Engine::JsonValue::Describe(v));
}

InputScript::Action ParseAction(const json& e, size_t index) {
    if (!e.is_object()) Fail(index, "", "expected an object, got " + Engine::JsonValue::Describe(e));
    InputScript::Action a;
    a.at = Number(e, index, "", "at");
    if (a.at < 0) Fail(index, "at", "must not be negative");
    std::string kind;
    for (auto& [name, value] : e.items()) {
        if (name == "at") continue;
        if (!kind.empty()) Fail(index, name, "one action per entry, this one already has '" + kind + "'");
        kind = name;
    }
    if (kind.empty()) Fail(index, "", "no action: expected touch, drag, key, focus or quit");
    const json& v = e[kind];
    if (kind == "touch" || kind == "drag" || kind == "key")
        if (!v.is_object()) Fail(index, kind, "expected an object, got " + Engine::JsonValue::Describe(v));
    if (kind == "touch") {
        a.kind = InputScript::Kind::Touch;
        a.id = Id(v, index, "touch.");
        a.phase = Phase(v, index);
        a.from = {Number(v, index, "touch.", "x"), Number(v, index, "touch.", "y")};
    } else if (kind == "drag") {
        a.kind = InputScript::Kind::Drag;
        a.id = Id(v, index, "drag.");
        a.from = Point(v, index, "drag.", "from");
        a.to = Point(v, index, "drag.", "to");
        a.duration = Number(v, index, "drag.", "duration");
        if (a.duration < 0) Fail(index, "drag.duration", "must not be negative");
    } else if (kind == "key") {
        a.kind = InputScript::Kind::Key;
        const json& name = Member(v, index, "key.", "name");
        a.key = name.is_string() ? KeyFromName(name.get<std::string>()) : Key::None;
        if (a.key == Key::None) Fail(index, "key.name", "unknown key " + Engine::JsonValue::Describe(name));
        a.flag = Bool(Member(v, index, "key.", "down"), index, "key.down");
    } else if (kind == "focus") {
        a.kind = InputScript::Kind::Focus;
        a.flag = Bool(v, index, "focus");
    } else if (kind == "quit") {
        a.kind = InputScript::Kind::Quit;
        if (!Bool(v, index, "quit")) Fail(index, "quit", "only true has a meaning");
    } else {
        Fail(index, kind, "unknown action: expected touch, drag, key, focus or quit");
    }
    return a;
}

PointerChange ChangeOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return PointerChange::Down;
        case TouchPhase::Ended: return PointerChange::Up;
        case TouchPhase::Canceled: return PointerChange::Cancel;
        default: return PointerChange::Move;  // a stationary entry holds the touch where it is
    }
}
}  // namespace

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "input script '" + path + "': cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    actions_.clear();
    drags_.clear();
    next_ = 0;
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "input script '" + sourceName + "': not valid JSON";
        return false;
    }
    if (!doc.is_array()) {
        error = "input script '" + sourceName + "': expected a list of actions";
        return false;
    }
    try {
        for (size_t i = 0; i < doc.size(); ++i) actions_.push_back(ParseAction(doc[i], i));
    } catch (const ScriptError& e) {
        actions_.clear();
        error = "input script '" + sourceName + "': " + e.message;
        return false;
    }
    // Entries may come in any order; equal times keep theirs.
    std::stable_sort(actions_.begin(), actions_.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
    drags_.reserve(actions_.size());
    return true;
}

void InputScript::Play(float now) {
    // Drags that began in an earlier frame move first, so a new drag shows its began phase alone.
    for (size_t i = 0; i < drags_.size();) {
        const Action& d = actions_[drags_[i]];
        const float t = d.duration > 0 ? (now - d.at) / d.duration : 1.f;
        if (t >= 1) {
            Input::QueuePointer(d.id, PointerChange::Move, d.to);
            Input::QueuePointer(d.id, PointerChange::Up, d.to);
            drags_.erase(drags_.begin() + static_cast<long>(i));
        } else {
            Input::QueuePointer(d.id, PointerChange::Move, d.from + (d.to - d.from) * t);
            ++i;
        }
    }
    while (next_ < actions_.size() && actions_[next_].at <= now) {
        const Action& a = actions_[next_];
        switch (a.kind) {
            case Kind::Touch: Input::QueuePointer(a.id, ChangeOf(a.phase), a.from); break;
            case Kind::Drag:
                Input::QueuePointer(a.id, PointerChange::Down, a.from);
                drags_.push_back(next_);
                break;
            case Kind::Key: Input::QueueKey(a.key, a.flag); break;
            case Kind::Focus: Application::SetFocus(a.flag); break;
            case Kind::Quit: Application::Quit(); break;
        }
        ++next_;
    }
}

}  // namespace Engine
