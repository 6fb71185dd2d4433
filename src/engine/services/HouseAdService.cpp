#include "engine/services/HouseAdService.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/services/HouseAdCard.h"

namespace Engine {

namespace {
constexpr const char* kFillNames[] = {"fill", "nofill", "fail", "slow", "failfirst"};
constexpr const char* kRequestFailed = "request failed: the house ad server cannot be reached";
}  // namespace

std::span<const char* const> HouseAdFillNames() { return kFillNames; }

bool ParseHouseAdFill(std::string_view name, HouseAdFill& out) {
    for (size_t i = 0; i < std::size(kFillNames); ++i)
        if (name == kFillNames[i]) {
            out = static_cast<HouseAdFill>(i);
            return true;
        }
    return false;
}

HouseAdService::HouseAdService(HouseAdSettings settings) : settings_(settings) {}

HouseAdService::~HouseAdService() {
    for (ViewOf& v : views_)
        if (GameObject* root = v.root.Get()) {
            root->GetComponent<HouseAdCard>()->Detach();
            Engine::Destroy(root);
        }
}

AdId HouseAdService::Load(const AdRequest& request, IAdListener& listener) {
    const AdId id = Create(request, listener).id;
    switch (settings_.fill) {
        case HouseAdFill::Fill: Post(id, AdNoticeKind::Loaded, {}, settings_.loadSeconds); break;
        case HouseAdFill::Slow: Post(id, AdNoticeKind::Loaded, {}, settings_.slowLoadSeconds); break;
        case HouseAdFill::NoFill:
            Post(id, AdNoticeKind::FailedToLoad, fmt::format("no fill: no house ad for unit '{}'", request.unitId), settings_.loadSeconds);
            break;
        case HouseAdFill::Fail: Post(id, AdNoticeKind::FailedToLoad, kRequestFailed, settings_.loadSeconds); break;
        case HouseAdFill::FailFirst: {
            bool& failed = failedFirst_[static_cast<size_t>(request.format)];
            Post(id, failed ? AdNoticeKind::Loaded : AdNoticeKind::FailedToLoad, failed ? "" : kRequestFailed, settings_.loadSeconds);
            failed = true;
            break;
        }
    }
    return id;
}

void HouseAdService::Present(AdRecord& r) {
    const AdId ad = r.id;
    HouseAdCard::Callbacks callbacks;
    callbacks.closed = [this, ad](bool earned) {
        if (AdRecord* shown = Find(ad)) OnDestroyed(*shown);
        Finish(ad, earned);
    };
    callbacks.clicked = [this, ad] { Post(ad, AdNoticeKind::Clicked); };
    GameObject& root = r.request.format == AdFormat::Banner ? HouseAdCard::BuildBanner(r.request, std::move(callbacks))
                                                            : HouseAdCard::BuildCard(r.request.format, settings_, std::move(callbacks));
    views_.push_back({ad, &root});
}

GameObject* HouseAdService::View(AdId ad) const {
    auto it = std::find_if(views_.begin(), views_.end(), [ad](const ViewOf& v) { return v.ad == ad; });
    return it == views_.end() ? nullptr : it->root.Get();
}

void HouseAdService::OnDestroyed(AdRecord& ad) {
    for (ViewOf& v : views_)
        if (v.ad == ad.id && v.root) {
            v.root->GetComponent<HouseAdCard>()->Detach();
            Engine::Destroy(v.root.Get());
        }
    std::erase_if(views_, [&ad](const ViewOf& v) { return v.ad == ad.id; });
}

}  // namespace Engine
