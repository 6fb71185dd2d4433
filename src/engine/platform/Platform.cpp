/*
 * Starts and stops the platform layer and hooks it into the engine's frame loop. Start opens the
 * window, events and audio in turn, then registers two frame systems: one gathers input and
 * advances audio early in the frame, the other presents at its end. Both live in one static state
 * together with the input script, so the pointers held by the runtime and the input system stay
 * valid between runs. Shutdown saves first and then takes everything down.
 */
#include "engine/platform/Platform.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"

namespace Engine {
namespace {
// Runs first in every frame: events, the input script, the touch list, audio.
struct InputSystem final : FrameSystem {
    InputSystem() : FrameSystem(FrameSlot::Input) {}
    // Real events and scripted ones must both be in before Input::BeginFrame builds the frame's
    // input from them.
    void EarlyUpdate() override {
        SdlEvents::Pump();
        if (script) script->Play(Time::unscaledTime());
        Input::BeginFrame(Time::unscaledDeltaTime());
        DesktopKeys::Step();
        AudioDevice::Advance(Time::unscaledDeltaTime());
    }
    // Null when the run has no input script; otherwise it points at PlatformState::script.
    InputScript* script = nullptr;
};

// Runs last: after the renderer drew, show the frame and wait for the next one.
struct PresentSystem final : FrameSystem {
    PresentSystem() : FrameSystem(FrameSlot::Present) {}
    void EndOfFrame() override { Window::Present(); }
};

struct PlatformState {
    bool started = false;
    InputSystem input;
    PresentSystem present;
    InputScript script;
};
PlatformState& S() {
    static PlatformState s;
    return s;
}

// Only the addresses of these two tags matter: they tell the two focus handlers apart, so Shutdown
// can remove one and leave the other.
constexpr int kPrefsTag = 0;
constexpr int kPauseTag = 0;

bool ParseSafeArea(const std::string& text, std::string& error) {
    float l, t, r, b;
    // Filled only when something follows the fourth number: "1,2,3,4x" makes sscanf return 5 and
    // "1,2,3" makes it return 3, so both are refused.
    char tail;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &l, &t, &r, &b, &tail) != 4 || l < 0 || t < 0 || r < 0 || b < 0) {
        error = "--safe-area: expected L,T,R,B in pixels (four numbers of 0 or more), got '" + text + "'";
        return false;
    }
    Screen::SetSafeAreaInsets(l, t, r, b);
    return true;
}
}  // namespace

void RegisterPlatformTypes() {
    TypeRegistry::RegisterComponent<AudioSource>();
    TypeRegistry::RegisterAsset<AudioClip>();
}

bool Platform::Start(const PlatformOptions& o, std::string& error) {
    // Starting again closes the earlier run first; if none is running this does nothing.
    Shutdown();
    auto& s = S();
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (o.safeArea && !ParseSafeArea(*o.safeArea, error)) return false;
    // Cleared first so that a script from an earlier run is not played in one without a script.
    s.input.script = nullptr;
    if (!o.inputScript.empty()) {
        if (!s.script.LoadFile(o.inputScript, error)) return false;
        s.input.script = &s.script;
    }
    if (!Window::Open(o.window, error)) return false;
    if (!SdlEvents::Start(Window::IsOpen()))
        Log::Warning(Window::IsOpen() ? "no window events: the window will not take input"
                                      : "no events: SIGTERM will not end the run cleanly");
    if (o.audio && !o.window.headless) {
        // A missing audio device does not fail the start, so its message stays out of the caller's
        // error.
        std::string audioError;
        if (!AudioDevice::Open(audioError)) Log::Warning("{}; playing silently", audioError);
    }
    // Preferences reach the disk whenever the app may be about to go away.
    Application::focusChanged.Add(nullptr, &kPrefsTag, [](bool focused) {
        if (!focused) PlayerPrefs::Save();
    });
    Application::focusChanged.Add(nullptr, &kPauseTag, &DesktopKeys::OnFocusChanged);
    Runtime::AddSystem(s.input);
    Runtime::AddSystem(s.present);
    Application::SetFocus(true);  // a run starts focused, also after an earlier Shutdown
    s.started = true;
    return true;
}

void Platform::Shutdown() {
    auto& s = S();
    if (!s.started) return;
    Application::focusChanged.Remove(nullptr, &kPauseTag);  // the app is closing, not pausing
    Application::SetFocus(false);                           // components save their state on focus loss
    // If focus was already lost, no focus handler has saved the values changed since then, so save
    // here too. With nothing changed this returns without writing.
    PlayerPrefs::Save();
    Application::focusChanged.Remove(nullptr, &kPrefsTag);
    Runtime::RemoveSystem(s.input);
    Runtime::RemoveSystem(s.present);
    AudioDevice::Close();
    SdlEvents::Stop();
    Window::Close();
    Input::Reset();
    AudioMixer::Reset();
    s.started = false;
}

}  // namespace Engine
