/*
 * Types with fields list them by name in Reflect, and the tests drive that one method both to fill
 * an object from JSON and to write it out again. Probe carries the fields and notes what it saw
 * when it woke, while types with no fields or a throwing Reflect supply the mismatches and
 * failures. SetUp runs before each test, so scenes and assets may name these types from the test's
 * first line.
 */
#pragma once
// Test-only component and asset types covering every field kind, and a fixture that registers them
// and points the asset root at tests/engine/data/fixtures.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "support/EngineFixture.h"

namespace DataTest {

// Alert is third in the list but has the value 5, so mixing up position and value would show.
enum class Mode { Idle = 0, Patrol = 1, Alert = 5 };
VELMORA_ENUM(Mode, {"Idle", 0}, {"Patrol", 1}, {"Alert", 5})

struct Waypoint {
    Engine::Vector3 point{0, 0, 0};
    float wait = 0;
    void Reflect(Engine::FieldVisitor& v) {
        Field(v, "point", point);
        Field(v, "wait", wait);
    }
};

class TestSettings : public Engine::Asset {
    VELMORA_ASSET(TestSettings)
public:
    float speed = 1;
    int lives = 3;
    void Reflect(Engine::FieldVisitor& v) override {
        Field(v, "speed", speed);
        Field(v, "lives", lives);
    }
    // An empty string means valid: zero lives passes, -1 fails. The loader puts the file and the
    // type name before this text.
    std::string Validate() const override { return lives < 0 ? "field 'lives' must not be negative" : ""; }
};

class OtherSettings : public Engine::Asset {
    VELMORA_ASSET(OtherSettings)
};

// Asset code that fails while its fields load.
class ThrowingSettings : public Engine::Asset {
    VELMORA_ASSET(ThrowingSettings)
public:
    void Reflect(Engine::FieldVisitor&) override { throw std::runtime_error("ThrowingSettings cannot load"); }
};

class Probe : public Engine::Component {
    VELMORA_COMPONENT(Probe)
public:
    bool flag = false;
    int count = 0;
    float speed = 1;
    std::string label;
    Engine::Vector2 v2{0, 0};
    Engine::Vector3 v3{0, 0, 0};
    Engine::Vector4 v4{0, 0, 0, 0};
    Engine::Quaternion rotation = Engine::kIdentity;
    Engine::Color color;
    Engine::AnimationCurve curve;
    Mode mode = Mode::Idle;
    Engine::Ref<Probe> target;
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::Transform> anchor;
    TestSettings* settings = nullptr;
    std::vector<int> counts;
    // Elements of a vector<bool> are proxies, not bool&, so they can't be visited through the same
    // reference as a plain bool.
    std::vector<bool> flags;
    std::vector<Waypoint> waypoints;
    std::vector<Engine::Ref<Probe>> peers;
    Waypoint home;

    // Shared by every Probe and alive for the whole process, so SetUp has to zero it.
    inline static int awakeCount = 0;
    float targetSpeedAtAwake = -1;  // what the target looked like when this one woke

    void Awake() override {
        ++awakeCount;
        // The target's fields must be loaded before this runs, or its default speed of 1 is
        // recorded instead of the one in the file.
        if (target) targetSpeedAtAwake = target->speed;
    }

    // A member left out here is neither loaded nor dumped, as with targetSpeedAtAwake. The strings
    // are the JSON keys and also appear in error messages, so renaming one breaks fixtures and
    // expected texts.
    void Reflect(Engine::FieldVisitor& v) override {
        Field(v, "flag", flag);
        Field(v, "count", count);
        Field(v, "speed", speed);
        Field(v, "label", label);
        Field(v, "v2", v2);
        Field(v, "v3", v3);
        Field(v, "v4", v4);
        Field(v, "rotation", rotation);
        Field(v, "color", color);
        Field(v, "curve", curve);
        Field(v, "mode", mode);
        Field(v, "target", target);
        Field(v, "object", object);
        Field(v, "anchor", anchor);
        Field(v, "settings", settings);
        Field(v, "counts", counts);
        Field(v, "flags", flags);
        Field(v, "waypoints", waypoints);
        Field(v, "peers", peers);
        Field(v, "home", home);
    }
};

// A type with no fields, for references that must find a Probe and don't.
class Marker : public Engine::Component {
    VELMORA_COMPONENT(Marker)
};

// Component code that fails while its fields load.
class Thrower : public Engine::Component {
    VELMORA_COMPONENT(Thrower)
public:
    void Reflect(Engine::FieldVisitor&) override { throw std::runtime_error("Thrower cannot load"); }
};

class Fixture : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::TypeRegistry::RegisterComponent<Probe>();
        Engine::TypeRegistry::RegisterComponent<Marker>();
        Engine::TypeRegistry::RegisterComponent<Thrower>();
        Engine::TypeRegistry::RegisterAsset<TestSettings>();
        Engine::TypeRegistry::RegisterAsset<OtherSettings>();
        Engine::TypeRegistry::RegisterAsset<ThrowingSettings>();
        Engine::Assets::SetRoot(FixtureRoot());
        Probe::awakeCount = 0;
    }
    // __FILE__ names this header, whichever test includes it, so the source tree must be present
    // when the tests run.
    static std::string FixtureRoot() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }
};

}  // namespace DataTest
