/*
 * Logs load, show and destroy calls, then leaves the ad's life cycle and its notices to
 * BasicAdService.
 */
#include "engine/services/RecordingAdService.h"

#include <algorithm>

namespace Engine {

int RecordingAdService::Count(Call::What what, AdFormat format) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.what == what && c.format == format; }));
}

void RecordingAdService::Record(Call::What what, AdId ad) {
    const AdRecord* r = Find(ad);
    // The format and unit come from the ad's record, so a call with an id that Find does not know
    // leaves no entry and is not counted.
    if (r) calls_.push_back({what, r->request.format, ad, r->request.unitId});
}

AdId RecordingAdService::Load(const AdRequest& request, IAdListener& listener) {
    const AdId id = Create(request, listener).id;
    Record(Call::What::Load, id);
    Post(id, fills ? AdNoticeKind::Loaded : AdNoticeKind::FailedToLoad, fills ? std::string{} : failure, latency);
    return id;
}

void RecordingAdService::Destroy(AdId ad) {
    // Recorded before the base call, because Record needs Find to still return the ad.
    Record(Call::What::Destroy, ad);
    BasicAdService::Destroy(ad);
}

void RecordingAdService::Show(AdId ad) {
    Record(Call::What::Show, ad);
    BasicAdService::Show(ad);
}

void RecordingAdService::Close(bool watchedToTheEnd) {
    const AdId ad = ShowingFullScreen();
    const AdRecord* r = Find(ad);
    // Only a rewarded ad can finish as watched; for other formats the argument makes no
    // difference.
    Finish(ad, watchedToTheEnd && r && r->request.format == AdFormat::Rewarded);
}

void RecordingAdService::Click() {
    if (AdId ad = ShowingFullScreen()) Post(ad, AdNoticeKind::Clicked);
}

}  // namespace Engine
