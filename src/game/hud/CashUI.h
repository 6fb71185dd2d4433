#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The money earned in the level; the label pops on every change. The label grows away from the
// coin beside it, and its font shrinks for a number too long for its box, so neither the pop nor a
// big amount ever covers the coin or leaves the pill.
class CashUI final : public Engine::Component {
    VELMORA_COMPONENT(CashUI)
public:
    // A pop of a sixth: a label doubled in size would cover its coin whatever its pivot.
    static constexpr float kPunch = 0.15f, kPunchTime = 0.4f;

    Engine::Ref<Engine::TextGraphic> text;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void WriteText();
    int baseFontSize = 0;
    // The amount shown is the level's, whatever the event carries.
    void OnLevelMoneyUpdated(int /*amount*/);
};
