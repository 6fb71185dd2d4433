/*
 * Runs the store review as two chained requests, where the second starts inside the callback of
 * the first.
 */
#include "framework/devices/InAppReviewManager.h"

#include "engine/core/Log.h"
#include "engine/services/Review.h"

namespace Game::Core {

void InAppReviewManager::ShowInAppReview() {
    using Engine::ReviewErrorCode;
    Engine::Review::Service().RequestReviewFlow([](ReviewErrorCode code, const Engine::ReviewInfo& info) {
        if (code != ReviewErrorCode::NoError) {
            Engine::Log::Error("Failed to request In App Review, reason:{}", Engine::EnumName(code));
            return;
        }
        // Launching needs the info that the request delivered, so it cannot start earlier. Neither
        // callback captures anything, so no object has to outlive the wait.
        Engine::Review::Service().LaunchReviewFlow(info, [](ReviewErrorCode launched) {
            if (launched != ReviewErrorCode::NoError)
                Engine::Log::Error("Failed to launch In App Review, reason:{}", Engine::EnumName(launched));
        });
    });
}

}  // namespace Game::Core
