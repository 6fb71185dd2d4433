#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// 0 names no ad.
using AdId = uint32_t;

// What a unit is asked for. Banners sit at the bottom centre of the safe area; their sizes are in
// density-independent units (see IAdService::PixelsToUnits).
struct AdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    int bannerWidth = 0;
    int bannerMaxHeight = 0;
};

enum class AdNoticeKind : uint8_t {
    Loaded,
    FailedToLoad,
    Shown,
    FailedToShow,
    Clicked,
    Impression,
    Dismissed,
    Rewarded
};
const char* AdNoticeKindName(AdNoticeKind kind);

struct AdNotice {
    AdNoticeKind kind = AdNoticeKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    AdId ad = 0;
    std::string text;  // the failure message, or the impression data
};

// Receives an ad service's notices: on the main thread, between frames, at least one frame after
// the call that caused them, and never while the app is out of focus (they wait for the focus to
// come back, in order; a reward earned just before a focus loss is granted on return, once).
class IAdListener {
public:
    virtual void OnAdNotice(const AdNotice& notice) = 0;

protected:
    ~IAdListener() = default;
};

// The advertisement service: banner, interstitial and rewarded units.
class IAdService {
public:
    virtual ~IAdService() = default;
    // Starts loading one ad; its Loaded or FailedToLoad notice follows.
    virtual AdId Load(const AdRequest& request, IAdListener& listener) = 0;
    // Shows a loaded ad. A full-screen one then notices Shown and Impression, and Dismissed when it
    // closes, preceded by Rewarded when a rewarded ad was watched to the end; FailedToShow when it
    // cannot be shown. A banner stays on screen until destroyed.
    virtual void Show(AdId ad) = 0;
    // Takes the ad off screen and forgets it: no notice of it arrives any more, queued ones included.
    virtual void Destroy(AdId ad) = 0;
    // Destroys every ad of the listener; call it before the listener goes away.
    virtual void Release(IAdListener& listener) = 0;
    // A short text for logs.
    virtual std::string Describe(AdId ad) const = 0;
    // Density-independent units (160 per inch) from screen pixels.
    virtual int PixelsToUnits(int pixels) const;
};

// The service the game talks to. Until one is installed, the house-ad service that fills every request.
class Ads {
public:
    static IAdService& Service();
    static void Install(std::unique_ptr<IAdService> service);
};

}  // namespace Engine
