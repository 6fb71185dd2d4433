#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instances.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/input/JoystickBehaviour.h"
#include "game/input/JoystickSettingsSO.h"

namespace Game::JoystickUI {

// The on-screen joystick. A pointer that goes down on the touch zone puts the circle and the knob
// under the finger; the finger's moves give a direction and a strength; lifting it hides both.
// On desktop the arrow keys, WASD and a gamepad's left stick hold it like a finger.
class Joystick final : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::NewestInstance<Joystick> {
    VELMORA_COMPONENT(Joystick)
public:
    static inline Engine::Event<bool> OnToggleIsVisible{"Joystick.OnToggleIsVisible"};
    static inline Engine::Event<JoystickBehaviours> OnBehaviorSwitch{"Joystick.OnBehaviorSwitch"};

    // Asks every joystick to change its behaviour.
    static void SwitchBehaviour(JoystickBehaviours newBehaviourType) { OnBehaviorSwitch.Invoke(newBehaviourType); }

    JoystickBehaviours BehaviourType() const { return _behaviourType; }
    Engine::Vector3 MoveDirection() const;
    float MoveCoef() const;
    Engine::Vector3 Movement() const { return MoveDirection() * MoveCoef(); }
    float JoystickScaledBackgroundRadius() const { return _backgroundRadiusInPixels; }
    // The circle's centre in screen pixels (origin bottom left).
    Engine::Vector2 CircleCenter() const;
    const JoystickBehaviour* Behaviour() const { return _behaviour.get(); }
    Engine::GameObject* TouchZone() const { return _touchZone.Get(); }
    // A desktop key or stick holds the joystick; no finger does.
    bool IsHeldByKeys() const { return _heldByKeys; }
    // Following a touch or the keys.
    bool IsInProgress() const { return _isInProgress; }

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value);
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value);

    void OnPointerDown(Engine::PointerEventData& e) override;
    // The first touch moved or ended (the input state's OnTouchMoved and OnTouchEnded).
    void OnPointerMove();
    void OnPointerUp();

    // Radii in reference-resolution units.
    void SetJoystickSize(float backgroundRadius, float touchIconRadius);
    // Places the circle and the knob at screen pixels.
    void UpdatePositions(Engine::Vector2 circleCenter, Engine::Vector2 touchPos);

    void OnApplicationFocus(bool focus) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const JoystickSettingsSO& Settings() const;
    void OnScreenSizeChange(Engine::Vector4 insets);
    void LocalSwitchBehaviour(JoystickBehaviours type);
    void BeginTouch(Engine::Vector2 position);
    // A finger or keys held when the joystick woke (still down from the last level) steer nothing
    // until everything is let go: the level's play starts at a new press.
    bool HeldFromBefore();
    void Release();
    void SteerByKeys();
    // Pixels of the drawn circle per canvas unit of its size.
    float SizeFactor() const;

    JoystickSettingsSO* _settings = nullptr;
    Engine::Ref<Engine::CanvasScaler> _rootUI_CanvasScaler;
    Engine::Ref<Engine::RectTransform> _stickBackground;
    Engine::Ref<Engine::RectTransform> _stick;
    Engine::Ref<Engine::GameObject> _touchZone;
    // Where the keys put the circle, as fractions of the screen.
    Engine::Vector2 _keyStickCenter{0.5f, 0.25f};

    Engine::Ref<Engine::Image> _stickBackgroundImage;
    Engine::Ref<Engine::Image> _stickImage;
    std::unique_ptr<JoystickBehaviour> _behaviour;
    Engine::Vector2 _resolutionScaleFactor{1, 1};
    JoystickBehaviours _behaviourType = JoystickBehaviours::None;
    float _joystickParamsScaleFactor = 1;
    float _backgroundRadiusInPixels = 0;
    bool _isVisible = false;
    bool _isEnabled = false;
    bool _isInProgress = false;
    bool _heldByKeys = false;
    bool _heldFromBefore = false;
    float _aspectFactorRefToUser = 1;
};

}  // namespace Game::JoystickUI
