/*
 * Runs the shipped creature through dashes, upgrade purchases, death and revival, and compares
 * what its view shows with how it looked at rest. SetUp builds the level, records the local pose
 * of each body part and runs one frame. The tests then act through the movement, the upgrade event
 * or the game manager, step time in 0.02 s frames, and read the trails, the drawn shadow colour or
 * the part transforms.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../player/PlayerFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/money/UpgradeButton.h"
#include "game/view/PlayerView.h"

using Engine::Vector3;

namespace {

// The shipped creature and its looks.
class PlayerViewTest : public Test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::Time::SetFixedDeltaTime(0.02f);
        player = MakeLevel();
        view = player->gameObject().GetComponentInChildren<PlayerView>();
        ASSERT_NE(view, nullptr);
        // AllTrails and the loops over the parts pass on an empty list, so empty lists must fail
        // here.
        ASSERT_FALSE(view->bodyParts.empty());
        ASSERT_FALSE(view->trails.empty());
        // Taken before the first frame; rest[i] belongs to bodyParts[i], and the death test relies
        // on that shared index.
        for (const auto& part : view->bodyParts) {
            const Engine::Transform& t = part->transform();
            rest.push_back({t.localPosition(), t.localRotation(), t.localScale()});
        }
        Frame();
    }
    bool AllTrails(bool emitting) const {
        for (const auto& trail : view->trails)
            if (trail->emitting != emitting) return false;
        return true;
    }
    Engine::Color Shadow() const { return view->renderer->drawnMaterial().GetColor(PlayerView::colId); }
    void Buy() { UpgradeButton::OnUpgradeBought.Invoke(100, MirkUpgradeTypes::Speed); }

    struct Rest {
        Vector3 position;
        Engine::Quaternion rotation;
        Vector3 scale;
    };
    PlayerController* player = nullptr;
    PlayerView* view = nullptr;
    std::vector<Rest> rest;
};

TEST_F(PlayerViewTest, TrailsEmitFromTheDashStartToItsEndReachedOrNot) {
    struct Case {
        const char* what;
        float targetDistance;
    };
    // 2 is near enough to arrive and 200 is not; both dashes must be over within the 1.6 s stepped
    // below.
    const Case cases[] = {{"reached", 2}, {"timed out", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(AllTrails(false));
        Engine::GameObject* target = Engine::GameObject::Create("Target");
        target->transform().SetPosition(movement->transform().position() + Vector3{0, 0, c.targetDistance});
        movement->DoDash(target->transform());
        view->OnDashStarted(target->transform());
        Frame();
        EXPECT_TRUE(AllTrails(true));
        StepFor(1.6f);
        EXPECT_FALSE(movement->IsDashing());
        EXPECT_TRUE(AllTrails(false));
    }
}

TEST_F(PlayerViewTest, TheUpgradePulseRisesToTheUpgradeColourAndFallsBack) {
    const Engine::Color restColor = Shadow();
    ASSERT_NE(restColor, view->upgradeShadowColor);
    Buy();
    float peak = 0;
    // Runs 0.1 s past the pulse's length, so the last frames show the colour after it has ended.
    // The peak is sampled once per frame and can fall between two samples, hence the 0.9 below.
    for (float t = 0; t < view->upgradeAnimationLength + 0.1f; t += 0.02f) {
        Frame();
        peak = std::max(peak, std::abs(Shadow().g - restColor.g));
    }
    EXPECT_GT(peak, 0.9f * std::abs(view->upgradeShadowColor.g - restColor.g));
    EXPECT_EQ(Shadow(), restColor);
}

TEST_F(PlayerViewTest, ASecondPurchaseMidPulseFoldsThePulseInsteadOfRestartingIt) {
    const Engine::Color restColor = Shadow();
    Buy();
    StepFor(0.1f);
    // Kept by value, so the first pulse can still be asked after the second purchase and after it
    // has finished.
    const Engine::Tween pulse = view->UpgradePulse();
    Buy();
    EXPECT_EQ(view->UpgradePulse().handle(), pulse.handle()) << "no new pulse";
    // No frame runs between the purchase and this check, so the event itself moves the pulse from
    // 0.1 s to 0.2 s. The tolerance is just over one 0.02 s frame.
    EXPECT_NEAR(pulse.Elapsed(), 0.2f, 0.021f) << "moved to g(0.1 s)";
    // With length L, the pulse goes from 0.2 to L - 0.06 and still plays; the next 0.1 s takes it
    // past L.
    StepFor(view->upgradeAnimationLength - 0.2f - 0.06f);
    EXPECT_TRUE(pulse.IsPlaying());
    StepFor(0.1f);
    EXPECT_FALSE(pulse.IsActive()) << "finished where the first pulse's remainder ends, not a full length later";
    EXPECT_EQ(Shadow(), restColor);
}

TEST_F(PlayerViewTest, DeathThrowsThePiecesAndARevivePutsEveryPieceBack) {
    Engine::GameObject& intact = *view->skinnedMesh;
    // The mesh is hidden and the blood plays within this call, before any frame runs.
    player->Damage(1e6f);
    EXPECT_FALSE(intact.activeSelf());
    EXPECT_TRUE(view->bloodFxs.front()->isPlaying());
    StepFor(0.3f);
    int thrown = 0;
    for (size_t i = 0; i < view->bodyParts.size(); ++i) {
        const Engine::Rigidbody& body = *view->bodyParts[i];
        EXPECT_TRUE(body.gameObject().activeSelf());
        EXPECT_FALSE(body.isKinematic());
        if (glm::distance(body.transform().localPosition(), rest[i].position) > 0.2f) ++thrown;
    }
    EXPECT_EQ(thrown, static_cast<int>(view->bodyParts.size())) << "every piece flies off";

    GameManager::Instance()->Revive();
    StepFor(0.26f);
    for (size_t i = 0; i < view->bodyParts.size(); ++i) {
        SCOPED_TRACE(view->bodyParts[i]->gameObject().name());
        const Engine::Transform& t = view->bodyParts[i]->transform();
        EXPECT_FALSE(t.gameObject().activeSelf());
        // Exact equality: the pieces return to the recorded pose itself, without drift from the
        // physics.
        EXPECT_EQ(t.localPosition(), rest[i].position);
        EXPECT_EQ(t.localRotation(), rest[i].rotation);
        EXPECT_EQ(t.localScale(), rest[i].scale);
    }
    EXPECT_TRUE(intact.activeSelf());
    EXPECT_LT(view->transform().localScale().x, 0.5f) << "the creature grows back from nothing";
    EXPECT_TRUE(view->dustFxs.front()->isPlaying());
    // 0.26 s and 0.28 s make 0.54 s since the revive, by which time the scale must be exactly 1.
    StepFor(0.28f);
    EXPECT_EQ(view->transform().localScale(), Vector3{1});
}

}  // namespace
