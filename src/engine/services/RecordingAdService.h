#pragma once
#include <string>
#include <vector>

#include "engine/services/BasicAdService.h"

namespace Engine {

// The test backend: remembers every call, answers loads as told, and shows nothing; a test plays
// the viewer with Close and Click. Notices follow the same rules as every backend's.
class RecordingAdService final : public BasicAdService {
public:
    // How the next loads are answered.
    bool fills = true;
    std::string failure = "no fill";
    float latency = 0;  // real seconds, on top of the frame every notice waits

    struct Call {
        enum class What : uint8_t { Load, Show, Destroy } what;
        AdFormat format;
        AdId ad;
        std::string unitId;
    };
    const std::vector<Call>& calls() const { return calls_; }
    int Count(Call::What what, AdFormat format) const;

    AdId Load(const AdRequest& request, IAdListener& listener) override;
    void Show(AdId ad) override;
    void Destroy(AdId ad) override;

    // Closes the ad on screen, watched to the end or not.
    void Close(bool watchedToTheEnd);
    void Click();

protected:
    void Present(AdRecord&) override {}

private:
    void Record(Call::What what, AdId ad);
    std::vector<Call> calls_;
};

}  // namespace Engine
