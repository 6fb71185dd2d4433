#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/autoplay/ConeWatch.h"
#include "game/autoplay/Finger.h"

class BaseEnemy;
class DoorOpener;
class ExplosionBarrel;
class PickUpCoin;
class PlayerController;
namespace Engine {
class RectTransform;
}

namespace Game::Autoplay {

// One level as the autopilot played it, from its first load to its win (losses reload it and count
// as deaths).
struct LevelResult {
    std::string scene;
    float gameTime = 0;  // seconds of game time
    int kills = 0;
    int deaths = 0;
    bool won = false;
};

// Plays the levels by itself, through the on-screen joystick as a finger would: it takes the guards
// from behind (or from the side that throws their bodies into a barrel), waits while a cone could
// see it on the next stretch, picks up the coins once no guard is left and walks out of the door.
// When waiting gets it no nearer for a while, it tries another guard, and with none left goes anyway:
// being seen costs health, not the level.
// It reads what a player sees (positions, cones and their blinking); it moves and attacks only
// through its touches.
class Autopilot final : public Engine::FrameSystem {
public:
    Autopilot();
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Called with every level won.
    std::function<void(const LevelResult&)> onLevelWon;
    int wins() const { return wins_; }
    // The level under way or last won, its time so far; an empty scene before the first level.
    LevelResult current() const;

    // After the frame's cones are known; the touch lands at the start of the next frame.
    void PostLateUpdate() override;

private:
    enum class Aim { Guard, Coin, Door };

    void EnterLevel(PlayerController& player);
    // Outside play (and while a full-screen ad is up), the buttons a player presses to go on.
    void PressOn();
    // What a player would press next, or null: a full-screen ad's close once it may close, the
    // game-over card's revive while it offers one (else its restart), the menu's play.
    const Engine::RectTransform* PressTarget() const;
    void OnGameOver(bool win);
    bool Steer(const Engine::Vector3& me, Engine::Vector3& direction);
    // The live guard nearest along the mesh, or null.
    BaseEnemy* PickGuard(const Engine::Vector3& me);
    PickUpCoin* PickCoin(const Engine::Vector3& me);
    // Where to stand to take `guard`: behind it, or where its body would fly into a barrel.
    bool ApproachPoint(const BaseEnemy& guard, Engine::Vector3& point) const;
    // Whether the way along `corners_` is clear until a spot no cone can reach soon.
    bool WayClear(const Engine::Vector3& me, bool endsInCover) const;
    // A step out of the cones' reach; false when no direction is clear.
    bool Escape(const Engine::Vector3& me, const Engine::Vector3& goal, Engine::Vector3& direction) const;
    float PathLength(const Engine::Vector3& from, const Engine::Vector3& to);
    // Keeps count of the way left to `aim` (the guard, coin or door steered to). When it has not
    // shrunk for a while, the aim is passed over for another, or with none left the pilot goes anyway.
    void WatchProgress(const void* aim, float left, const Engine::Vector3& me);
    bool Skipped(const void* aim) const;
    // Game seconds to walk `metres` while unseen (in slow motion).
    float WalkTime(float metres) const;

    Finger finger_;
    ConeWatch cones_;
    const PlayerController* player_ = nullptr;
    std::vector<BaseEnemy*> guards_;
    std::vector<ExplosionBarrel*> barrels_;
    std::vector<PickUpCoin*> coins_;
    DoorOpener* door_ = nullptr;
    BaseEnemy* target_ = nullptr;
    float retargetAt_ = 0;
    const void* aim_ = nullptr;
    float bestLeft_ = 0;                     // the shortest way left to `aim_` so far
    float progressAt_ = 0;                   // real time it last got shorter
    Engine::Vector3 progressSpot_{0, 0, 0};  // and where the creature stood then
    std::vector<const void*> skipped_;       // guards and coins passed over until the next kill
    bool bold_ = false;                      // steering on whatever the cones do
    bool leaving_ = false;                   // on the way out through the door
    std::vector<Engine::Vector3> corners_, scratch_;

    LevelResult tally_;
    float levelStart_ = 0;
    bool lostLast_ = false;
    int wins_ = 0;
    float nextPressAt_ = 0;  // real time: one press, then time for the menu to answer
};

}  // namespace Game::Autoplay
