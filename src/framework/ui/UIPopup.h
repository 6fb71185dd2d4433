/*
 * Defines a canvas that asks for a choice: data supplies the buttons, fades and options, and code
 * learns the outcome through a callback or the stored result. Opening and closing each raise two
 * events, one shared by all popups and one on the instance. Subclasses can change what a click
 * does by overriding the handlers.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UICanvasController.h"

namespace Engine {
class Button;
}

namespace Game::UI {

enum class PopupResults : std::int32_t { Closed = 0, Accepted = 1, Denied = 2 };
// These pairs have to match the enum above when a result is added.
VELMORA_ENUM(PopupResults, {"Closed", 0}, {"Accepted", 1}, {"Denied", 2})

struct PopupButton {
    PopupResults ClickResult = PopupResults::Closed;
    Engine::Ref<Engine::Button> ButtonReferece;
    void Reflect(Engine::FieldVisitor& v);
};

// A canvas with accept, deny and close buttons that reports the player's choice.
class UIPopup : public UICanvasController {
    VELMORA_COMPONENT(UIPopup)
public:
    using ResultCallback = std::function<void(PopupResults)>;

    // Any popup opens or closes.
    static inline Engine::Event<UIPopup*> OnOpen{"UIPopup.OnOpen"};
    static inline Engine::Event<UIPopup*> OnClose{"UIPopup.OnClose"};
    Engine::Event<> OnPopupOpen;
    Engine::Event<> OnPopupClose;

    void Show() { EnableCanvas(true, _popupAppearFadeDuration); }
    void Hide() { EnableCanvas(false, _popupDisappearFadeDuration); }
    // Replaces any earlier callback; an empty one is skipped when a result comes.
    void SetResultCallback(ResultCallback callback) { _onResultCallback = std::move(callback); }
    // Closed until the first choice; showing the popup again does not reset it.
    PopupResults Result() const { return _result; }
    bool SelfHideOnResult() const { return _hidePopupOnResult; }

    using UICanvasController::EnableCanvas;
    void EnableCanvas(bool active, float fadeDuration) override;
    void InitReferences() override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Choose is private, so an override that should still report and hide calls this version.
    virtual void OnPlayerAcceptClicked() { Choose(PopupResults::Accepted); }
    virtual void OnPlayerDenyClicked() { Choose(PopupResults::Denied); }
    virtual void OnPlayerCloseClicked() { Choose(PopupResults::Closed); }
    void InvokeResultCallback();
    // The first button standing for that result, or null.
    const PopupButton* GetButton(PopupResults withResult) const;

private:
    void Choose(PopupResults result);

    bool _showOnTopOtherUIElements = false;
    std::vector<PopupButton> _popupButtons;
    // The fades count when the object has a transition; values under kMinFadeDuration end at once.
    float _popupDisappearFadeDuration = 0.2f;
    float _popupAppearFadeDuration = 0.2f;
    bool _hidePopupOnResult = true;
    PopupResults _result = PopupResults::Closed;
    ResultCallback _onResultCallback;
};

}  // namespace Game::UI
