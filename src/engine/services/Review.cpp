/*
 * Holds two review backends and the queue that delivers their results. A backend settles its
 * result code during the call, binds it to the caller's callback and passes both to Review::Post.
 * The queue is one static frame system, added to the Runtime by the first post, and it runs the
 * waiting notices in its next EarlyUpdate.
 */
#include "engine/services/Review.h"

#include "engine/core/ClassState.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {

struct Notices final : FrameSystem {
    Notices() : FrameSystem(FrameSlot::ServiceNotices) {}
    std::vector<std::function<void()>> pending, running;
    bool added = false;

    void EarlyUpdate() override {
        // The swap also means that a notice calling Post grows the other vector, not the one being
        // looped over.
        running.swap(pending);  // notices posted by these notices wait for the next frame
        for (auto& notice : running) notice();
        running.clear();
    }
};

Notices notices;
const ClassState kClassState{[] {
    // The flag is cleared along with the removal, so that the next Post adds the system again.
    if (notices.added) Runtime::RemoveSystem(notices);
    notices.pending.clear();
    notices.added = false;
}};

class StorePageReview final : public IReview {
public:
    explicit StorePageReview(std::string page) : page_(std::move(page)) {}

    void RequestReviewFlow(RequestDone done) override {
        const ReviewErrorCode code = page_.empty() ? ReviewErrorCode::InvalidRequest : ReviewErrorCode::NoError;
        Review::Post([done = std::move(done), code, info = ReviewInfo{page_}] { done(code, info); });
    }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override {
        // An empty page never reaches OpenURL: the info from a refused request, if launched
        // anyway, ends in ErrorLaunchingFlow.
        const bool opened = !info.storePage.empty() && Application::OpenURL(info.storePage);
        const ReviewErrorCode code = opened ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow;
        Review::Post([done = std::move(done), code] { done(code); });
    }

private:
    std::string page_;
};

}  // namespace

void RecordingReview::RequestReviewFlow(RequestDone done) {
    ++requests;
    Review::Post([done = std::move(done), code = requestResult] { done(code, ReviewInfo{"recorded"}); });
}

void RecordingReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    launches.push_back(info);
    Review::Post([done = std::move(done), code = launchResult] { done(code); });
}

std::unique_ptr<IReview> MakeStorePageReview(std::string storePageUrl) {
    return std::make_unique<StorePageReview>(std::move(storePageUrl));
}

void Review::Post(std::function<void()> notice) {
    if (!notices.added) {
        Runtime::AddSystem(notices);
        notices.added = true;
    }
    notices.pending.push_back(std::move(notice));
}

}  // namespace Engine
