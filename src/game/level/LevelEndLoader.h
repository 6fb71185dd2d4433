#pragma once
#include "engine/core/Component.h"

// Moves play on when the level ends: after a win the saved level number rises and the next level loads,
// after a loss the same level loads again, each a few seconds of real time later.
class LevelEndLoader final : public Engine::Component {
    VELMORA_COMPONENT(LevelEndLoader)
public:
    float winDelay = 1;   // seconds of real time
    float loseDelay = 2;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGameOver(bool win);
};
