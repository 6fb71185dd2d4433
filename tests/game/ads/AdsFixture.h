/*
 * Puts a recording ad service under a stepped engine and counts its loads and shows by format. The
 * engine is torn down first, so objects that end with it still find the service installed.
 */
#pragma once
#include <memory>

#include "engine/services/RecordingAdService.h"
#include "support/EngineFixture.h"

namespace Test {

// A stepped engine whose ad service is the recording one.
class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<Engine::RecordingAdService>();
        // Taken before the move, which leaves owned empty.
        ads = owned.get();
        Engine::Ads::Install(std::move(owned));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Ads::Install(nullptr);
    }
    int Loads(Engine::AdFormat f) const { return ads->Count(Engine::RecordingAdService::Call::What::Load, f); }
    int Shows(Engine::AdFormat f) const { return ads->Count(Engine::RecordingAdService::Call::What::Show, f); }

    Engine::RecordingAdService* ads = nullptr;
};

}  // namespace Test
