/*
 * Checks the order, removal and lifetime rules of Event channels, and the trace lines that named
 * channels write. Most tests share the global g_channel and the global g_log: listeners append a
 * line when called, and the test compares the whole log, so both who was called and in what order
 * are checked. SetUp empties both, since they outlive each test. Destroyed owners go at the end of
 * a frame, so tests that rely on that call Step before raising again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> g_log;
Event<int> g_channel{"Test.OnValue"};

// The name tells instances apart in the log. OnValue and Other are two methods of one owner,
// needed to show that removal matches the pair and not the owner alone.
class Listener : public Component {
    VELMORA_COMPONENT(Listener)
public:
    std::string name;
    explicit Listener(std::string n = "") : name(std::move(n)) {}
    void OnValue(int v) { g_log.push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { g_log.push_back(name + ".other:" + std::to_string(v)); }
};

// The listeners that Mutator removes and adds. The test must set them before it raises the
// channel, as Mutator takes no arguments.
Listener* s_b;
Listener* s_c;
// Changes the channel from inside its own raise: it removes a later listener, adds a new one and
// destroys its own object.
struct Mutator : Component {
    VELMORA_COMPONENT(Mutator)
    void On(int) {
        g_log.push_back("mutator");
        g_channel.Remove(s_b, &Listener::OnValue);  // not yet reached: not called
        g_channel.Add(s_c, &Listener::OnValue);     // added: waits for the next raise
        Destroy(&gameObject());
    }
};

class EventTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        g_channel.Clear();
    }
    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(name); }
};

TEST_F(EventTest, CallsInRegistrationOrder) {
    auto* a = Make("a");
    auto* b = Make("b");
    g_channel.Add(b, &Listener::OnValue);
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Invoke(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:1", "a:1"}));
}

TEST_F(EventTest, SkipsListenersWhoseOwnerWasDestroyed) {
    auto* a = Make("a");
    auto* b = Make("b");
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Add(b, &Listener::OnValue);
    Destroy(&a->gameObject());
    // Destroy is deferred, so the owner is gone only after this frame. The listener was never
    // removed by hand; the channel drops it because its owner no longer exists.
    Step(0.02f);
    g_channel.Invoke(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:2"}));
    EXPECT_EQ(g_channel.ListenerCount(), 1u);
}

// A channel never raised (a revive in a run without deaths) must not keep every destroyed owner's
// listener: level after level of objects subscribing and going would grow it for ever.
TEST_F(EventTest, AChannelNeverRaisedDropsTheListenersOfDestroyedOwners) {
    // A live owner registered first: clearing out the dead listeners must neither lose it nor call
    // anything else.
    auto* kept = Make("kept");
    g_channel.Add(kept, &Listener::OnValue);
    // 200 rounds of 10 add 2000 listeners, and the channel is not raised once during the loop. Any
    // cleaning up must therefore happen without a raise.
    for (int level = 0; level < 200; ++level) {
        for (int i = 0; i < 10; ++i) {
            Listener* guard = Make("guard");
            g_channel.Add(guard, &Listener::OnValue);
            Destroy(&guard->gameObject());
        }
        Step(0.02f);
    }
    // HeldCount includes entries not yet dropped, so a bound is checked and not an exact number.
    // Some dead entries may remain for a while.
    EXPECT_LT(g_channel.HeldCount(), 64u);
    g_channel.Invoke(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"kept:3"}));
}

TEST_F(EventTest, RemoveByIdentityThenAddAgainMovesToTheEnd) {
    auto* a = Make("a");
    auto* b = Make("b");
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Add(a, &Listener::Other);
    g_channel.Add(b, &Listener::OnValue);
    g_channel.Remove(a, &Listener::OnValue);  // only this owner+method pair goes
    // The removal left a.other and b, so the new entry lands behind b. The old place of the pair
    // is not remembered.
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Invoke(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.other:3", "b:3", "a:3"}));
}

TEST_F(EventTest, ListenersThatAddRemoveOrDestroyDuringARaise) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    s_b = b;
    s_c = c;
    auto* m = GameObject::Create("m")->AddComponent<Mutator>();
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Add(m, &Mutator::On);
    g_channel.Add(b, &Listener::OnValue);
    // In this raise a is called, then the mutator takes out b and adds c. Neither is called: b is
    // gone before its turn, and c was not there when the raise began.
    g_channel.Invoke(4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:4", "mutator"}));
    g_log.clear();
    Step(0.02f);  // the mutator is destroyed at the end of the frame
    g_channel.Invoke(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:5", "c:5"}));
}

TEST_F(EventTest, ClearDuringARaiseStopsTheRestOfItAndTakesEffectAfterwards) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    auto* d = Make("d");
    // A lambda cannot be compared, so a listener without an owner is identified by the address of
    // a tag. Being static, the tag keeps that address.
    static const int tag = 0;
    g_channel.Add(a, &Listener::OnValue);
    g_channel.Add(nullptr, &tag, [&](int) {
        g_log.push_back("clearer");
        g_channel.Clear();
        // b and c were due later in this same raise. Adding them again after the Clear must not
        // bring them back into it; with d they wait for the next one.
        for (Listener* l : {b, c, d}) g_channel.Add(l, &Listener::OnValue);  // wait for the next raise
    });
    g_channel.Add(b, &Listener::OnValue);
    g_channel.Add(c, &Listener::OnValue);
    g_channel.Invoke(6);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:6", "clearer"}));
    EXPECT_EQ(g_channel.ListenerCount(), 3u);
    g_log.clear();
    g_channel.Invoke(7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:7", "c:7", "d:7"}));
}

// A listener owned by something that is not an engine object never lapses, and each owner is its own.
TEST_F(EventTest, MemberListenersOfPlainOwnersStayUntilRemoved) {
    // Not an engine object, so the channel cannot tell when it goes. Such an owner has to stay
    // alive until its listener is removed or the channel is gone.
    struct Plain {
        std::string name;
        void OnValue(int v) { g_log.push_back(name + ":" + std::to_string(v)); }
    };
    Plain p{"p"}, q{"q"};
    Event<int> e;
    e.Add(&p, &Plain::OnValue);
    e.Add(&q, &Plain::OnValue);
    e.Invoke(1);
    e.Invoke(2);
    // p and q share a type and a method, so only the owner's address separates them. Removing q
    // leaves p, which alone receives the 3.
    e.Remove(&q, &Plain::OnValue);
    e.Invoke(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:1", "q:1", "p:2", "q:2", "p:3"}));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST_F(EventTest, StaticListenersWithTags) {
    Event<> e;
    int calls = 0;
    static const int tag = 0;
    e.Add(nullptr, &tag, [&] { ++calls; });
    e.Invoke();
    e.Remove(nullptr, &tag);
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, NamedChannelsAreTracedWithTheirArguments) {
    std::vector<std::string> lines;
    EventTrace::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    Event<bool, float> named{"GameManager.OnGameOver"};
    Event<int> unnamed;
    Step(0.02f, 12);
    named.Invoke(true, 0.5f);
    unnamed.Invoke(1);
    // The sink writes to a local vector, so it is taken off before the ASSERT below, which leaves
    // the test early on failure.
    EventTrace::SetSink({});
    // Both channels were raised, but the one without a name writes no line.
    ASSERT_EQ(lines.size(), 1u);
    // Twelve frames of 0.02 s give frame 12 and time 0.24. Game time and real time agree because
    // the time scale was not changed.
    EXPECT_EQ(lines[0],
              R"({"frame":12,"time":0.24,"realtime":0.24,"event":"GameManager.OnGameOver","args":[true,0.5]})");
}

}  // namespace
