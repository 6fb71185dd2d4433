/*
 * Gives the canvas scaler its mobile settings at creation, then follows the player's freeze and
 * unfreeze events to hide and show the stealth vignette.
 */
#include "game/screens/MainCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/localization/LocalizedLabel.h"
#include "game/player/PlayerController.h"

void MainCanvas::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "canvasScaler", canvasScaler);
    Field(v, "mobileRefRes", mobileRefRes);
    Field(v, "mobileMatchWidthHeight", mobileMatchWidthHeight);
    Field(v, "vignetteStealth", vignetteStealth);
}

void MainCanvas::Awake() {
    BecomeNewest();
    if (Engine::CanvasScaler* scaler = canvasScaler.Get()) {
        // Replaces the scaler's own values, so changes to the layout belong in this component's
        // fields.
        scaler->referenceResolution = mobileRefRes;
        scaler->matchWidthOrHeight = mobileMatchWidthHeight;
    }
    PlayerController::OnPlayerFreeze.Add(this, &MainCanvas::OnFreeze);
    PlayerController::OnPlayerUnfreeze.Add(this, &MainCanvas::OnUnfreeze);
    // Labels first shown in play (kill streaks, the exit's notice) take their texts at the load.
    Localization::LocalizedLabel::ApplyBelow(gameObject());
}

void MainCanvas::Show(const Engine::Ref<Engine::GameObject>& vignette, bool shown) {
    // An unset vignette is skipped, so a canvas without one still takes the freeze events.
    if (Engine::GameObject* object = vignette.Get()) object->SetActive(shown);
}
