/*
 * Plays timed input from a JSON script and records live input back into the same format. Parse
 * checks every entry, separates the frame steps and the seed from the timed actions, and sorts the
 * actions by time; Play then walks them once, passing what is due to Input's queue or to
 * Application. The recorder works the other way: it observes the changes as they are queued,
 * stamps them with the time when the next frame begins, and writes them out with Json. Play must
 * run before Input::BeginFrame for its changes to count in that frame.
 */
#include "engine/platform/InputScript.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/JsonValue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {
using nlohmann::json;

// Thrown only inside this file's parser; Parse turns it into an error message.
struct ScriptError {
    std::string message;
};

// The index counts from 0 in file order. A touch without x in the fourth entry gives "entry 3,
// field 'touch.x': missing".
[[noreturn]] void Fail(size_t index, std::string_view field, std::string_view what) {
    std::string where = "entry " + std::to_string(index);
    if (!field.empty()) where += ", field '" + std::string(field) + "'";
    throw ScriptError{where + ": " + std::string(what)};
}

// `path` only prefixes the name in the error message; the lookup uses `name` alone. The reference
// points into the parsed document and is valid only as long as that is.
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

// Without an id the action drives finger 0, the one the left mouse button uses.
int Id(const json& object, size_t index, const std::string& path) {
    auto it = object.find("id");
    if (it == object.end()) return 0;
    if (!it->is_number_integer() || it->get<int>() < 0)
        Fail(index, path + "id", "expected a whole number of 0 or more, got " + Engine::JsonValue::Describe(*it));
    return it->get<int>();
}

TouchPhase Phase(const json& object, size_t index) {
    const json& v = Member(object, index, "touch.", "phase");
    // In the order of TouchPhase, because the index found is cast to it. A value that is no string
    // falls through to the same error as an unknown name.
    static constexpr const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    if (v.is_string())
        for (int i = 0; i < 5; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<TouchPhase>(i);
    Fail(index, "touch.phase",
         "expected one of began, moved, stationary, ended, canceled, got " + Engine::JsonValue::Describe(v));
}

InputScript::Action ParseAction(const json& e, size_t index) {
    if (!e.is_object()) Fail(index, "", "expected an object, got " + Engine::JsonValue::Describe(e));
    InputScript::Action a;
    a.at = Number(e, index, "", "at");
    if (a.at < 0) Fail(index, "at", "must not be negative");
    std::string kind;
    // Takes the one member besides "at" as the action, wherever it stands. An entry with both
    // "key" and "quit" fails at the second one met, and the message names the first.
    for (auto& [name, value] : e.items()) {
        if (name == "at") continue;
        if (!kind.empty()) Fail(index, name, "one action per entry, this one already has '" + kind + "'");
        kind = name;
    }
    if (kind.empty()) Fail(index, "", "no action: expected touch, drag, key, focus, quit or frames");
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
        // A name that is not a string becomes Key::None as well, so both mistakes end in the same
        // error.
        a.key = name.is_string() ? KeyFromName(name.get<std::string>()) : Key::None;
        if (a.key == Key::None) Fail(index, "key.name", "unknown key " + Engine::JsonValue::Describe(name));
        a.flag = Bool(Member(v, index, "key.", "down"), index, "key.down");
    } else if (kind == "focus") {
        a.kind = InputScript::Kind::Focus;
        a.flag = Bool(v, index, "focus");
    } else if (kind == "quit") {
        a.kind = InputScript::Kind::Quit;
        // False is refused rather than ignored, so an entry that would do nothing cannot pass as a
        // working one.
        if (!Bool(v, index, "quit")) Fail(index, "quit", "only true has a meaning");
    } else {
        Fail(index, kind, "unknown action: expected touch, drag, key, focus, quit or frames");
    }
    return a;
}

// {"at": 0, "frames": [step, ...]}: the steps are seconds of real time, each above 0 and at most 1.
void ParseFrames(const json& e, size_t index, std::vector<double>& steps) {
    // An empty list is refused below, so steps already present mean that an earlier entry listed
    // them.
    if (!steps.empty()) Fail(index, "frames", "only one entry may list the frames");
    // The caller has found "frames" and Number below demands "at", so a size of 2 leaves no room
    // for a stray member.
    if (e.size() != 2) Fail(index, "", "a frames entry holds only 'at' and 'frames'");
    if (Number(e, index, "", "at") != 0) Fail(index, "at", "the frames start with the run: expected 0");
    const json& list = e.at("frames");
    if (!list.is_array() || list.empty())
        Fail(index, "frames", "expected a list of time steps, got " + Engine::JsonValue::Describe(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& step = list[i];
        if (!step.is_number() || !(step.get<double>() > 0 && step.get<double>() <= 1))
            Fail(index, "frames[" + std::to_string(i) + "]",
                 "expected seconds above 0 and at most 1, got " + Engine::JsonValue::Describe(step));
        steps.push_back(step.get<double>());
    }
}

// The entries that are not timed actions but say how the run goes: its frames and its seed.
bool ParseRunEntry(const json& e, size_t index, std::vector<double>& steps, std::optional<unsigned>& seed) {
    // Left to ParseAction, which reports the wrong type. False means "not a run entry", while a
    // malformed run entry throws.
    if (!e.is_object()) return false;
    if (e.contains("frames")) {
        ParseFrames(e, index, steps);
        return true;
    }
    if (!e.contains("seed")) return false;
    if (seed) Fail(index, "seed", "only one entry may name the seed");
    if (e.size() != 2 || Number(e, index, "", "at") != 0)
        Fail(index, "", "a seed entry holds only \"at\": 0 and 'seed'");
    const json& v = e.at("seed");
    // The JSON parser stores whole numbers of 0 or more as unsigned, so -1 and 1.5 both fail here.
    // The limit is compared in the wider type, before the value is narrowed to unsigned.
    if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xffffffffull)
        Fail(index, "seed", "expected a whole number from 0 to 4294967295, got " + Engine::JsonValue::Describe(v));
    seed = v.get<unsigned>();
    return true;
}

// Moved and stationary both become Move: Input works out again which of the two to show, from
// whether the position changed.
PointerChange ChangeOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return PointerChange::Down;
        case TouchPhase::Ended: return PointerChange::Up;
        case TouchPhase::Canceled: return PointerChange::Cancel;
        default: return PointerChange::Move;  // a stationary entry holds the touch where it is
    }
}
}  // namespace

// When the file cannot be read, Parse is not reached and a script loaded earlier stays in place; a
// parse error, in contrast, leaves the script empty.
bool InputScript::LoadFile(const std::string& path, std::string& error) {
    // Only a regular file of bounded size: a pipe would block, a link to a device would never end.
    std::string text, reason;
    if (!ReadFile(path, text, reason)) {
        error = "input script: " + reason;
        return false;
    }
    return Parse(text, path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    // Everything goes, playback position included, so one object can load several scripts. The
    // running drags are indices into the old actions and would point at the wrong entries.
    actions_.clear();
    frameSteps_.clear();
    seed_.reset();
    drags_.clear();
    next_ = 0;
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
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
        for (size_t i = 0; i < doc.size(); ++i) {
            if (!ParseRunEntry(doc[i], i, frameSteps_, seed_)) actions_.push_back(ParseAction(doc[i], i));
        }
    } catch (const ScriptError& e) {
        // Entries before the bad one were already stored; clearing them keeps half a script from
        // being played.
        actions_.clear();
        frameSteps_.clear();
        seed_.reset();
        error = "input script '" + sourceName + "': " + e.message;
        return false;
    }
    // Entries may come in any order; equal times keep theirs.
    std::stable_sort(actions_.begin(), actions_.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
    // Each action starts at most one drag, so this is room enough and Play never has to grow the
    // list.
    drags_.reserve(actions_.size());
    return true;
}

void InputScript::Play(float now) {
    // Drags that began in an earlier frame move first, so a new drag shows its began phase alone.
    for (size_t i = 0; i < drags_.size();) {
        const Action& d = actions_[drags_[i]];
        // For a drag at 1.0 from [270, 200] to [270, 320] lasting 0.5, a frame at 1.25 gives t =
        // 0.5 and the point [270, 260]. A frame at 1.6 gives 1.2, which ends the drag exactly at
        // `to`, with no overshoot. A duration of 0 ends it on the call after the one that began
        // it.
        const float t = d.duration > 0 ? (now - d.at) / d.duration : 1.f;
        if (t >= 1) {
            Input::QueuePointer(d.id, PointerChange::Move, d.to);
            Input::QueuePointer(d.id, PointerChange::Up, d.to);
            // The next drag slides into this slot, so `i` stays where it is.
            drags_.erase(drags_.begin() + static_cast<long>(i));
        } else {
            Input::QueuePointer(d.id, PointerChange::Move, d.from + (d.to - d.from) * t);
            ++i;
        }
    }
    // After a long frame several entries may be due: they all go out in this call, in time order,
    // and next_ keeps any from being sent twice.
    while (next_ < actions_.size() && actions_[next_].at <= now) {
        const Action& a = actions_[next_];
        switch (a.kind) {
            case Kind::Touch: Input::QueuePointer(a.id, ChangeOf(a.phase), a.from); break;
            case Kind::Drag:
                Input::QueuePointer(a.id, PointerChange::Down, a.from);
                // Picked up by the loop above from the next call on.
                drags_.push_back(next_);
                break;
            case Kind::Key: Input::QueueKey(a.key, a.flag); break;
            case Kind::Focus: Application::SetFocus(a.flag); break;
            case Kind::Quit: Application::Quit(); break;
        }
        ++next_;
    }
}

void InputRecorder::Start(unsigned seed) {
    // A second Start while recording changes nothing, not even the seed.
    if (recording_) return;
    recording_ = true;
    seed_ = seed;
    Input::SetObserver(this);
    Application::focusChanged.Add(nullptr, this, [this](bool focused) { OnFocus(focused); });
}

// Run by the destructor too: Input holds a plain pointer to this object and the focus callback
// captures it, so both must be let go before it dies. The early return keeps a repeated Stop from
// removing an observer that someone else has set since.
void InputRecorder::Stop() {
    if (!recording_) return;
    recording_ = false;
    Input::SetObserver(nullptr);
    Application::focusChanged.Remove(nullptr, this);
}

void InputRecorder::OnPointer(int fingerId, PointerChange change, Vector2 position) {
    // `down_` follows the changes as they are queued, ahead of what Input shows. A move, up or
    // cancel of a finger that is not in it is left out of the script.
    const auto finger = std::find(down_.begin(), down_.end(), fingerId);
    Action a;
    a.kind = Kind::Touch;
    a.id = fingerId;
    a.from = position;
    switch (change) {
        case PointerChange::Down:
            a.phase = TouchPhase::Began;
            if (finger == down_.end()) down_.push_back(fingerId);
            break;
        case PointerChange::Move:
            if (finger == down_.end()) return;  // a mouse moving with no button down
            a.phase = TouchPhase::Moved;
            break;
        case PointerChange::Up:
        case PointerChange::Cancel:
            if (finger == down_.end()) return;
            a.phase = change == PointerChange::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            down_.erase(finger);
            break;
    }
    actions_.push_back(a);
}

// Like the other recorded changes, it keeps a time of 0 until OnBeginFrame stamps it.
void InputRecorder::OnKey(Key key, bool down) {
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.flag = down;
    actions_.push_back(a);
}

void InputRecorder::OnFocus(bool focused) {
    Action a;
    a.kind = Kind::Focus;
    a.flag = focused;
    actions_.push_back(a);
}

// What was queued since the last frame takes effect in this one.
void InputRecorder::OnBeginFrame() {
    // Input calls this before it applies the queue. Three changes queued ahead of a frame at 2.5
    // all get 2.5, and a replay queues them for that same frame. A pointer change that Input holds
    // back keeps this time too, as the replay holds it back in the same way.
    for (; stamped_ < actions_.size(); ++stamped_) actions_[stamped_].at = Time::unscaledTime();
}

void InputRecorder::AddQuit() {
    // Stamps what is still waiting, so that it is written and stands before the quit.
    OnBeginFrame();
    Action a;
    a.kind = Kind::Quit;
    a.at = Time::unscaledTime();
    actions_.push_back(a);
    // Counts the quit as stamped; otherwise Json would leave it out and a later frame would
    // overwrite its time.
    stamped_ = actions_.size();
}

std::string InputRecorder::Json() const {
    // Must match the order of TouchPhase and the names that Phase accepts.
    static constexpr const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
    // The seed entry is always written, so each later entry can simply start with a comma.
    std::string out = fmt::format("[\n  {{\"at\": 0, \"seed\": {}}}", seed_);
    // Times and steps are written in their shortest exact form, so a replay reads back the same values.
    if (!steps_.empty()) out += fmt::format(",\n  {{\"at\": 0, \"frames\": [{}]}}", fmt::join(steps_, ", "));
    // Stops at stamped_: changes that no frame has taken up yet have no time and did not affect
    // the run.
    for (size_t i = 0; i < stamped_; ++i) {
        const Action& a = actions_[i];
        out += fmt::format(",\n  {{\"at\": {}, ", a.at);
        switch (a.kind) {
            case Kind::Touch:
                // In a format string a doubled brace prints one, so the run of braces at the end
                // closes the touch object and then the entry.
                out += fmt::format("\"touch\": {{\"id\": {}, \"phase\": \"{}\", \"x\": {}, \"y\": {}}}}}", a.id,
                                   phases[static_cast<int>(a.phase)], a.from.x, a.from.y);
                break;
            case Kind::Key:
                out += fmt::format("\"key\": {{\"name\": \"{}\", \"down\": {}}}}}", KeyName(a.key), a.flag);
                break;
            case Kind::Focus: out += fmt::format("\"focus\": {}}}", a.flag); break;
            // Appended as plain text, not as a format string, so the single brace stands for
            // itself.
            case Kind::Quit: out += "\"quit\": true}"; break;
            case Kind::Drag: break;  // never recorded: a drag is a scripted gesture
        }
    }
    return out + "\n]\n";
}

}  // namespace Engine
