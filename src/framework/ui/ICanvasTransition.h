#pragma once

namespace Game::UI {

class UICanvasController;

// How a canvas shows and hides itself over time; found on the canvas's own object.
class ICanvasTransition {
public:
    virtual ~ICanvasTransition() = default;
    virtual void Init(UICanvasController& controller) = 0;
    virtual bool IsRunning() const = 0;
    virtual void StopTransition() = 0;
    virtual void DoFade(bool active, float fadeDuration) = 0;
};

}  // namespace Game::UI
