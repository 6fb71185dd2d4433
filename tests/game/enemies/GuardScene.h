/*
 * Describes a level as JSON and loads it through the scene manager, so that components are filled
 * from fields and references instead of by hand. A test turns each GuardSpec into an object with
 * Guard, adds any Route objects and passes them all to Load, which zeroes the clock and the
 * counters before it builds the scene. StepTo then runs the frames, and the finders look guards up
 * by name to read their state. Names also tie a guard's components together, so each guard in a
 * scene needs its own.
 */
#pragma once
// Small guard levels written as scene JSON: a 30 x 30 m floor with its navmesh, a game manager on the
// test's own tuning, the player and guards of any type, stepped in exact 20 ms frames.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Registration.h"
#include "game/feel/Registration.h"
#include "game/flow/GameManager.h"
#include "game/flow/Registration.h"
#include "game/flow/TempDataFolder.h"
#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/player/PlayerController.h"
#include "game/player/Registration.h"
#include "game/view/Registration.h"
#include "game/weapons/BaseWeapon.h"
#include "support/EngineFixture.h"

namespace Test {

using nlohmann::json;

// A gun that counts its shots.
class CountingGun final : public BaseWeapon {
    VELMORA_COMPONENT(CountingGun)
public:
    // Keeps the value it was given so that a test can read which damage the weapon was set up
    // with.
    void Init(int value) override { damage = value; }
    void Shoot() override { ++shots; }
    int damage = 0;
    int shots = 0;
};

// One guard of a scene: its type, where it stands, what it starts doing and its agent. The agent
// stands still until a behaviour moves it (speed 0), so no arrival is reported before the first walk.
struct GuardSpec {
    std::string name = "Guard";
    std::string type = "EnemyMelee";
    Engine::Vector3 position{0, 0, 0};
    float yaw = 0;
    std::string behavior = "Guard";
    std::string route;  // path of a route object, or none
    float stoppingDistance = 0.5f;
    float viewDistance = 0;  // blind unless a test lets it see
    bool gun = false;        // a CountingGun as the weapon
};

class GuardScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene JSON names components by type, so every type a level may use is registered
        // before the first Load.
        Engine::RegisterPhysicsTypes();
        Engine::RegisterNavigationTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterRenderTypes();
        Game::RegisterFlowTypes();
        Game::RegisterPlayerTypes();
        Game::RegisterFeelTypes();
        Game::RegisterEnemyTypes();
        Game::RegisterViewTypes();
        Engine::TypeRegistry::RegisterComponent<CountingGun>();
        upgrades.UpgradeSettings = {{MirkUpgradeTypes::Armor, {{0, 100}}}, {MirkUpgradeTypes::Intimidation, {{0, 1}}}};
        // Only a pointer is handed over, so the table is a member of the fixture and lives as long
        // as the settings do.
        settings.MirkUpgradeSettings = &upgrades;
        // Without random blinking, each run sees the same thing at the same time.
        settings.RandomizeBlinking = false;
        settings.BlinkingCycleTime = 1000;  // the eyes close over 300 s: wide open for any test
        // These events are static and outlive the fixture. The fixture's address serves as the key
        // by which TearDown finds the handlers again.
        BaseEnemy::OnAnnounceEnemy.Add(nullptr, this, [this] { ++announced; });
        BaseEnemy::OnDeath.Add(nullptr, this, [this] { ++deaths; });
        GameManager::OnLevelCleared.Add(nullptr, this, [this] { ++cleared; });
    }
    void TearDown() override {
        // A handler left behind would write to the counters of a destroyed fixture when a later
        // test raises the event.
        BaseEnemy::OnAnnounceEnemy.Remove(nullptr, this);
        BaseEnemy::OnDeath.Remove(nullptr, this);
        GameManager::OnLevelCleared.Remove(nullptr, this);
        EngineFixture::TearDown();
    }

    static json Guard(const GuardSpec& g) {
        const std::string& n = g.name;
        // The animation script and the agent sit on the guard's own object, so both references are
        // simply its name.
        json controller{{"BehaviorData", {{"AnimationScript", {{"ref", n}}}, {"NavMeshAgent", {{"ref", n}}}}}};
        // An optional key is left out rather than written empty, so no reference to a nameless
        // object has to be resolved.
        if (!g.route.empty()) controller["PatrolRoute"] = {{"ref", g.route}};
        if (g.gun) controller["BehaviorData"]["Weapon"] = {{"ref", n}};
        // In nlohmann's brace lists, a list made up only of pairs that start with a string becomes
        // an object and anything else an array. So the position turns into three numbers and a
        // component into an object; a missing or extra pair of braces changes the shape without a
        // compile error.
        json guard{
            {"name", n},
            {"tag", "Enemy"},
            {"layer", "Enemy"},
            {"position", {g.position.x, g.position.y, g.position.z}},
            {"rotation", {0, g.yaw, 0}},
            {"components",
             {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
              {{"type", "Animator"}, {"fields", {{"controller", {{"asset", "animators/Guard"}}}}}},
              {{"type", "AnimationScript"}},
              {{"type", "NavMeshAgent"},
               {"fields", {{"speed", 0}, {"stoppingDistance", g.stoppingDistance}, {"angularSpeed", 540}}}},
              {{"type", "EnemyView"}, {"fields", {{"visionSector", {{"ref", n + "/Eyes"}}}}}},
              {{"type", "BehaviorController"}, {"fields", controller}},
              {{"type", g.type},
               {"fields",
                {{"enemyView", {{"ref", n}}},
                 {"behaviorController", {{"ref", n}}},
                 {"currentBehavior", g.behavior}}}}}},
            {"children",
             {{{"name", "Eyes"},
               {"position", {0, 0.6, 0.3}},
               {"components",
                {{{"type", "VisionSector"},
                  {"fields", {{"EnvironmentLayer", 10}, {"PlayerLayer", 8}, {"viewDistance", g.viewDistance}}}}}}}}}};
        // The other half of the gun option: the weapon reference above names this object, so the
        // component must be on it.
        if (g.gun) guard["components"].push_back({{"type", "CountingGun"}});
        return guard;
    }
    // A route object with one child point per position.
    static json Route(const std::string& name, const std::vector<Engine::Vector3>& points) {
        // An explicit array, so a route without points still has an empty list of children and not
        // null.
        json children = json::array();
        // Points are numbered from 1 in the order given, so two positions become P1 and P2.
        for (size_t i = 0; i < points.size(); ++i)
            children.push_back(
                {{"name", "P" + std::to_string(i + 1)}, {"position", {points[i].x, points[i].y, points[i].z}}});
        return {{"name", name}, {"children", children}};
    }

    // Loads the level: floor, the player at `player`, then `objects`. Returns the load error, or empty.
    std::string Load(const std::vector<json>& objects, Engine::Vector3 player = {0, 0, -10}) {
        // The floor box is 1 m thick and centred at -0.5, which puts its top at height 0. The
        // player's capsule is 2 m high with its centre 1 m up, so it stands exactly on that.
        json scene{
            {"objects",
             {{{"name", "Floor"},
               {"position", {0, -0.5, 0}},
               {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {30, 1, 30}}}}}}}},
              {{"name", "Player"},
               {"tag", "Player"},
               {"layer", "Player"},
               {"position", {player.x, player.y, player.z}},
               {"components",
                {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}}}},
                 {{"type", "PlayerController"}}}}}}}};
        for (const json& o : objects) scene["objects"].push_back(o);
        Engine::SceneManager::SetSceneList({"Yard"});
        // The JSON is captured by value because the scene manager keeps the builder after Load has
        // returned and its local is gone.
        Engine::SceneManager::SetBuilder([this, scene](Engine::Scene& s) {
            {
                // The batch holds back waking until the settings are in place. Its scope closes
                // before the other objects are built, so the manager is ready by the time the
                // guards wake.
                Engine::CreationBatch batch;
                s.CreateObject("GameManager")->AddComponent<GameManager>()->SetSettings(&settings);
            }
            Engine::ObjectBuilder builder(s);
            return builder.BuildScene(scene, "Yard.json") ? std::string() : builder.error();
        });
        // Zeroed before loading, so a second Load in one test counts afresh and anything raised
        // during the load is included.
        announced = deaths = cleared = 0;
        // StepTo measures from this zero: StepTo(0.1) runs five frames of 0.02 s, and its small
        // tolerance keeps rounding from adding a sixth.
        clock->Set(0);
        Engine::Time::Reset();
        return Engine::SceneManager::LoadSceneNow("Yard");
    }

    Engine::GameObject* Find(const std::string& path) const {
        return Engine::SceneManager::GetActiveScene().FindByPath(path);
    }
    // Gives null when no object has the name, unlike the accessors below, which need the guard to
    // exist. T picks a concrete enemy type.
    template <class T = BaseEnemy>
    T* Enemy(const std::string& name = "Guard") const {
        Engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    BehaviorController& Controller(const std::string& name = "Guard") const {
        return *Find(name)->GetComponent<BehaviorController>();
    }
    Engine::NavMeshAgent& Agent(const std::string& name = "Guard") const {
        return *Find(name)->GetComponent<Engine::NavMeshAgent>();
    }
    // The sector sits on the child that Guard names Eyes, hence the path and not just the name.
    VisionSector& Eyes(const std::string& name = "Guard") const {
        return *Find(name + "/Eyes")->GetComponent<VisionSector>();
    }
    PlayerController& Player() const { return *PlayerController::Instance(); }
    // Sets the position outright, so the player gets there without walking or passing anything on
    // the way.
    void MovePlayer(const Engine::Vector3& to) const { Player().transform().SetPosition(to); }

    // The running behaviour; Guard before the first switch.
    EnemyBehaviors Behavior(const std::string& name = "Guard") const {
        // CurrentBehavior writes into this variable, and the starting value stands if it has
        // nothing to report.
        EnemyBehaviors kind = EnemyBehaviors::Guard;
        Controller(name).CurrentBehavior(kind);
        return kind;
    }
    AnimationStates Anim(const std::string& name = "Guard") const {
        return Find(name)->GetComponent<AnimationScript>()->CurrentAnimState();
    }
    Engine::Vector3 Position(const std::string& path = "Guard") const { return Find(path)->transform().position(); }

    // Runs 20 ms frames until `seconds` of game time have passed since the load.
    void StepTo(double seconds) {
        while (clock->Now() < seconds - 1e-6) Step(0.02f);
    }

    TempDataFolder folder;
    ::MirkUpgradeSettings upgrades;
    GlobalSettings settings;
    // Raised by the handlers from SetUp and counted over the whole level, not per guard.
    int announced = 0, deaths = 0, cleared = 0;
};

}  // namespace Test
