#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The money earned in the level; the label pops on every change.
class CashUI final : public Engine::Component {
    VELMORA_COMPONENT(CashUI)
public:
    static constexpr float kPunch = 1.05f, kPunchTime = 0.4f;

    Engine::Ref<Engine::TextGraphic> text;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void WriteText();
    // The amount shown is the level's, whatever the event carries.
    void OnLevelMoneyUpdated(int /*amount*/);
};
