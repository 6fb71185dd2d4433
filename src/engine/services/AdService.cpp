/*
 * Supplies the display names of ad formats and notices, a default pixel conversion for services,
 * and the slot through which the game reaches its ad service. Install hands ownership to that
 * slot.
 */
#include "engine/services/AdService.h"

#include <cmath>

#include "engine/core/Instances.h"
#include "engine/platform/Screen.h"
#include "engine/services/HouseAdService.h"

namespace Engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new format is not handled.
    return "?";
}

const char* AdNoticeKindName(AdNoticeKind kind) {
    switch (kind) {
        case AdNoticeKind::Loaded: return "loaded";
        case AdNoticeKind::FailedToLoad: return "failed to load";
        case AdNoticeKind::Shown: return "shown";
        case AdNoticeKind::FailedToShow: return "failed to show";
        case AdNoticeKind::Clicked: return "clicked";
        case AdNoticeKind::Impression: return "impression";
        case AdNoticeKind::Dismissed: return "dismissed";
        case AdNoticeKind::Rewarded: return "rewarded";
    }
    return "?";
}

int IAdService::PixelsToUnits(int pixels) const {
    // At 320 dpi, 101 pixels give 50.5, which lround takes away from zero to 51.
    return static_cast<int>(std::lround(pixels * 160.0 / Screen::dpi()));
}

IAdService& Ads::Service() { return ServiceSlot<IAdService>::Get<HouseAdService>(); }
void Ads::Install(std::unique_ptr<IAdService> service) { ServiceSlot<IAdService>::Install(std::move(service)); }

}  // namespace Engine
