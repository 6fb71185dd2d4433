#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/UICanvasController.h"

namespace Engine {
class Button;
class TextGraphic;
}  // namespace Engine
namespace Game::UI {
class UIPopup;
}

// The main menu: its play button fades the menu out and then loads the game scene behind the cut-out
// load screen, which hands over to the fade on the way out; its settings button opens the settings.
class MainMenuCanvas final : public Game::UI::UICanvasController {
    VELMORA_COMPONENT(MainMenuCanvas)
public:
    static inline Engine::Event<> OnPlayPressed{"MainMenuCanvas.OnPlayPressed"};

    void InitReferences() override;
    void OnPlayBtnClick();
    Engine::Button* PlayButton() const;
    void OnSettingsBtnClick();

    void Reflect(Engine::FieldVisitor& v) override;

private:
    float _disableCanvasDuration = 0.5f;
    Engine::Ref<Engine::Button> _playButton;
    // Shows the level the play button enters.
    Engine::Ref<Engine::TextGraphic> _levelLabel;
    Engine::Ref<Engine::Button> _settingsButton;
    Engine::Ref<Game::UI::UIPopup> _settingsPopup;
};
