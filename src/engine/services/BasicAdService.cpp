/*
 * Tracks ads by id and sends their notices through a queue. Show and Finish change an ad's state
 * and call Post; Delivery runs Deliver early in a later frame, which looks the ad up and calls its
 * listener. Records live in a vector, so a reference or pointer to one holds only until the next
 * Create or Destroy.
 */
#include "engine/services/BasicAdService.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Engine {

// Notices go out before the frame's components run, right after input.
class BasicAdService::Delivery final : public FrameSystem {
public:
    explicit Delivery(BasicAdService& owner) : FrameSystem(FrameSlot::AdDelivery), owner_(owner) {}
    void EarlyUpdate() override { owner_.Deliver(); }

private:
    BasicAdService& owner_;
};

BasicAdService::BasicAdService() : delivery_(std::make_unique<Delivery>(*this)) { Runtime::AddSystem(*delivery_); }

// Unregisters before delivery_ is destroyed with the members, so the runtime does not call a dead
// system.
BasicAdService::~BasicAdService() { Runtime::RemoveSystem(*delivery_); }

BasicAdService::AdRecord& BasicAdService::Create(const AdRequest& request, IAdListener& listener) {
    AdRecord& r = ads_.emplace_back();
    // Counts from 1, since 0 names no ad.
    r.id = nextId_++;
    r.request = request;
    r.listener = &listener;
    return r;
}

BasicAdService::AdRecord* BasicAdService::Find(AdId ad) {
    auto it = std::find_if(ads_.begin(), ads_.end(), [ad](const AdRecord& r) { return r.id == ad; });
    return it == ads_.end() ? nullptr : &*it;
}

const BasicAdService::AdRecord* BasicAdService::Find(AdId ad) const {
    return const_cast<BasicAdService*>(this)->Find(ad);
}

void BasicAdService::Destroy(AdId ad) {
    AdRecord* r = Find(ad);
    if (!r) return;
    // Called while the record still exists, so the backend can read it.
    OnDestroyed(*r);
    // Its queued notices find no record at delivery and are dropped there.
    std::erase_if(ads_, [ad](const AdRecord& a) { return a.id == ad; });
}

void BasicAdService::Release(IAdListener& listener) {
    // Ids are collected first because Destroy erases from ads_, which would break a loop over it.
    std::vector<AdId> owned;
    for (const AdRecord& r : ads_)
        if (r.listener == &listener) owned.push_back(r.id);
    for (AdId id : owned) Destroy(id);
}

std::string BasicAdService::Describe(AdId ad) const {
    const AdRecord* r = Find(ad);
    if (!r) return fmt::format("no ad #{}", ad);
    return fmt::format("{} #{} of unit '{}'", AdFormatName(r->request.format), r->id, r->request.unitId);
}

AdId BasicAdService::ShowingFullScreen() const {
    for (const AdRecord& a : ads_)
        if (a.state == AdState::Showing && a.request.format != AdFormat::Banner) return a.id;
    return 0;
}

void BasicAdService::Show(AdId ad) {
    AdRecord* r = Find(ad);
    if (!r) return;  // not one of ours, or destroyed: nobody to tell
    const bool fullScreen = r->request.format != AdFormat::Banner;
    // Loading ends only when the Loaded notice is delivered, so a Show straight after Load is
    // refused.
    const char* refusal = r->state == AdState::Loading  ? "the ad has not loaded yet"
                          : r->state == AdState::Failed ? "the ad failed to load"
                          : r->state != AdState::Loaded ? "the ad was already shown"
                                                        : nullptr;
    if (!refusal && fullScreen && ShowingFullScreen() != 0) refusal = "another ad is on screen";
    if (refusal) {
        Post(ad, AdNoticeKind::FailedToShow, refusal);
        return;
    }
    r->state = AdState::Showing;
    // Both notices are queued before Present, so they stand ahead of what it may post. Post leaves
    // ads_ alone, which keeps r valid.
    Post(ad, AdNoticeKind::Shown);
    Post(ad, AdNoticeKind::Impression,
         fmt::format(R"({{"format":"{}","unit":"{}","ad":{}}})", AdFormatName(r->request.format), r->request.unitId,
                     ad));
    Present(*r);
}

void BasicAdService::Finish(AdId ad, bool earned) {
    AdRecord* r = Find(ad);
    // Only a showing ad can finish, so a second call posts nothing and the reward is not given
    // twice.
    if (!r || r->state != AdState::Showing) return;
    r->state = AdState::Closed;
    if (earned) Post(ad, AdNoticeKind::Rewarded);
    Post(ad, AdNoticeKind::Dismissed);
}

void BasicAdService::Post(AdId ad, AdNoticeKind kind, std::string text, float delay) {
    const AdRecord* r = Find(ad);
    if (!r) return;
    Pending& p = queue_.emplace_back();
    p.notice = {kind, r->request.format, ad, std::move(text)};
    // Both limits must pass: posted in frame 10 with a delay of 0.5, a notice waits for frame 11
    // and for half a second of unscaled time.
    p.frame = Time::frameCount() + 1;
    p.time = Time::unscaledTime() + std::max(delay, 0.f);
}

void BasicAdService::Deliver() {
    if (!Application::isFocused() || queue_.empty()) return;
    const int64_t frame = Time::frameCount();
    const float now = Time::unscaledTime();
    batch_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < queue_.size(); ++i) {
        Pending& p = queue_[i];
        // Due notices move to batch_ and the rest close up in order: with A and C due and B not, B
        // moves from index 1 to 0 and kept ends at 1. Listeners can then post to queue_ without
        // disturbing the loop over batch_.
        if (p.frame <= frame && p.time <= now)
            batch_.push_back(std::move(p));
        else if (kept++ != i)
            queue_[kept - 1] = std::move(p);
    }
    queue_.resize(kept);
    // A listener may load, show or destroy ads while it hears a notice: the record is looked up each time.
    for (const Pending& p : batch_) {
        AdRecord* r = Find(p.notice.ad);
        if (!r) continue;
        // Set before the listener is called, so it can show the ad from its Loaded notice. r is
        // not used after that call, which may move or erase the record.
        if (p.notice.kind == AdNoticeKind::Loaded) r->state = AdState::Loaded;
        if (p.notice.kind == AdNoticeKind::FailedToLoad) r->state = AdState::Failed;
        r->listener->OnAdNotice(p.notice);
    }
}

}  // namespace Engine
