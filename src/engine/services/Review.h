#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/services/DeviceService.h"

namespace Engine {

enum class ReviewErrorCode { NoError = 0, InvalidRequest = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };
VELMORA_ENUM(ReviewErrorCode, {"NoError", 0}, {"InvalidRequest", 1}, {"ErrorRequestingFlow", 2},
             {"ErrorLaunchingFlow", 3})

// What a granted request hands to the launch.
struct ReviewInfo {
    std::string storePage;
};

// The store's review flow: a request, then a launch, each finishing at a later frame.
class IReview {
public:
    using RequestDone = std::function<void(ReviewErrorCode, const ReviewInfo&)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;
    virtual ~IReview() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

// Opens the store page through the platform's URL opener; a request without a page fails.
std::unique_ptr<IReview> MakeStorePageReview(std::string storePageUrl);

// Finishes each step with the result set here and remembers the launches (tests, headless runs).
class RecordingReview final : public IReview {
public:
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    ReviewErrorCode requestResult = ReviewErrorCode::NoError;
    ReviewErrorCode launchResult = ReviewErrorCode::NoError;
    int requests = 0;
    std::vector<ReviewInfo> launches;
};

// The installed review backend: recording until the app installs the store page one.
class Review : public DeviceService<IReview, RecordingReview> {
public:
    // Backends finish their steps through here: the notice runs on the main thread at the start of
    // the next frame, never inside the call that started the step.
    static void Post(std::function<void()> notice);
};

}  // namespace Engine
