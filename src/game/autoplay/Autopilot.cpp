#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/services/HouseAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "game/ads/HouseAdCard.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/level/DoorOpener.h"
#include "game/level/ExplosionBarrel.h"
#include "game/level/PickUpCoin.h"
#include "game/levelcheck/LevelReach.h"
#include "game/menus/MainMenuCanvas.h"
#include "game/menus/RatePrompt.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/screens/GameOverScreen.h"

namespace Game::Autoplay {
namespace {
using Engine::Vector3;

constexpr float kBody = 0.35f;     // the creature's radius
constexpr float kApproach = 1.1f;  // from a guard's centre, inside the attack's reach
constexpr float kArrived = 0.35f;
constexpr float kSampleStep = 0.3f;  // along the way ahead
constexpr float kMaxLookahead = 20.f;
constexpr float kCoverWindow = 0.6f;   // game seconds a spot must stay unseen to stop on it
constexpr float kStartMargin = 0.06f;  // game seconds before the slow motion sets in
constexpr float kRetarget = 1.0f;      // real seconds between choices of the guard to take
constexpr float kEscapeStep = 1.0f;
constexpr int kEscapeDirections = 12;
constexpr float kPi = 3.14159265f;
constexpr float kPatience = 8;     // real seconds without getting nearer before changing course
constexpr float kProgress = 0.5f;  // metres nearer that count as getting on

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

float Across(const Vector3& a, const Vector3& b) { return glm::length(Flat(a - b)); }

Vector3 Turned(const Vector3& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c + v.z * s, 0, -v.x * s + v.z * c};
}

bool OnMesh(const Vector3& p, Vector3& onMesh) {
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(p, hit, 0.3f) || Across(hit.position, p) > 0.2f) return false;
    onMesh = hit.position;
    return true;
}

}  // namespace

Autopilot::Autopilot() : FrameSystem(Engine::FrameSlot::Autopilot) {
    corners_.reserve(Engine::NavMeshAgent::kMaxCorners);
    scratch_.reserve(Engine::NavMeshAgent::kMaxCorners);
    Engine::Runtime::AddSystem(*this);
    BaseEnemy::OnDeath.Add(nullptr, this, [this] {
        ++tally_.kills;
        skipped_.clear();  // a guard down changes the cones: every way is worth another try
        progressAt_ = Engine::Time::unscaledTime();
    });
    PickUpCoin::OnPickUp.Add(nullptr, this, [this] { progressAt_ = Engine::Time::unscaledTime(); });
    PlayerController::OnDeath.Add(nullptr, this, [this] { ++tally_.deaths; });
    GameManager::OnGameOver.Add(nullptr, this, [this](bool win) { OnGameOver(win); });
}

Autopilot::~Autopilot() {
    finger_.Lift();
    Engine::Runtime::RemoveSystem(*this);
    BaseEnemy::OnDeath.Remove(nullptr, this);
    PlayerController::OnDeath.Remove(nullptr, this);
    PickUpCoin::OnPickUp.Remove(nullptr, this);
    GameManager::OnGameOver.Remove(nullptr, this);
}

void Autopilot::EnterLevel(PlayerController& player) {
    player_ = &player;
    const std::string& scene = Engine::SceneManager::GetActiveScene().name();
    // A reload after a loss goes on with the same level's tally.
    if (!(lostLast_ && scene == tally_.scene)) {
        tally_ = LevelResult{scene};
        levelStart_ = Engine::Time::time();
    }
    lostLast_ = false;
    Game::Core::GatherInActiveScene(guards_);
    Game::Core::GatherInActiveScene(barrels_);
    Game::Core::GatherInActiveScene(coins_);
    std::vector<DoorOpener*> doors;
    Game::Core::GatherInActiveScene(doors);
    door_ = doors.empty() ? nullptr : doors.front();
    cones_.Watch(guards_);
    target_ = nullptr;
    leaving_ = false;
    aim_ = nullptr;
    skipped_.clear();
    skipped_.reserve(guards_.size() + coins_.size());  // room for passing over every one
    bold_ = false;
    progressAt_ = Engine::Time::unscaledTime();
    finger_.Lift();
}

LevelResult Autopilot::current() const {
    LevelResult r = tally_;
    if (!r.won) r.gameTime = Engine::Time::time() - levelStart_;
    return r;
}

void Autopilot::OnGameOver(bool win) {
    lostLast_ = !win;
    if (!win || tally_.won) return;
    tally_.gameTime = Engine::Time::time() - levelStart_;
    tally_.won = true;
    ++wins_;
    if (onLevelWon) onLevelWon(tally_);
}

namespace {
template <class T>
const Engine::RectTransform* RectOf(const T* part) {
    return part ? part->gameObject().template GetComponent<Engine::RectTransform>() : nullptr;
}

// The house interstitial or rewarded card on screen, if any.
const Game::HouseAdCard* FullScreenAd() {
    const auto* house = dynamic_cast<const Engine::HouseAdService*>(&Engine::Ads::Service());
    const Engine::AdId ad = house ? house->ShowingFullScreen() : 0;
    const Engine::GameObject* view = ad ? house->View(ad) : nullptr;
    return view ? view->GetComponent<Game::HouseAdCard>() : nullptr;
}

// A card over play that waits for an answer: a full-screen ad, the rating card.
bool CardUp() { return FullScreenAd() || Core::FindInLoadedScenes<RatePrompt>(); }
}  // namespace

void Autopilot::PostLateUpdate() {
    PlayerController* player = PlayerController::Instance();
    if (player && player != player_) EnterLevel(*player);
    if (!player) player_ = nullptr;
    if (!player || GameManager::IsGameOver || player->healthComponent().IsDead() || CardUp()) return PressOn();
    // A touch the joystick did not take steers nothing however long it is held: lift and touch again.
    if (finger_.Unheeded()) return finger_.Lift();
    const Vector3 me = player->transform().position();
    // While a cone holds the creature the finger stays down: the slow motion and the attack come
    // back the moment that guard blinks.
    if (PlayerController::IsDetected()) return finger_.Hold();
    Vector3 direction;
    const bool clear = Steer(me, direction);
    if (clear || bold_)
        finger_.Push(direction);
    else
        finger_.Lift();
}

void Autopilot::PressOn() {
    // A press is released the next frame, which makes the click.
    if (finger_.IsDown()) return finger_.Lift();
    if (Engine::Time::unscaledTime() < nextPressAt_) return;
    const Engine::RectTransform* button = PressTarget();
    if (!button || !button->gameObject().activeInHierarchy()) return;
    finger_.PressAt(button->screenRect().center());
    nextPressAt_ = Engine::Time::unscaledTime() + 1;
}

const Engine::RectTransform* Autopilot::PressTarget() const {
    if (const Game::HouseAdCard* ad = FullScreenAd()) return ad->remainingSeconds() <= 0 ? ad->closeButton() : nullptr;
    if (const RatePrompt* prompt = Core::FindInLoadedScenes<RatePrompt>()) return RectOf(prompt->laterButton.Get());
    if (const auto* over = Core::FindInLoadedScenes<GameOverScreen>()) {
        const Engine::Button* revive = over->reviveButton.Get();
        if (revive && over->ReviveAvailable() && revive->gameObject().activeInHierarchy()) return RectOf(revive);
        if (over->dismissButton && over->dismissButton->gameObject().activeInHierarchy())
            return RectOf(over->dismissButton.Get());
    }
    const auto* menu = Core::FindInLoadedScenes<MainMenuCanvas>();
    return menu && menu->PlayButton() ? RectOf(menu->PlayButton()) : nullptr;
}

bool Autopilot::Steer(const Vector3& me, Vector3& direction) {
    const auto* attack = player_->gameObject().GetComponent<PlayerAttackComponent>();
    if (attack && attack->IsDashing()) {
        const Engine::Transform* target = attack->CurrentDashTarget();
        direction = target ? Flat(target->position() - me) : Vector3(0, 0, 1);
        return true;
    }
    if (target_ && target_->IsDead()) target_ = nullptr;
    // Going anyway sticks to its guard; otherwise the nearest is chosen afresh now and then.
    if (!target_ || (!bold_ && Engine::Time::unscaledTime() >= retargetAt_)) {
        target_ = PickGuard(me);
        retargetAt_ = Engine::Time::unscaledTime() + kRetarget;
    }
    Vector3 goal;
    const void* aim = nullptr;
    // The way to a guard ends in the attack, not in a stop: it needs no cover at its end.
    const bool endsInCover = target_ == nullptr;
    if (target_) {
        aim = target_;
        const Vector3 guard = target_->transform().position();
        if (!ApproachPoint(*target_, goal)) goal = guard;
        // At the approach point, the last step goes straight at the guard and the attack takes it.
        if (Across(me, goal) < kArrived || Across(me, guard) < kApproach) {
            WatchProgress(aim, Across(me, guard), me);
            corners_.assign({me, guard});
            direction = Flat(guard - me);
            return WayClear(me, endsInCover) || Escape(me, guard, direction);
        }
    } else if (PickUpCoin* coin = PickCoin(me)) {
        aim = coin;
        goal = coin->transform().position();
    } else if (door_) {
        aim = door_;
        goal = LevelCheck::DoorApproach(*door_);
        // From in front of the open door it walks straight out, off the mesh, into the trigger.
        leaving_ = leaving_ || (door_->IsOpen() && Across(me, goal) < 2 * kArrived);
        if (leaving_) {
            direction = Flat(LevelCheck::DoorExit(*door_) - me);
            return true;
        }
    } else {
        return false;
    }
    if (!Engine::NavMesh::CalculatePath(me, goal, corners_) || corners_.size() < 2) {
        corners_.assign({me, goal});
    }
    // Measured to the guard itself: the approach point moves with the cones.
    WatchProgress(aim, target_ ? PathLength(me, target_->transform().position()) : PathLength(me, goal), me);
    size_t next = 1;
    while (next + 1 < corners_.size() && Across(me, corners_[next]) < 0.1f) ++next;
    direction = Flat(corners_[next] - me);
    if (glm::length(direction) < 0.05f) return true;  // there, waiting (for the door to open)
    if (WayClear(me, endsInCover)) return true;
    return cones_.Threatened(me, kBody, kCoverWindow) && Escape(me, goal, direction);
}

void Autopilot::WatchProgress(const void* aim, float left, const Vector3& me) {
    const float now = Engine::Time::unscaledTime();
    // Switching between aims is no progress: the clock runs on until one of them gets nearer.
    if (aim != aim_) {
        aim_ = aim;
        bestLeft_ = left;
        bold_ = false;
        return;
    }
    // Only a creature that moved got on: a way that merely looks shorter (the guard or the cones
    // moved) does not count.
    if (left < bestLeft_ - kProgress && Across(me, progressSpot_) > kProgress) {
        bestLeft_ = left;
        progressAt_ = now;
        progressSpot_ = me;
        return;
    }
    if (now - progressAt_ < kPatience) return;
    progressAt_ = now;
    bestLeft_ = left;
    if (aim == door_) {
        bold_ = true;
        return;
    }
    if (aim != target_) {  // a coin: worth no more waiting
        skipped_.push_back(aim);
        return;
    }
    const bool other = std::any_of(guards_.begin(), guards_.end(),
                                   [&](const BaseEnemy* g) { return g != aim && !g->IsDead() && !Skipped(g); });
    if (other) {
        skipped_.push_back(aim);
        target_ = nullptr;
    } else {
        // Every way is held by some cone: being seen costs health, not the level.
        bold_ = true;
        skipped_.clear();
    }
}

bool Autopilot::Skipped(const void* aim) const {
    return std::find(skipped_.begin(), skipped_.end(), aim) != skipped_.end();
}

BaseEnemy* Autopilot::PickGuard(const Vector3& me) {
    BaseEnemy* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (BaseEnemy* guard : guards_) {
        if (guard->IsDead() || Skipped(guard)) continue;
        Vector3 goal;
        if (!ApproachPoint(*guard, goal)) goal = guard->transform().position();
        const float length = PathLength(me, goal);
        if (length < bestLength) {
            bestLength = length;
            best = guard;
        }
    }
    return best;
}

PickUpCoin* Autopilot::PickCoin(const Vector3& me) {
    PickUpCoin* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (PickUpCoin* coin : coins_) {
        if (coin->IsPicked() || !coin->gameObject().activeInHierarchy() || Skipped(coin)) continue;
        const Vector3 at = coin->transform().position();
        Engine::NavMeshHit hit;
        if (!Engine::NavMesh::SamplePosition(at, hit, 1.f) || Across(hit.position, at) > LevelCheck::CoinReach(*coin) ||
            !Engine::NavMesh::PathExists(me, hit.position))
            continue;
        if (const float length = PathLength(me, at); length < bestLength) {
            bestLength = length;
            best = coin;
        }
    }
    return best;
}

bool Autopilot::ApproachPoint(const BaseEnemy& guard, Vector3& point) const {
    const Engine::Transform& t = guard.transform();
    const Vector3 at = t.position();
    const EnemyView* view = guard.enemyView.Get();
    const VisionSector* sector = view ? view->VisionSector() : nullptr;
    const int walls = sector ? Engine::LayerBit(sector->EnvironmentLayer) : 0;
    // The attack throws the body away from the creature: stand opposite a barrel to throw it there.
    Vector3 push = Flat(t.forward());
    float nearest = LevelCheck::kBodyThrowReach;  // a barrel this near is worth throwing the body at
    for (const ExplosionBarrel* barrel : barrels_) {
        if (barrel->IsExploded()) continue;
        const Vector3 b = barrel->transform().position();
        if (const float d = Across(b, at);
            d < nearest && d > 0.1f && !PlayerAttackComponent::ObstacleBetween(at, b, walls)) {
            nearest = d;
            push = Flat(b - at);
        }
    }
    if (glm::length(push) < 1e-4f) push = Vector3(0, 0, 1);
    push = glm::normalize(push);
    // The preferred side first, then turning away from it both ways.
    for (int i = 0; i <= 6; ++i) {
        const int steps = (i + 1) / 2;  // 0, 1, 1, 2, 2, 3, 3 sixths of a half turn
        const float turn = (i % 2 ? 1.f : -1.f) * static_cast<float>(steps) * kPi / 6;
        const Vector3 side = Turned(push, turn);
        Vector3 onMesh;
        if (!OnMesh(at - side * kApproach, onMesh) || PlayerAttackComponent::ObstacleBetween(onMesh, at, walls) ||
            cones_.Threatened(onMesh, kBody, kCoverWindow))
            continue;
        point = onMesh;
        return true;
    }
    return false;
}

bool Autopilot::WayClear(const Vector3& me, bool endsInCover) const {
    float walked = 0;
    Vector3 from = me;
    for (size_t i = 1; i < corners_.size(); ++i) {
        const Vector3 to = corners_[i];
        const float leg = Across(from, to);
        for (float s = std::min(kSampleStep, leg);; s = std::min(s + kSampleStep, leg)) {
            const Vector3 p = from + (to - from) * (leg > 0 ? s / leg : 1.f);
            const float reach = WalkTime(walked + s) + kStartMargin;
            if (cones_.Threatened(p, kBody, reach)) return false;
            // Out of every cone's reach for a while: the rest of the way is judged from there.
            if (walked + s >= 1.f && !cones_.Threatened(p, kBody, reach + kCoverWindow)) return true;
            if (s >= leg) break;
        }
        walked += leg;
        from = to;
        if (walked > kMaxLookahead) return false;
    }
    return !endsInCover || !cones_.Threatened(from, kBody, WalkTime(walked) + kStartMargin + kCoverWindow);
}

bool Autopilot::Escape(const Vector3& me, const Vector3& goal, Vector3& direction) const {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int i = 0; i < kEscapeDirections; ++i) {
        const Vector3 d = Turned(Vector3(0, 0, 1), 2 * kPi * static_cast<float>(i) / kEscapeDirections);
        Vector3 onMesh;
        if (!OnMesh(me + d * kEscapeStep, onMesh) || !Engine::NavMesh::PathExists(me, onMesh)) continue;
        const float time = WalkTime(kEscapeStep) + kStartMargin;
        if (cones_.Threatened(me + d * (kEscapeStep / 2), kBody, time) ||
            cones_.Threatened(onMesh, kBody, time + kCoverWindow))
            continue;
        if (const float left = Across(onMesh, goal); left < best) {
            best = left;
            direction = d;
            found = true;
        }
    }
    return found;
}

float Autopilot::PathLength(const Vector3& from, const Vector3& to) {
    if (!Engine::NavMesh::CalculatePath(from, to, scratch_) || scratch_.empty())
        return std::numeric_limits<float>::max();
    float length = Across(scratch_.back(), to) * 4;  // a path that ends short is much worse
    for (size_t i = 1; i < scratch_.size(); ++i) length += Across(scratch_[i - 1], scratch_[i]);
    return length;
}

float Autopilot::WalkTime(float metres) const {
    const auto* movement = player_->gameObject().GetComponent<PlayerMovement>();
    const GlobalSettings* settings = GameManager::Settings();
    const float speed = movement && movement->Speed() > 0 ? movement->Speed() : 5.f;
    return metres / speed * (settings ? settings->TimeScaleWhenInvisible : 1.f);
}

}  // namespace Game::Autoplay
