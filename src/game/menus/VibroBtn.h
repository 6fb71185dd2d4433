#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundAudioClip.h"
#include "game/devices/VibroBtnEvents.h"

namespace Engine {
class Button;
}

namespace Game::UI {

// The game's button, beside an Engine::Button on the same object: after the button's own click
// listeners it reports its haptic kind (VibroBtn.OnClick) and, when asked, its click sound
// (VibroBtn.OnSoundClick, played by the audio manager). It shrinks while pressed, in real time, and
// its hit area child grows by as much, so the pressed button still takes touches over its full size.
class VibroBtn final : public Engine::Component,
                       public VibroBtnEvents,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
    VELMORA_COMPONENT(VibroBtn)
public:
    static inline Engine::Event<const Audio::SoundAudioClip*> OnSoundClick{"VibroBtn.OnSoundClick"};
    static inline float AnimationScale = 0.9f;
    static inline float AnimationTime = 0.1f;

    // Makes the audio manager play every reported click sound; once per run of the process.
    static void PlayClickSoundsOnce();

    Engine::HapticTypes VibrationType = Engine::HapticTypes::LightImpact;
    bool UseMultiImageTint = false;
    bool UseAnimation = true;
    bool UseClickSound = false;
    Audio::SoundAudioClip* ClickSound = nullptr;

    Engine::Button* Button() const;
    bool IsPressed() const;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool Interactable() const;
    void ScaleTo(const Engine::Vector3& scale);
    void SetHitPadding(const Engine::Vector2& padding);

    // A transparent child stretched over the button that takes its touches (optional).
    Engine::Ref<Engine::RectTransform> _hitArea;
    Engine::Vector2 _startHitPadding{0, 0};
    Engine::Vector3 _startScale{1, 1, 1};
    Engine::Tween _scaleTween;
    std::vector<Engine::Ref<Engine::Graphic>> _graphics;
};

}  // namespace Game::UI
