/*
 * Wires a popup's buttons to result handlers and raises its open and close events. A click reaches
 * one of the virtual handlers, which by default passes its result to Choose; that records it,
 * reports it and, if so set, hides the popup through the same EnableCanvas path as other hides.
 */
#include "framework/ui/UIPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Game::UI {

void PopupButton::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "ClickResult", ClickResult);
    Engine::Field(v, "ButtonReferece", ButtonReferece);
}

void UIPopup::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "_showOnTopOtherUIElements", _showOnTopOtherUIElements);
    Engine::Field(v, "_popupButtons", _popupButtons);
    Engine::Field(v, "_popupDisappearFadeDuration", _popupDisappearFadeDuration);
    Engine::Field(v, "_popupAppearFadeDuration", _popupAppearFadeDuration);
    Engine::Field(v, "_hidePopupOnResult", _hidePopupOnResult);
}

void UIPopup::InitReferences() {
    // Read before the base call, which sets the flag; a repeat call would otherwise add each click
    // handler again.
    const bool wasInited = _inited;
    UICanvasController::InitReferences();
    if (wasInited) return;
    for (const PopupButton& entry : _popupButtons) {
        Engine::Button* button = entry.ButtonReferece.Get();
        if (!button) continue;
        switch (entry.ClickResult) {
            case PopupResults::Accepted: button->onClick.Add(this, &UIPopup::OnPlayerAcceptClicked); break;
            case PopupResults::Denied: button->onClick.Add(this, &UIPopup::OnPlayerDenyClicked); break;
            case PopupResults::Closed: button->onClick.Add(this, &UIPopup::OnPlayerCloseClicked); break;
        }
    }
}

void UIPopup::EnableCanvas(bool active, float fadeDuration) {
    if (active) {
        if (Engine::Transform* parent = transform().parent(); parent && _showOnTopOtherUIElements) {
            // Drawn last among its siblings, so above them.
            transform().SetParent(nullptr, false);
            transform().SetParent(parent, false);
        }
        // Events go out before the base call, so listeners run while the popup still has its
        // earlier state, and on each call even if nothing changes.
        OnOpen.Invoke(this);
        OnPopupOpen.Invoke();
    } else {
        OnClose.Invoke(this);
        OnPopupClose.Invoke();
    }
    UICanvasController::EnableCanvas(active, fadeDuration);
}

void UIPopup::InvokeResultCallback() {
    if (_onResultCallback) _onResultCallback(_result);
}

const PopupButton* UIPopup::GetButton(PopupResults withResult) const {
    for (const PopupButton& entry : _popupButtons)
        if (entry.ClickResult == withResult) return &entry;
    return nullptr;
}

void UIPopup::Choose(PopupResults result) {
    // Stored before the callback, which can then read Result() before this choice hides the popup.
    _result = result;
    InvokeResultCallback();
    if (_hidePopupOnResult) Hide();
}

}  // namespace Game::UI
