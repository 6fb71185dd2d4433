/*
 * Plays a short timed script over three widgets taken from the scene's fields and the shared
 * wallet; a widget whose reference yields null is skipped.
 */
#include "app/WidgetsDemo.h"

#include "engine/core/Reflect.h"
#include "game/wallet/CashManager.h"

namespace App {

void WidgetsDemo::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "bar", bar);
    Engine::Field(v, "score", score);
    Engine::Field(v, "pad", pad);
}

void WidgetsDemo::Start() { StartRoutine(Play()); }

Engine::Routine WidgetsDemo::Play() {
    if (Game::UI::BarUI* b = bar.Get()) b->ChangeFill(0.8f, 1.5f);
    if (Game::UI::TextValueUpdater* s = score.Get()) s->UpdateTextSmooth(1250, 2.5f);
    co_await Engine::WaitForSecondsRealtime{0.6f};
    Game::Core::CashManager::Instance()->Add(80, Game::Core::Currencies::Cash);
    co_await Engine::WaitForSecondsRealtime{0.4f};
    // The press comes a second after the start, and no release follows, so the pad is left held.
    Engine::PointerEventData press;
    if (Game::UI::ClickableUIElement* p = pad.Get()) p->OnPointerDown(press);
}

}  // namespace App
