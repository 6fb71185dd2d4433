// The browser page's entry: the page turns its address's parameters into the same command line as
// the desktop's (web/page/velmora-page.js), mounts the saved files, then calls main.
#include <emscripten/emscripten.h>

#include <malloc.h>

#include <string>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

namespace {
// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, PageRunEnded, (int status), { if (Module.onRunEnded) Module.onRunEnded(status); });
}

int main(int argc, char** argv) {
    App::AppOptions options;
    if (const auto exitCode = App::ParseCommandLine(argc, argv, options)) {
        PageRunEnded(*exitCode);
        return *exitCode;
    }
    App::Start(options, [](int status) { PageRunEnded(status); });
    return 0;
}

// The page's state hook: the --dump-state record of the frame just run, as JSON ("" between runs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_state_dump() {
    static std::string text;
    const auto state = App::RunningStateDump();
    text = state ? state->dump() : std::string{};
    return text.c_str();
}

// The benchmark's hooks: frames run at once (timed by the page), and the heap in use.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_run_frames(int count) { return App::RunFramesNow(count); }
extern "C" EMSCRIPTEN_KEEPALIVE double velmora_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }
// clang-format on
