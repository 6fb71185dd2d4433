#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/widgets/BarUI.h"
#include "framework/widgets/ClickableUIElement.h"
#include "framework/widgets/TextValueUpdater.h"

namespace App {

// Plays the UI widgets over the scene it wakes in: the bar fills, a score counts, the wallet is paid
// (its display counts and the cost button becomes pressable) and a pad is held, for watching and for
// screenshots mid-change. Its scene lives outside the shipped scene list:
// --assets tests/framework/widgets/fixtures --scene Widgets.
class WidgetsDemo : public Engine::Component {
    VELMORA_COMPONENT(WidgetsDemo)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Routine Play();

    Engine::Ref<Game::UI::BarUI> bar;
    Engine::Ref<Game::UI::TextValueUpdater> score;
    Engine::Ref<Game::UI::ClickableUIElement> pad;
};

}  // namespace App
