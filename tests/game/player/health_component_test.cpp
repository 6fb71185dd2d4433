/*
 * Checks the health record by itself, without a level or a creature, through the values it holds
 * and the events it raises. A table case builds a new record, brings it to a starting state,
 * attaches a recorder and runs one operation. As the recorder is attached after the preparation,
 * it holds the events of that operation alone, and their order is part of the expected result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/player/HealthComponent.h"

using Game::HealthComponent;

namespace {

// The record's events in order, as "Changed(health, change)", "FullHealed", "Hit", "Empty".
struct Recorder {
    // The handlers keep this object's address, so a recorder has to stay where it was built for as
    // long as the record can still raise events.
    explicit Recorder(HealthComponent& h) {
        h.OnHealthChanged.Add(nullptr, this, [this](float health, float change) {
            // The second number is the signed change that took effect, not the amount asked for.
            // Comparing text also tells -0 from 0, which are equal as floats: a kill on a dead
            // record reads "Changed(0, -0)".
            seen.push_back(fmt::format("Changed({}, {})", health, change));
        });
        h.OnFullHealed.Add(nullptr, this, [this] { seen.push_back("FullHealed"); });
        h.OnHit.Add(nullptr, this, [this] { seen.push_back("Hit"); });
        h.OnHealthEmpty.Add(nullptr, this, [this] { seen.push_back("Empty"); });
    }
    std::vector<std::string> seen;
};

// The change is the health afterwards less the health before: a hit of 50 on 20 reports -20, and a
// heal of 10 on 95 with a maximum of 100 reports 5. The place of FullHealed depends on the
// operation: a heal past the maximum raises it before Changed, a full restore after it.
TEST(HealthComponentTest, OperationsChangeHealthAndReportWhatChanged) {
    struct Case {
        const char* what;
        float init, total;
        std::function<void(HealthComponent&)> before;  // not recorded
        std::function<void(HealthComponent&)> op;
        float health, max;
        bool dead;
        std::vector<std::string> events;
    };
    auto none = [](HealthComponent&) {};
    auto kill = [](HealthComponent& h) { h.Kill(); };
    // The columns are initial health, initial maximum, preparation, operation, then the health,
    // maximum, dead flag and events expected afterwards.
    const Case cases[] = {
        {"the maximum is never below the initial health", 50, 30, none, none, 50, 50, false, {}},
        {"a hit", 100, 100, none, [](auto& h) { h.Hit(30); }, 70, 100, false, {"Hit", "Changed(70, -30)"}},
        {"a hit larger than the health reports what was left",
         20,
         100,
         none,
         [](auto& h) { h.Hit(50); },
         0,
         100,
         true,
         {"Hit", "Changed(0, -20)", "Empty"}},
        {"a hit on a dead record does nothing", 100, 100, kill, [](auto& h) { h.Hit(10); }, 0, 100, true, {}},
        {"a heal ending exactly at the maximum is not a full heal",
         90,
         100,
         none,
         [](auto& h) { h.Heal(10); },
         100,
         100,
         false,
         {"Changed(100, 10)"}},
        {"a heal beyond the maximum is, and reports only what fitted",
         95,
         100,
         none,
         [](auto& h) { h.Heal(10); },
         100,
         100,
         false,
         {"FullHealed", "Changed(100, 5)"}},
        {"a heal beyond the maximum from the maximum is not",
         100,
         100,
         none,
         [](auto& h) { h.Heal(10); },
         100,
         100,
         false,
         {"Changed(100, 0)"}},
        {"a heal revives", 100, 100, kill, [](auto& h) { h.Heal(25); }, 25, 100, false, {"Changed(25, 25)"}},
        {"a kill acts even on a dead record", 100, 100, kill, kill, 0, 100, true, {"Hit", "Changed(0, -0)", "Empty"}},
        {"set does not clamp and revives above 0",
         100,
         100,
         kill,
         [](auto& h) { h.Set(180, 150); },
         180,
         150,
         false,
         {"Changed(180, 180)"}},
        {"set to 0 leaves a dead record dead",
         100,
         100,
         kill,
         [](auto& h) { h.Set(0, 150); },
         0,
         150,
         true,
         {"Changed(0, 0)"}},
        {"a larger maximum, health kept",
         80,
         100,
         none,
         [](auto& h) { h.IncreaseTotalHealth(20, false); },
         80,
         120,
         false,
         {"Changed(80, 0)"}},
        {"a larger maximum, health added",
         80,
         100,
         none,
         [](auto& h) { h.IncreaseTotalHealth(20, true); },
         100,
         120,
         false,
         {"Changed(100, 20)"}},
        {"a full restore",
         100,
         100,
         kill,
         [](auto& h) { h.RestoreFullHealth(); },
         100,
         100,
         false,
         {"Changed(100, 100)", "FullHealed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HealthComponent h(c.init, c.total);
        // This has to run before the recorder exists, or the "Hit", "Changed" and "Empty" of a
        // preparing kill would stand in front of the expected events.
        c.before(h);
        Recorder recorder(h);
        c.op(h);
        EXPECT_FLOAT_EQ(h.Health(), c.health);
        EXPECT_FLOAT_EQ(h.MaxHealth(), c.max);
        EXPECT_EQ(h.IsDead(), c.dead);
        EXPECT_EQ(recorder.seen, c.events);
    }
}

// The normalized value is health over maximum, 25 / 100 = 0.25. With a maximum of 0 the division
// would be 0 / 0, so the record has to answer 0 itself.
TEST(HealthComponentTest, NormalizedHealthAndText) {
    HealthComponent h(25, 100);
    EXPECT_FLOAT_EQ(h.NormalizedHealth(), 0.25f);
    EXPECT_EQ(h.ToString(), "Health: 25.\nMax Health: 100.");
    EXPECT_EQ(HealthComponent(0, 0).NormalizedHealth(), 0) << "no maximum is no health, not NaN";
}

}  // namespace
