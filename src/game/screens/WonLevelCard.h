#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// After a win, before the iris closes: a short card with what the level earned (the guards taken
// down, the coins picked up, the money made) and the bank it went into. It goes on by itself after
// showTime of real time, or at a tap; OnFinished then lets the iris close.
class WonLevelCard final : public Engine::Component, public Engine::NewestInstance<WonLevelCard> {
    VELMORA_COMPONENT(WonLevelCard)
public:
    static inline Engine::Event<> OnFinished{"WonLevelCard.OnFinished"};

    Engine::Ref<Engine::GameObject> panel;  // hidden until the win
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> card;  // pops in
    Engine::Ref<Engine::TextGraphic> title, kills, coins, earned, bank;
    Engine::Ref<Engine::Button> skip;
    float showTime = 2.6f;  // seconds of real time before it goes on by itself
    float minTime = 0.4f;   // a tap before this is taken for the last touch of play

    // Instance(): the card of the current level scene, if it has one.
    int Kills() const { return killCount; }
    int Coins() const { return coinCount; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnGameOver(bool win);
    void OnGuardDown() { ++killCount; }
    void OnCoin() { ++coinCount; }
    void OnSkip();
    void Fill();
    void Finish();

    int killCount = 0, coinCount = 0, earnedMoney = 0;
    bool shown = false, filled = false, finished = false;
    float shownAt = 0;
};
