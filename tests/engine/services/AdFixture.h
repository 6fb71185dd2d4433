/*
 * Records the notices an ad service delivers so that tests can check their order and delay
 * afterwards.
 */
#pragma once
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/AdService.h"

namespace Test {

// Hears an ad service's notices and notes when each arrived.
struct NoticeLog final : Engine::IAdListener {
    struct Heard {
        Engine::AdNotice notice;
        int64_t frame;
        float time;
    };
    std::vector<Heard> heard;
    void OnAdNotice(const Engine::AdNotice& n) override {
        heard.push_back({n, Engine::Time::frameCount(), Engine::Time::unscaledTime()});
    }

    std::vector<Engine::AdNoticeKind> Kinds() const {
        std::vector<Engine::AdNoticeKind> kinds;
        for (const Heard& h : heard) kinds.push_back(h.notice.kind);
        return kinds;
    }
    // Searches from the newest back; null if that kind never came. The pointer goes stale once
    // another notice is added to the vector.
    const Heard* Last(Engine::AdNoticeKind kind) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->notice.kind == kind) return &*it;
        return nullptr;
    }
};

}  // namespace Test

namespace Engine {
// Has to sit in the enum's own namespace, where GoogleTest finds it by argument-dependent lookup;
// failed comparisons then print names.
inline void PrintTo(AdNoticeKind k, std::ostream* os) { *os << AdNoticeKindName(k); }
}  // namespace Engine
