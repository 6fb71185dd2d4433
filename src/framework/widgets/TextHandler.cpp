/*
 * Types and erases text one UTF-8 character at a time with coroutines that write through a text
 * bridge. PrintText and RemoveText first stop any running change, then fill the callback chain,
 * then start their routine. The chain holds both the caller's callback and the step that sets the
 * final text, so a normal end and a completed stop reach the same result. TextHandlerController
 * drives a handler through one print and one erase on each enable.
 */
#include "framework/widgets/TextHandler.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Game::UI {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes, so nothing stalls).
size_t SequenceLength(unsigned char lead) {
    // Lead bytes F0 to F7 open four bytes, E0 to EF three and C0 to DF two; a continuation byte
    // met on its own counts as one.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Byte offsets where each character of `text` begins.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    // A sequence cut short at the end of the text steps past its size, which simply ends the loop.
    for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) starts.push_back(i);
    return starts;
}

}  // namespace

void TextHandler::Init() {
    // The result may be null. The flag is set regardless, so a missing component is searched for
    // and logged only once per Init.
    _textBridge = FindTextBridge(gameObject());
    _inited = true;
}

void TextHandler::InitIfNeeded() {
    if (!_inited) Init();
}

TextHandler& TextHandler::PrintText(std::string text, float eachSymbolPrintDelay, float firstSymbolPrintDelay,
                                    Callback onCompleteCallback) {
    InitIfNeeded();
    StopWithoutCallbacks();
    _textChangeCompletedCallback.Set(std::move(onCompleteCallback));
    RunChange(GetPrintRoutine(std::move(text), eachSymbolPrintDelay, firstSymbolPrintDelay));
    return *this;
}

TextHandler& TextHandler::RemoveText(float eachSymbolRemoveDelay, bool leftToRight, float firstSymbolRemoveDelay,
                                     Callback onCompleteCallback) {
    InitIfNeeded();
    StopWithoutCallbacks();
    // The emptying step goes in first, so the caller's callback already sees an empty text.
    _textChangeCompletedCallback.Set([this] { Show({}); });
    _textChangeCompletedCallback.Add(std::move(onCompleteCallback));
    RunChange(GetRemoveRoutine(eachSymbolRemoveDelay, leftToRight, firstSymbolRemoveDelay));
    return *this;
}

Engine::Routine TextHandler::GetPrintRoutine(std::string text, float eachSymbolPrintDelay,
                                             float firstSymbolPrintDelay) {
    // Added after the caller's callback, which PrintText has already put in the chain, so the full
    // text is set last.
    _textChangeCompletedCallback.Add([this, text] { Show(text); });
    if (firstSymbolPrintDelay > 0) co_await Engine::WaitForSeconds{firstSymbolPrintDelay};
    std::string shown = Text();
    const std::vector<size_t> starts = CharacterStarts(text);
    const Engine::WaitForSeconds eachSymbol{eachSymbolPrintDelay};
    // Continues by character count: with "Hel" shown and "Hello" wanted, i starts at 3 and the
    // steps show "Hell" and "Hello". If as many characters are already shown, the loop is skipped
    // and the chain sets the text.
    for (size_t i = CharacterStarts(shown).size(); i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        shown.append(text, starts[i], end - starts[i]);
        Show(shown);
        co_await eachSymbol;
    }
    EndChange();
}

Engine::Routine TextHandler::GetRemoveRoutine(float eachSymbolRemoveDelay, bool leftToRight,
                                              float firstSymbolRemoveDelay) {
    if (firstSymbolRemoveDelay > 0) co_await Engine::WaitForSeconds{firstSymbolRemoveDelay};
    // Read after the wait, because an erase started from a print's callback begins before that
    // print has set its full text.
    const std::string original = Text();
    std::vector<std::string> characters;
    const std::vector<size_t> starts = CharacterStarts(original);
    for (size_t i = 0; i < starts.size(); ++i)
        characters.push_back(
            original.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : original.size()) - starts[i]));
    const Engine::WaitForSeconds eachSymbol{eachSymbolRemoveDelay};
    const size_t n = characters.size();
    std::string shown;
    // "abc" from the left becomes " bc", then "  c", and the chain clears the rest. Writing step +
    // 1 < n keeps an empty text out of the loop, where n - 1 would wrap around.
    for (size_t step = 0; step + 1 < n; ++step) {
        characters[leftToRight ? step : n - 1 - step].assign(1, ' ');
        shown.clear();
        for (const std::string& c : characters) shown += c;
        Show(shown);
        co_await eachSymbol;
    }
    EndChange();
}

void TextHandler::RunChange(Engine::Routine routine) {
    // A change that ends at once has already run its chain, which may have started the next change.
    const Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (Engine::RoutineScheduler::IsRunning(handle)) _textChangeRoutine = handle;
}

void TextHandler::EndChange() {
    // Cleared before the callbacks run, so one that starts a new change doesn't stop the routine
    // it is being called from.
    _textChangeRoutine = {};
    _textChangeCompletedCallback.RunAndClear();
}

void TextHandler::SetText(std::string text, bool stopCurrentTextChange) {
    InitIfNeeded();
    // Without the stop, a running print goes on from its own copy and overwrites this text at its
    // next step.
    if (stopCurrentTextChange) StopWithoutCallbacks();
    Show(std::move(text));
}

std::string TextHandler::Text() const { return _textBridge ? _textBridge->text() : std::string{}; }

void TextHandler::StopTextChange(bool completeChange) {
    if (!IsTextChanging()) return;
    StopRoutine(_textChangeRoutine);
    _textChangeRoutine = {};
    if (completeChange)
        _textChangeCompletedCallback.RunAndClear();
    else
        _textChangeCompletedCallback.Clear();
}

void TextHandler::StopWithoutCallbacks() { StopTextChange(false); }

void TextHandler::Show(std::string text) {
    if (_textBridge) _textBridge->SetText(std::move(text));
}

void TextHandlerController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_textHandler", _textHandler);
    Engine::Field(v, "_text", _text);
    Engine::Field(v, "_printDelay", _printDelay);
    Engine::Field(v, "_removeDelay", _removeDelay);
}

void TextHandlerController::OnEnable() {
    TextHandler* handler = _textHandler.Get();
    if (!handler) return;
    // Printing continues after the text already shown, so the handler must be emptied for the
    // typing to start from the first character.
    handler->SetText({}, true);
    Engine::Ref<TextHandler> ref(handler);
    // Copied so that the callback needs nothing from this controller, which may be gone by then.
    const float removeDelay = _removeDelay;
    handler->PrintText(_text, _printDelay, 0, [ref, removeDelay] {
        if (TextHandler* h = ref.Get()) h->RemoveText(removeDelay, true, 1);
    });
}

}  // namespace Game::UI
