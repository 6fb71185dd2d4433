#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/widgets/CallbackChain.h"
#include "framework/widgets/IText.h"

namespace Game::UI {

// Prints a text character by character and erases it again, waiting in game time, so slow motion
// stretches the typing.
class TextHandler : public Engine::Component {
    VELMORA_COMPONENT(TextHandler)
public:
    using Callback = std::function<void()>;

    IText* TextBridge() const { return _textBridge.get(); }
    bool IsTextChanging() const { return Engine::RoutineScheduler::IsRunning(_textChangeRoutine); }

    // Types `text` after the one shown, which is expected to be its beginning. The callback runs when
    // the last character has waited its delay, just before the whole text is set once more.
    TextHandler& PrintText(std::string text, float eachSymbolPrintDelay = 0, float firstSymbolPrintDelay = 0,
                           Callback onCompleteCallback = {});
    // Blanks all characters but one, one at a time, then empties the text and runs the callback.
    TextHandler& RemoveText(float eachSymbolRemoveDelay = 0, bool leftToRight = true, float firstSymbolRemoveDelay = 0,
                            Callback onCompleteCallback = {});
    virtual void SetText(std::string text, bool stopCurrentTextChange = true);
    std::string Text() const;
    bool IsTextEmpty() const { return Text().empty(); }
    // Stops a running print or erase; completing runs its end at once (the whole text, or the empty
    // one, and the callbacks).
    void StopTextChange(bool completeChange);

protected:
    virtual void Init();
    virtual Engine::Routine GetPrintRoutine(std::string text, float eachSymbolPrintDelay, float firstSymbolPrintDelay);
    virtual Engine::Routine GetRemoveRoutine(float eachSymbolRemoveDelay, bool leftToRight,
                                             float firstSymbolRemoveDelay);

private:
    void InitIfNeeded();
    void StopWithoutCallbacks();
    void RunChange(Engine::Routine routine);
    void EndChange();
    void Show(std::string text);

    std::unique_ptr<IText> _textBridge;
    Engine::RoutineHandle _textChangeRoutine;
    CallbackChain _textChangeCompletedCallback;
    bool _inited = false;
};

// Whenever its object is enabled: types its text, then erases it a second after it is complete.
class TextHandlerController final : public Engine::Component {
    VELMORA_COMPONENT(TextHandlerController)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    Engine::Ref<TextHandler> _textHandler;
    std::string _text;
    float _printDelay = 0.5f;
    float _removeDelay = 0.5f;
};

}  // namespace Game::UI
