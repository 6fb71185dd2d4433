#pragma once

namespace Game::Core {

// Asks the store's review service for its rating dialog; whether it shows is the store's choice.
class InAppReviewManager {
public:
    // Requests the review flow, then launches it; each step finishes at a later frame, and a failed
    // one is logged with its reason and ends the attempt.
    static void ShowInAppReview();
};

}  // namespace Game::Core
