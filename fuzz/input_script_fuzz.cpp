#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"

// Reads arbitrary bytes as an --input script; a script that loads is played through 10 s of frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    constexpr float kFrame = 0.02f;
    for (int frame = 0; frame <= 500; ++frame) {
        script.Play(static_cast<float>(frame) * kFrame);
        Engine::Input::BeginFrame(kFrame);
        if (Engine::Input::touchCount() > Engine::Input::kMaxTouches) __builtin_trap();
    }
    Engine::Input::Reset();
    return 0;
}
