#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/loadscreens/LoadScreens.h"

namespace Game::Core {

// A screen that covers the view while a scene is replaced. Its show and hide transitions run on
// real time from wherever the last one left the screen, so an interrupted show hides from the point
// it reached. Each kind says what its progress looks like; the pattern of states is shared.
class LoadScreen : public Engine::Component {
public:
    static constexpr const char* kTypeName = "LoadScreen";  // what references to any screen name
    using VoidAction = std::function<void()>;
    static constexpr float kMinTransitionTime = 0.1f, kMaxTransitionTime = 5.f;

    // Listeners are attached per transition and all dropped when it ends.
    Engine::Event<> OnLoaderShown;
    Engine::Event<> OnLoaderHiden;
    // Any screen, with its kind, just before its own callbacks run.
    static inline Engine::Event<std::string_view> OnAnyLoaderShown{"LoadScreen.OnLoaderShown"};
    static inline Engine::Event<std::string_view> OnAnyLoaderHiden{"LoadScreen.OnLoaderHiden"};

    LoadScreens Type() const { return _type; }
    float TransitionInTime() const { return _transitionInTime; }
    void SetTransitionInTime(float seconds);
    float TransitionOutTime() const { return _transitionOutTime; }
    void SetTransitionOutTime(float seconds);
    LoadScreenState CurrentState() const { return _currentState; }

    // The three kinds show no progress.
    virtual void OnUpdateLoadProgress(float /*loadingProgressValue*/) {}
    // The colour of the background or fill image.
    virtual void SetTransitionColor(const Engine::Color& color) = 0;

    // This screen as a derived kind; a failed cast is an error and yields null.
    template <class T>
    T* CastTo() {
        if (T* cast = dynamic_cast<T*>(this)) return cast;
        Engine::Log::Error("Load screen '{}' of kind {} is not a {}", gameObject().name(), Engine::EnumName(_type),
                           T::kTypeName);
        return nullptr;
    }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    friend class LoadScreenManager;

    void ShowScreen(VoidAction callback);
    void ShowScreenImmediately();
    void HideScreen(VoidAction callback);
    void HideScreenImmediately();
    void ForceStop();

    // 0 fully hidden .. 1 fully shown: where a transition resumes from.
    virtual float Progress() const = 0;
    // Looks references up; also before the immediate operations.
    virtual void PrepareReferences() {}
    // At ShowScreen, before the object is activated.
    virtual void PrepareShow() {}
    // At the start of a transition routine.
    virtual void BeginTransition(bool /*showing*/) {}
    // One frame of a transition at progress p.
    virtual void ApplyProgress(float p, bool showing) = 0;
    // The end of a transition: fully shown or fully hidden.
    virtual void ApplyEnd(bool shown) = 0;
    // The immediate operations' end; the transitions' end unless a kind differs.
    virtual void ApplyImmediate(bool shown) { ApplyEnd(shown); }

    LoadScreens _type = LoadScreens::FadeInOut;
    LoadScreenState _currentState = LoadScreenState::Undefined;
    float _transitionInTime = 1.5f;
    float _transitionOutTime = 1.5f;
    Engine::AnimationCurve _transitionIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _transitionOut = Engine::AnimationCurve::Linear(0, 0, 1, 1);

private:
    void StartTransition(Engine::Routine routine);
    void Raise(Engine::Event<>& event);
    Engine::Routine ShowTransition();
    Engine::Routine HideTransition();

    Engine::RoutineHandle _transition;
};

}  // namespace Game::Core
