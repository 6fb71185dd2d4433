/*
 * Polls the platform's touches once per frame into class-wide positions, deltas and flags, and
 * raises the touch events as it goes. The first touch is taken before the further ones, because a
 * first touch that begins over other UI stops the rest of that frame's touch handling. The
 * joystick step runs last and only on mobile; it turns the joystick's movement into player input
 * and announces the start of play. UI queries share one raycast list and one cached event system.
 */
#include "game/input/PlayerInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/input/Joystick.h"
#include "game/state/GameChannels.h"

namespace Velmora {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;
using Game::JoystickUI::Joystick;

const Engine::ClassState PlayerInput::classState{[] {
    IsOnTouch = false;
    IsOnMultiTouch = {};
    IsMultiTouchActive = false;
    CenterTouchPos = LastTouchPos = MoveDelta = TouchMoveDelta = Vector3{0, 0, 0};
    MultiCenterTouchPos = MultiLastTouchPos = MultiMoveDelta = MultiTouchMoveDelta = {};
    firstInput = true;
    _firstTouch = _secondAndMoreTouch = Engine::Touch{};
    _firstTouchWas = false;
    isMobile = false;
    _eventSystem.Reset();
    _raycastResults.clear();
    _steppedFrame = -1;  // frame numbers start again at 0
}};

void PlayerInput::Awake() {
    firstInput = true;
    // Each component subscribes, but the flag it re-arms is shared: after a restart OnFirstInput
    // can be raised once more.
    GameManagerChannels::OnGameRestarted.Add(this, &PlayerInput::OnGameRestarted);
    isMobile = GameManagerChannels::IsMobilePlatform();
}

void PlayerInput::Update() {
    // Only the first component to update in a frame does the work. A second pass would raise every
    // event twice and find TouchMoveDelta at zero, since LastTouchPos already equals the touch's
    // position.
    if (Engine::Time::frameCount() == _steppedFrame) return;
    _steppedFrame = Engine::Time::frameCount();
    const int touchCount = Input::touchSupported() ? Input::touchCount() : 0;
    // The desktop steer holds the joystick like a finger that the platform does not report.
    const Joystick* joystick = Joystick::Instance();
    const bool heldByKeys = isMobile && joystick && joystick->IsHeldByKeys();
    if (touchCount == 0 && !heldByKeys) return;
    // A refused first touch skips the further touches, yet the joystick step below still runs.
    // With keys holding the joystick and no touches, only that step runs.
    if (touchCount > 0 && HandleFirstTouch()) HandleFurtherTouches(touchCount);
    if (isMobile) JoystickStep();
}

bool PlayerInput::HandleFirstTouch() {
    _firstTouch = Input::GetTouch(0);
    const Vector3 p = At(_firstTouch.position);
    const TouchPhase phase = _firstTouch.phase;
    if (phase == TouchPhase::Began) {
        if (BeganOverOtherUI(p)) return false;
        // The centre and LastTouchPos both move to the new touch before any event goes out, so
        // both deltas come out as zero in this frame. Without this, a finger lifted at x 100 and
        // put down at x 700 would read as a move of 600.
        ResetPositions(0);
        IsOnTouch = true;
        LastTouchPos = p;
        if (!_firstTouchWas) {
            _firstTouchWas = true;
            OnFirstTouch.Invoke();
        }
        OnTouchBegan.Invoke();
    } else if (phase == TouchPhase::Ended) {
        IsOnTouch = false;
        OnTouchEnded.Invoke();
    }
    // TouchMoveDelta is the step since the last frame, MoveDelta the way from the centre: with
    // centre x 100, last x 130 and now 150 they are 20 and 50. The began and ended events above
    // run before this update, the moved and general ones after it.
    TouchMoveDelta = p - LastTouchPos;
    LastTouchPos = p;
    MoveDelta = LastTouchPos - CenterTouchPos;
    // The lift point stays in LastTouchPos, but OnTouch listeners see no movement in the frame of
    // the lift.
    if (phase == TouchPhase::Ended) MoveDelta = TouchMoveDelta = Vector3{0, 0, 0};
    if (phase == TouchPhase::Moved) OnTouchMoved.Invoke();
    OnTouch.Invoke();
    return true;
}

void PlayerInput::HandleFurtherTouches(int touchCount) {
    // With one touch left, further touches still flagged get their ended event here, even if no
    // Ended phase was read for them.
    if (touchCount == 1) {
        if (!IsMultiTouchActive) return;
        IsMultiTouchActive = false;
        for (int i = 1; i < TotalTouchesSupported; ++i)
            if (IsOnMultiTouch[i]) {
                IsOnMultiTouch[i] = false;
                On2AndMoreTouchEnded.Invoke(i);
            }
        return;
    }
    // Six touches give a limit of 4, so indices 1 to 3 are read and the arrays are not overrun.
    const int last = std::min(touchCount, TotalTouchesSupported);
    for (int i = 1; i < last; ++i) {
        _secondAndMoreTouch = Input::GetTouch(i);
        const Vector3 p = At(_secondAndMoreTouch.position);
        const TouchPhase phase = _secondAndMoreTouch.phase;
        if (phase == TouchPhase::Began) {
            IsOnMultiTouch[i] = true;
            ResetPositions(i);
            MultiLastTouchPos[i] = p;
            On2AndMoreTouchBegan.Invoke(i);
            IsMultiTouchActive = true;
        } else if (phase == TouchPhase::Ended) {
            IsOnMultiTouch[i] = false;
            // With two touches the one ending is the only further touch. With more, the flag stays
            // up until a later frame clears it.
            if (touchCount == 2) IsMultiTouchActive = false;
            On2AndMoreTouchEnded.Invoke(i);
        }
        MultiTouchMoveDelta[i] = p - MultiLastTouchPos[i];
        MultiLastTouchPos[i] = p;
        MultiMoveDelta[i] = MultiLastTouchPos[i] - MultiCenterTouchPos[i];
        if (phase == TouchPhase::Ended) MultiMoveDelta[i] = MultiTouchMoveDelta[i] = Vector3{0, 0, 0};
        if (phase == TouchPhase::Moved) On2AndMoreTouchMoved.Invoke(i);
        On2AndMoreTouch.Invoke(i);
    }
}

void PlayerInput::JoystickStep() {
    const Joystick* joystick = Joystick::Instance();
    if (!joystick) return;
    if (joystick->MoveCoef() > 0) {
        const Vector3 movement = joystick->Movement();
        OnPlayerInput.Invoke({movement.x, movement.z});
    }
    // Play does not begin while game time stands still (a pause, a full-screen ad): it begins once it runs.
    if (firstInput && joystick->IsVisible() && Engine::Time::timeScale() > 0) {
        // Cleared before the event, so a restart triggered by a listener can set it again without
        // being overwritten.
        firstInput = false;
        OnFirstInput.Invoke();
    }
}

// A touch that begins over the UI belongs to the UI, unless the topmost element under it is the
// joystick's touch zone: the joystick is UI too, and it steers with the touches it starts.
bool PlayerInput::BeganOverOtherUI(const Vector3& position) {
    // Without an event system or a hit, the touch belongs to the game. Without a joystick, a hit
    // of any kind gives it to the UI.
    if (!RaycastAt(position) || _raycastResults.empty()) return false;
    const Joystick* joystick = Joystick::Instance();
    return !joystick || _raycastResults.front().gameObject != joystick->TouchZone();
}

bool PlayerInput::RaycastAt(const Vector3& position) {
    // The lookup is repeated only while the cached reference is empty, and old hits are dropped
    // with it. Callers must check the result before they read the list.
    if (!_eventSystem) {
        _eventSystem = Engine::EventSystem::current();
        _raycastResults = {};
    }
    if (!_eventSystem) return false;
    Engine::EventSystem::RaycastAll({position.x, position.y}, _raycastResults);
    return true;
}

bool PlayerInput::IsTouchOnUI() { return RaycastAt(LastTouchPos) && !_raycastResults.empty(); }

bool PlayerInput::IsMultiTouchOnUI(int touchIndex) {
    if (touchIndex < 0 || touchIndex >= TotalTouchesSupported) return false;
    return RaycastAt(MultiLastTouchPos[touchIndex]) && !_raycastResults.empty();
}

Engine::RaycastResult PlayerInput::GetCurrentTouchUIElement() {
    if (!RaycastAt(LastTouchPos) || _raycastResults.empty()) return {};
    return _raycastResults.front();
}

void PlayerInput::ResetPositions(int touchIndex) {
    if (touchIndex == 0) {
        // Without touch support the mouse position serves as the centre. With support but no
        // current touch the old centre stays, and only the delta is zeroed.
        if (!Input::touchSupported())
            CenterTouchPos = At(Input::mousePosition());
        else if (Input::touchCount() > 0)
            CenterTouchPos = At(Input::GetTouch(0).position);
        MoveDelta = Vector3{0, 0, 0};
    } else if (touchIndex < std::min(Input::touchCount(), TotalTouchesSupported)) {
        ResetPositions(At(Input::GetTouch(touchIndex).position), touchIndex);
    }
}

void PlayerInput::ResetPositions(Vector3 newCenter, int touchIndex) {
    if (touchIndex == 0) {
        CenterTouchPos = newCenter;
        // Index 0 is accepted even with no finger down; a further index is ignored unless that
        // touch currently exists.
        MoveDelta = Vector3{0, 0, 0};
    } else if (touchIndex > 0 && touchIndex < std::min(Input::touchCount(), TotalTouchesSupported)) {
        MultiCenterTouchPos[touchIndex] = newCenter;
        MultiMoveDelta[touchIndex] = Vector3{0, 0, 0};
    }
}

}  // namespace Velmora
