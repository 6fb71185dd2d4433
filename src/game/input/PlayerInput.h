#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace Velmora {

// The game's touch state, read once per frame from the platform's touches: the first touch and up to
// three further ones, as screen pixels. It also turns the on-screen joystick into the player-input and
// first-input events. All state and events are class-wide and outlive scenes; the component only
// carries the per-frame step and the restart subscription.
class PlayerInput final : public Engine::Component {
    VELMORA_COMPONENT(PlayerInput)
public:
    static constexpr int TotalTouchesSupported = 4;

    static inline Engine::Event<> OnFirstTouch{"PlayerInput.OnFirstTouch"};
    static inline Engine::Event<> OnTouchBegan{"PlayerInput.OnTouchBegan"};
    static inline Engine::Event<> OnTouchEnded{"PlayerInput.OnTouchEnded"};
    static inline Engine::Event<> OnTouchMoved{"PlayerInput.OnTouchMoved"};
    static inline Engine::Event<> OnTouch{"PlayerInput.OnTouch"};
    static inline Engine::Event<int> On2AndMoreTouchBegan{"PlayerInput.On2AndMoreTouchBegan"};
    static inline Engine::Event<int> On2AndMoreTouchEnded{"PlayerInput.On2AndMoreTouchEnded"};
    static inline Engine::Event<int> On2AndMoreTouchMoved{"PlayerInput.On2AndMoreTouchMoved"};
    static inline Engine::Event<int> On2AndMoreTouch{"PlayerInput.On2AndMoreTouch"};
    // The joystick's movement (x, z) in every frame with a touch in which its strength is above zero.
    static inline Engine::Event<Engine::Vector2> OnPlayerInput{"PlayerInput.OnPlayerInput"};
    // Play begins: the first frame with a touch in which the joystick is shown and game time runs,
    // once per game start.
    static inline Engine::Event<> OnFirstInput{"PlayerInput.OnFirstInput"};

    static inline bool IsOnTouch = false;
    static inline std::array<bool, TotalTouchesSupported> IsOnMultiTouch{};  // entry 0 is never set
    static inline bool IsMultiTouchActive = false;
    static inline Engine::Vector3 CenterTouchPos{0, 0, 0};
    static inline Engine::Vector3 LastTouchPos{0, 0, 0};
    static inline Engine::Vector3 MoveDelta{0, 0, 0};
    static inline Engine::Vector3 TouchMoveDelta{0, 0, 0};
    static inline std::array<Engine::Vector3, TotalTouchesSupported> MultiCenterTouchPos{};
    static inline std::array<Engine::Vector3, TotalTouchesSupported> MultiLastTouchPos{};
    static inline std::array<Engine::Vector3, TotalTouchesSupported> MultiMoveDelta{};
    static inline std::array<Engine::Vector3, TotalTouchesSupported> MultiTouchMoveDelta{};

    // Whether a UI element lies under LastTouchPos.
    static bool IsTouchOnUI();
    // The same at MultiLastTouchPos[touchIndex]; touchIndex in 0..3.
    static bool IsMultiTouchOnUI(int touchIndex);
    // The topmost UI hit under LastTouchPos, or an empty record.
    static Engine::RaycastResult GetCurrentTouchUIElement();

    // Makes a touch's current position (or newCenter) its centre and zeroes its move delta.
    static void ResetPositions(int touchIndex);
    static void ResetPositions(Engine::Vector3 newCenter, int touchIndex);
    // The next began phase of the first touch raises OnFirstTouch again.
    static void ResetFirstTouch() { _firstTouchWas = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnGameRestarted() { firstInput = true; }

    // False when the touch began over other UI: then nothing else of this frame's touches is taken.
    static bool HandleFirstTouch();
    static void HandleFurtherTouches(int touchCount);
    static void JoystickStep();
    static bool BeganOverOtherUI(const Engine::Vector3& position);
    // Raycasts the UI at a screen position into _raycastResults; false without an event system.
    static bool RaycastAt(const Engine::Vector3& position);
    static Engine::Vector3 At(const Engine::Vector2& p) { return {p.x, p.y, 0}; }

    static inline bool firstInput = true;
    static inline Engine::Touch _firstTouch{};
    static inline Engine::Touch _secondAndMoreTouch{};
    static inline bool _firstTouchWas = false;
    static inline bool isMobile = false;
    static inline Engine::Ref<Engine::EventSystem> _eventSystem;
    static inline std::vector<Engine::RaycastResult> _raycastResults;
    // Several components in the loaded scenes still step the shared state once per frame.
    static inline std::int64_t _steppedFrame = -1;
    static const Engine::ClassState classState;
};

}  // namespace Velmora
