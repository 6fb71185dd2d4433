#pragma once
#include <exception>
#include <string>

#include "engine/core/Scene.h"

namespace Engine {

// Runs `build` (returning false with `error` set on bad data). On failure, or an exception from the
// component code that Reflect runs, drops every object `batch` made so far, so nothing half-built wakes.
template <class F>
bool BuildOrAbandon(CreationBatch& batch, std::string& error, const std::string& context, F&& build) {
    bool ok;
    try {
        ok = build();
    } catch (const std::exception& e) {
        error = context + e.what();
        ok = false;
    }
    if (!ok) batch.Abandon();
    return ok;
}

}  // namespace Engine
