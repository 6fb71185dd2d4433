#include "game/levelcheck/LevelChains.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/states/BehaviorController.h"
#include "game/level/ExplosionBarrel.h"
#include "game/levelcheck/LevelReach.h"
#include "game/player/PlayerAttackComponent.h"

namespace Game::LevelCheck {
namespace {
using Engine::Vector3;

constexpr float kRouteStep = 0.5f;    // a patrol route is sampled this often
constexpr float kGuardRadius = 0.3f;  // when a guard has no capsule of its own

float Across(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct Guard {
    const BaseEnemy* enemy;
    std::vector<Vector3> spots;  // where it may stand: its start and along its route
    float radius;
};

struct Barrel {
    const ExplosionBarrel* barrel;
    Vector3 at;
};

std::vector<Vector3> Spots(const BaseEnemy& guard) {
    std::vector<Vector3> spots{guard.transform().position()};
    const BehaviorController* controller = guard.behaviorController.Get();
    if (!controller || guard.currentBehavior != EnemyBehaviors::Patroling) return spots;
    std::vector<Vector3> route;
    for (const auto& ref : controller->BehaviorData.PatrolingPoints)
        if (const Engine::Transform* point = ref.Get()) route.push_back(point->position());
    for (size_t i = 0; i < route.size(); ++i) {
        const Vector3 a = route[i], b = route[(i + 1) % route.size()];
        const int steps = std::max(1, static_cast<int>(Across(a, b) / kRouteStep));
        for (int s = 0; s < steps; ++s)
            spots.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
    }
    return spots;
}

class ChainModel {
public:
    ChainModel() {
        walls = Engine::LayerBit(Engine::Layers::NameToLayer("Obstacle"));
        for (auto& go : Engine::SceneManager::GetActiveScene().objects()) {
            if (!go->activeInHierarchy() || go->IsDestroying()) continue;
            if (const auto* enemy = go->GetComponent<BaseEnemy>()) {
                const auto* capsule = go->GetComponent<Engine::CapsuleCollider>();
                guards.push_back({enemy, Spots(*enemy), capsule ? capsule->radius() : kGuardRadius});
            }
            if (const auto* barrel = go->GetComponent<ExplosionBarrel>())
                barrels.push_back({barrel, barrel->transform().position()});
        }
    }

    Chain Largest() const {
        Chain best{static_cast<int>(guards.size()), static_cast<int>(barrels.size())};
        // The first guard dies at one spot of its route; those the blasts kill, anywhere on theirs.
        for (size_t first = 0; first < guards.size(); ++first)
            for (const Vector3& spot : guards[first].spots) {
                Chain chain = From(first, spot);
                if (chain.downed > best.downed) best = std::move(chain);
            }
        return best;
    }

private:
    // Whether the body of `guard`, killed anywhere it stands, can fly into `barrel` (no wall between).
    bool Throws(const Vector3& spot, const Barrel& barrel) const {
        return Across(spot, barrel.at) <= kBodyThrowReach &&
               !PlayerAttackComponent::ObstacleBetween(spot, barrel.at, walls);
    }
    // A blast kills what its sphere touches, walls or not.
    static bool Kills(const Barrel& barrel, const Guard& guard, const Vector3& spot) {
        return Across(spot, barrel.at) <= barrel.barrel->radius + guard.radius;
    }
    static bool SetsOff(const Barrel& from, const Barrel& to) {
        return glm::length(to.at - from.at) <= from.barrel->radius;
    }

    Chain From(size_t first, const Vector3& at) const {
        std::vector<bool> dead(guards.size()), blown(barrels.size());
        std::vector<Vector3> bodies{at};  // where bodies fall: each may fly into the barrels near it
        std::vector<size_t> blasts;
        dead[first] = true;
        Chain chain{static_cast<int>(guards.size()), static_cast<int>(barrels.size())};
        chain.from = guards[first].enemy->gameObject().Path();
        // Bodies set off barrels, blasts kill guards and set off barrels, until nothing new goes off.
        while (!bodies.empty() || !blasts.empty()) {
            if (!bodies.empty()) {
                const Vector3 body = bodies.back();
                bodies.pop_back();
                for (size_t b = 0; b < barrels.size(); ++b)
                    if (!blown[b] && Throws(body, barrels[b])) blown[b] = true, blasts.push_back(b);
                continue;
            }
            const Barrel& blast = barrels[blasts.back()];
            blasts.pop_back();
            chain.blasts.push_back(blast.barrel->gameObject().Path());
            // A guard dies wherever on its route the blast reaches it; its body falls there.
            for (size_t g = 0; g < guards.size(); ++g) {
                if (dead[g]) continue;
                for (const Vector3& spot : guards[g].spots)
                    if (Kills(blast, guards[g], spot)) dead[g] = true, bodies.push_back(spot);
            }
            for (size_t b = 0; b < barrels.size(); ++b)
                if (!blown[b] && SetsOff(blast, barrels[b])) blown[b] = true, blasts.push_back(b);
        }
        if (!chain.blasts.empty()) chain.downed = static_cast<int>(std::count(dead.begin(), dead.end(), true));
        return chain;
    }

    int walls = 0;
    std::vector<Guard> guards;
    std::vector<Barrel> barrels;
};

}  // namespace

Chain LargestChain() {
    Engine::Physics::SyncTransforms();
    return ChainModel{}.Largest();
}

std::string ChainTable(const std::vector<std::pair<std::string, Chain>>& levels) {
    std::string table = fmt::format("{:<10} {:>6} {:>7} {:>6} {:>6}  {}\n", "level", "guards", "barrels", "chain",
                                    "share", "largest chain from");
    for (const auto& [level, chain] : levels)
        table += fmt::format("{:<10} {:>6} {:>7} {:>6} {:>5.0f}%  {}{}\n", level, chain.guards, chain.barrels,
                             chain.downed, 100 * chain.Share(), chain.downed ? chain.from : "-",
                             chain.Share() > kMaxChainShare ? "  (over one half)" : "");
    return table;
}

}  // namespace Game::LevelCheck
