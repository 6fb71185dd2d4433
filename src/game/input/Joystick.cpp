/*
 * Turns a finger or the desktop keys into one hold on a behaviour object, which works out
 * direction and strength. BeginTouch opens a hold, OnPointerMove or SteerByKeys feeds it, and
 * Release closes it; _isInProgress says that a hold exists and _heldByKeys who owns it. Input
 * still down from before Awake is kept out until it is let go. The radius and the canvas scale
 * must be set before positions mean anything, so Awake sizes the joystick before it enables it.
 * The chosen behaviour is kept in the save data.
 */
#include "game/input/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "framework/safearea/SafeAreaManager.h"
#include "game/input/DesktopSteer.h"
#include "game/input/PlayerInput.h"
#include "game/save/SaveSystem.h"
#include "game/state/GameChannels.h"

namespace Game::JoystickUI {

using Engine::Vector2;
using Velmora::PlayerInput;

namespace {
Vector2 Flat(const Engine::Vector3& v) { return {v.x, v.y}; }

// The result can be empty, so users of the two images test them first.
Engine::Ref<Engine::Image> ImageOn(const Engine::Ref<Engine::RectTransform>& rect, const char* field,
                                   const Engine::GameObject& owner) {
    if (!rect) {
        Engine::Log::Error("Joystick on '{}': field '{}' names no RectTransform", owner.Path(), field);
        return nullptr;
    }
    return rect->gameObject().GetComponent<Engine::Image>();
}

Game::SaveData& Record() { return Core::SaveSystem::Instance()->Data(); }
}  // namespace

void Joystick::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_settings", _settings);
    Engine::Field(v, "_rootUI_CanvasScaler", _rootUI_CanvasScaler);
    Engine::Field(v, "_stickBackground", _stickBackground);
    Engine::Field(v, "_stick", _stick);
    Engine::Field(v, "_touchZone", _touchZone);
    Engine::Field(v, "_keyStickCenter", _keyStickCenter);
}

const JoystickSettingsSO& Joystick::Settings() const {
    // One object shared by all joysticks without an asset; it is never deleted, so references to
    // it stay valid.
    static const JoystickSettingsSO* defaults = new JoystickSettingsSO;
    return _settings ? *_settings : *defaults;
}

Engine::Vector3 Joystick::MoveDirection() const {
    // Without a behaviour the direction is still a unit vector, but MoveCoef is 0, so Movement()
    // is zero.
    return _behaviour ? _behaviour->MoveDirection : Engine::Vector3{0, 0, 1};
}
float Joystick::MoveCoef() const { return _behaviour ? _behaviour->MoveCoef : 0; }

void Joystick::Awake() {
    BecomeNewest();
    // A joystick that stops here has called BecomeNewest but has no behaviour and no input
    // listeners.
    if (!GameManagerChannels::IsMobilePlatform()) {
        gameObject().SetActive(false);
        return;
    }
    if (!_settings)
        Engine::Log::Error("Joystick on '{}': no JoystickSettingsSO asset is set; using the defaults",
                           gameObject().Path());
    if (!_touchZone) Engine::Log::Error("Joystick on '{}': field '_touchZone' names no object", gameObject().Path());
    _stickBackgroundImage = ImageOn(_stickBackground, "_stickBackground", gameObject());
    _stickImage = ImageOn(_stick, "_stick", gameObject());
    if (!_rootUI_CanvasScaler) _rootUI_CanvasScaler = gameObject().GetComponentInParent<Engine::CanvasScaler>();

    UI::SafeAreaManager::Instance();
    // Called by hand because the listener for later changes is added only in Start.
    OnScreenSizeChange({});

    if (_stickImage && _stickImage->enabled()) {
        // SetIsVisible ignores a value equal to the flag. The flag starts false while the image is
        // on, so it is raised first to make the hiding take effect.
        _isVisible = true;
        SetIsVisible(false);
    }
    if (!Settings().RenderJoystickOnUI) {
        if (_stick) _stick->gameObject().SetActive(false);
        if (_stickBackground) _stickBackground->gameObject().SetActive(false);
    }
    const JoystickBehaviours saved = Record().JoystickBehaviour;
    _behaviourType = saved == JoystickBehaviours::None ? Settings().DefaultJoystickBehaviour : saved;
    // Assumes something is held, and the call below clears that at once if nothing is. This must
    // come before SetIsEnabled, which can begin a touch with a finger already on the zone.
    _heldFromBefore = true;
    HeldFromBefore();
    SetIsEnabled(true);

    PlayerInput::OnTouchMoved.Add(this, &Joystick::OnPointerMove);
    PlayerInput::OnTouchEnded.Add(this, &Joystick::OnPointerUp);
    OnBehaviorSwitch.Add(this, &Joystick::LocalSwitchBehaviour);
}

void Joystick::Start() { UI::SafeAreaManager::Instance()->OnSaveAreaUpdated.Add(this, &Joystick::OnScreenSizeChange); }

void Joystick::Update() {
    HeldFromBefore();  // let go of in any frame, it is over
    SteerByKeys();
}

// Sizes follow the screen's height over the reference height; positions are in the canvas's units.
void Joystick::OnScreenSizeChange(Engine::Vector4) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const Engine::CanvasScaler* scaler = _rootUI_CanvasScaler.Get();
    if (!scaler)
        Engine::Log::Error("Joystick on '{}': no CanvasScaler among its parents; sizing for the screen",
                           gameObject().Path());
    const Vector2 reference = scaler && scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0
                                  ? scaler->referenceResolution
                                  : Vector2{width, height};
    // The two factors multiply to height over reference height. For a 1080x1920 reference on a
    // 1200x2400 screen: 1.125 * 1.111 = 1.25, which is 2400 / 1920.
    _aspectFactorRefToUser = (reference.x / reference.y) / (width / height);
    _joystickParamsScaleFactor = _aspectFactorRefToUser * (width / reference.x);
    const float canvasScale = scaler ? scaler->ScaleFor(width, height) : 1.f;
    _resolutionScaleFactor = {canvasScale, canvasScale};
    SetJoystickSize(Settings().JoystickRadius, Settings().StickSpriteRadius);
}

// The drawn circle must be the one the strength is measured against, whatever the canvas's scale.
float Joystick::SizeFactor() const { return _joystickParamsScaleFactor / _resolutionScaleFactor.x; }

void Joystick::SetJoystickSize(float backgroundRadius, float touchIconRadius) {
    _backgroundRadiusInPixels = _joystickParamsScaleFactor * backgroundRadius;
    // With a radius of 100, a params factor of 1.25 and a canvas scale of 2, the pixel radius is
    // 125 and k is 0.625. The circle is then 125 units wide, drawn as 250 pixels, twice the
    // radius.
    const float k = SizeFactor();
    if (_stickBackground) _stickBackground->sizeDelta = Vector2{k * 2 * backgroundRadius};
    if (_stick) _stick->sizeDelta = Vector2{k * 2 * touchIconRadius};
}

void Joystick::UpdatePositions(Vector2 circleCenter, Vector2 touchPos) {
    // Pixels become canvas units here; CircleCenter() multiplies by the same factor to get pixels
    // back.
    if (_stickBackground) _stickBackground->anchoredPosition = circleCenter / _resolutionScaleFactor;
    if (_stick) _stick->anchoredPosition = touchPos / _resolutionScaleFactor;
}

Vector2 Joystick::CircleCenter() const {
    return _stickBackground ? _stickBackground->anchoredPosition * _resolutionScaleFactor : Vector2{0, 0};
}

void Joystick::SetIsVisible(bool value) {
    if (value == _isVisible || !Settings().RenderJoystickOnUI) return;
    _isVisible = value;
    if (Engine::Image* image = _stickBackgroundImage.Get()) image->SetEnabled(value);
    if (Engine::Image* image = _stickImage.Get()) image->SetEnabled(value);
    OnToggleIsVisible.Invoke(value);
}

void Joystick::SetIsEnabled(bool value) {
    if (value == _isEnabled) return;
    gameObject().SetActive(value);
    _isEnabled = value;
    // The behaviour is created on the first change of state, from the type chosen in Awake.
    if (!_behaviour) LocalSwitchBehaviour(_behaviourType);
    if (!value) {
        if (_behaviour) _behaviour->OnTouchRelease();
        _isInProgress = false;
        _heldByKeys = false;
    } else if (!PlayerInput::IsOnTouch) {
        SetIsVisible(false);
    } else if (TouchZone() && PlayerInput::GetCurrentTouchUIElement().gameObject == TouchZone()) {
        // A finger already resting on the zone sends no new pointer-down, so its hold is started
        // from here.
        BeginTouch(Flat(PlayerInput::LastTouchPos));
    }
}

void Joystick::OnPointerDown(Engine::PointerEventData& e) {
    const bool touches = Engine::Input::touchSupported() && Engine::Input::touchCount() > 0;
    // While fingers are down only pointer 0 counts, otherwise only -1, so a second finger cannot
    // start a hold.
    if (e.pointerId != (touches ? 0 : -1)) return;
    // Must be cleared before BeginTouch: the finger is down by now, so HeldFromBefore() would take
    // it for an old one and refuse it.
    _heldFromBefore = false;  // the first finger went down anew
    BeginTouch(e.position);
}

void Joystick::BeginTouch(Vector2 position) {
    // Without a behaviour (a failed switch) the joystick follows nothing.
    if (_isInProgress || !_behaviour || HeldFromBefore()) return;
    _behaviour->OnTouchBegan(position);
    _isInProgress = true;
}

bool Joystick::HeldFromBefore() {
    if (!_heldFromBefore) return false;
    const bool fingerDown =
        Engine::Input::touchSupported() ? Engine::Input::touchCount() > 0 : Engine::Input::GetMouseButton(0);
    // The flag can only fall here. Once finger and keys are all up in a single check it stays
    // false, and later presses count.
    _heldFromBefore = fingerDown || ReadDesktopSteer() != Vector2{0, 0};
    return _heldFromBefore;
}

void Joystick::OnPointerMove() {
    if (!_isInProgress || _heldByKeys) return;
    // No null check is needed: a hold begins only with a behaviour, and a failed switch keeps the
    // old one.
    _behaviour->OnTouchMove(Flat(PlayerInput::LastTouchPos));
}

// A finger lifted elsewhere does not let go of the keys' hold.
void Joystick::OnPointerUp() {
    if (!_heldByKeys) Release();
}

void Joystick::Release() {
    if (!_isInProgress) return;
    _behaviour->OnTouchRelease();
    _isInProgress = false;
    _heldByKeys = false;
}

void Joystick::OnApplicationFocus(bool focus) {
    if (!focus) Release();
}

void Joystick::LocalSwitchBehaviour(JoystickBehaviours type) {
    // Built while the old behaviour is still in place, because the base constructor takes the
    // circle centre and finger from it. Dropping the old one first would lose a touch in progress.
    std::unique_ptr<JoystickBehaviour> next;
    switch (type) {
        case JoystickBehaviours::Dynamic: next = std::make_unique<DynamicJoysticBehaviour>(*this); break;
        case JoystickBehaviours::Fixed: next = std::make_unique<FixedJoysticBehaviour>(*this); break;
        default:
            Engine::Log::Error(
                "Switch behaviour: target behaviour wasn't found! Did you forget to add it in switch case?");
            return;
    }
    _behaviour = std::move(next);
    _behaviourType = type;
    // The first creation passes here too, so a record that held None now names the default kind,
    // and later runs from that record no longer consult the settings.
    Record().JoystickBehaviour = type;
    // A touch in progress goes on with the new behaviour from the same centre.
    OnPointerMove();
    // OnPointerMove() does nothing while the keys hold the joystick, so their direction is applied
    // here.
    if (_heldByKeys) SteerByKeys();
}

// The keys hold the joystick like a finger that went down on the circle's centre.
void Joystick::SteerByKeys() {
    const Vector2 steer = ReadDesktopSteer();
    const bool pressed = steer != Vector2{0, 0};
    if (!_heldByKeys) {
        // Repeats the conditions of BeginTouch, so _heldByKeys is set only when a hold really
        // starts.
        if (!pressed || _isInProgress || !_behaviour || HeldFromBefore()) return;
        const Vector2 screen{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
        BeginTouch(_keyStickCenter * screen);
        _heldByKeys = true;
    }
    if (!pressed) {
        Release();
        return;
    }
    Vector2 center, finger;
    _behaviour->RetrieveData(center, finger);
    // The centre is read back each frame because the behaviour owns it. On a 1080x1920 screen the
    // default centre is (540, 480); steering straight up with a radius of 125 puts the finger at
    // (540, 605). The steer vector is at most 1 long, so the finger goes no further than the rim.
    _behaviour->OnTouchMove(center + steer * _backgroundRadiusInPixels);
}

}  // namespace Game::JoystickUI
