#pragma once
#include <memory>
#include <vector>

#include "engine/services/AdService.h"

namespace Engine {

// What every ad service backend shares: the ads it has handed out and the queue that delivers their
// notices between frames (see IAdListener for the rules).
class BasicAdService : public IAdService {
public:
    BasicAdService();
    ~BasicAdService() override;

    // Refuses, with FailedToShow, an ad that has not loaded, was shown before, or is full-screen while
    // another full-screen ad is on screen; else notices Shown and Impression and presents it.
    void Show(AdId ad) override;
    void Destroy(AdId ad) override;
    void Release(IAdListener& listener) override;
    std::string Describe(AdId ad) const override;
    size_t QueuedNoticeCount() const { return queue_.size(); }
    // The interstitial or rewarded ad on screen, or 0.
    AdId ShowingFullScreen() const;

    enum class AdState : uint8_t { Loading, Loaded, Failed, Showing, Closed };
    struct AdRecord {
        AdId id = 0;
        AdRequest request;
        IAdListener* listener = nullptr;
        AdState state = AdState::Loading;  // Loaded and Failed take effect when their notice arrives
    };
    const AdRecord* Find(AdId ad) const;

protected:
    AdRecord& Create(const AdRequest& request, IAdListener& listener);
    AdRecord* Find(AdId ad);
    // Queues a notice of `ad`, delivered at the earliest in the next frame and `delay` real seconds from now.
    void Post(AdId ad, AdNoticeKind kind, std::string text = {}, float delay = 0);
    // Puts an ad on screen.
    virtual void Present(AdRecord& ad) = 0;
    // A full-screen ad on screen was closed: Rewarded first when it earned its reward, then Dismissed.
    void Finish(AdId ad, bool earned);
    // Called as an ad is forgotten, so a backend takes its view down.
    virtual void OnDestroyed(AdRecord&) {}

private:
    struct Pending {
        AdNotice notice;
        int64_t frame = 0;
        float time = 0;
    };
    class Delivery;
    void Deliver();

    std::vector<AdRecord> ads_;
    std::vector<Pending> queue_, batch_;
    std::unique_ptr<Delivery> delivery_;
    AdId nextId_ = 1;
};

}  // namespace Engine
