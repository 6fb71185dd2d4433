/*
 * Answers a load request by posting one notice, whose kind and delay follow the fill setting, and
 * shows ads through a presenter shared by all services. Present() stores the ad's id with the root
 * it gets back in views_, which View() and both teardown paths search. With a presenter installed,
 * a view is detached before its root is destroyed, so it reports nothing back while going down.
 * Install the presenter before the first ad is shown.
 */
#include "engine/services/HouseAdService.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Indexed by the value of HouseAdFill, so the order must follow the enum: "slow" sits at index 3,
// the value of HouseAdFill::Slow.
constexpr const char* kFillNames[] = {"fill", "nofill", "fail", "slow", "failfirst"};
constexpr const char* kRequestFailed = "request failed: the house ad server cannot be reached";

using PresenterSlot = ServiceSlot<IHouseAdPresenter>;
IHouseAdPresenter* Presenter() { return PresenterSlot::Installed(); }
}  // namespace

void HouseAdService::InstallPresenter(std::unique_ptr<IHouseAdPresenter> presenter) {
    PresenterSlot::Install(std::move(presenter));
}

std::span<const char* const> HouseAdFillNames() { return kFillNames; }

// The match is exact, including case. On false, out keeps the value it had.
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
    // The callbacks given to the presenter hold a pointer to this service, so they have to be
    // dropped before it is gone.
    for (ViewOf& v : views_)
        if (GameObject* root = v.root.Get()) {
            if (Presenter()) Presenter()->Detach(*root);
            Engine::Destroy(root);
        }
}

AdId HouseAdService::Load(const AdRequest& request, IAdListener& listener) {
    const AdId id = Create(request, listener).id;
    switch (settings_.fill) {
        case HouseAdFill::Fill: Post(id, AdNoticeKind::Loaded, {}, settings_.loadSeconds); break;
        case HouseAdFill::Slow: Post(id, AdNoticeKind::Loaded, {}, settings_.slowLoadSeconds); break;
        case HouseAdFill::NoFill:
            Post(id, AdNoticeKind::FailedToLoad, fmt::format("no fill: no house ad for unit '{}'", request.unitId),
                 settings_.loadSeconds);
            break;
        case HouseAdFill::Fail: Post(id, AdNoticeKind::FailedToLoad, kRequestFailed, settings_.loadSeconds); break;
        case HouseAdFill::FailFirst: {
            // Read before it is set below: the first interstitial load posts FailedToLoad, the
            // second posts Loaded, and a first banner load still fails on its own flag.
            bool& failed = failedFirst_[static_cast<size_t>(request.format)];
            Post(id, failed ? AdNoticeKind::Loaded : AdNoticeKind::FailedToLoad, failed ? "" : kRequestFailed,
                 settings_.loadSeconds);
            failed = true;
            break;
        }
    }
    return id;
}

void HouseAdService::Present(AdRecord& r) {
    // The callbacks keep the id and look the record up when they run, as they may run long after
    // the reference r has ended.
    const AdId ad = r.id;
    if (!Presenter()) {
        Log::Error("house ads: nothing to show ad {} with (no presenter installed); it closes at once", ad);
        Finish(ad, false);
        return;
    }
    IHouseAdPresenter::Callbacks callbacks;
    callbacks.closed = [this, ad](bool earned) {
        if (AdRecord* shown = Find(ad)) OnDestroyed(*shown);
        Finish(ad, earned);
    };
    callbacks.clicked = [this, ad] { Post(ad, AdNoticeKind::Clicked); };
    views_.push_back({ad, &Presenter()->Present(r.request, settings_, std::move(callbacks))});
}

GameObject* HouseAdService::View(AdId ad) const {
    auto it = std::find_if(views_.begin(), views_.end(), [ad](const ViewOf& v) { return v.ad == ad; });
    return it == views_.end() ? nullptr : it->root.Get();
}

// A second call for the same ad finds no entry and does nothing. The entry is removed even when
// its root is already null.
void HouseAdService::OnDestroyed(AdRecord& ad) {
    for (ViewOf& v : views_)
        if (v.ad == ad.id && v.root) {
            if (Presenter()) Presenter()->Detach(*v.root);
            Engine::Destroy(v.root.Get());
        }
    std::erase_if(views_, [&ad](const ViewOf& v) { return v.ad == ad.id; });
}

}  // namespace Engine
