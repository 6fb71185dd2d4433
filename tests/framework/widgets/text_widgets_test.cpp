/*
 * Checks the typing and erasing of texts, the counting of numbers towards a target, and the
 * formatting of the values shown. Most tests start a change, step frames, and compare what the
 * text object shows with a timeline or with single samples. Callbacks are counted or made to
 * record the text they see, which pins down when they run relative to the last change. Changes on
 * one object replace each other, so several tests start a second one while the first is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "framework/widgets/TextHandler.h"
#include "framework/widgets/TextValueUpdater.h"
#include "framework/widgets/ValueFormat.h"

#include <fmt/format.h>

using Engine::GameObject;
using Game::UI::TextHandler;
using Game::UI::TextValueUpdater;

namespace {

class TextWidgetsTest : public Test::WidgetFixture {};

TEST_F(TextWidgetsTest, PrintingTypesOneCharacterPerDelayInGameTime) {
    struct Case {
        const char* what;
        float timeScale;
        std::string text;
        std::vector<Shown> expected;
        // Real time at which the callback runs: one more delay after the last letter, so 0.3 s for
        // three letters 0.1 s apart.
        float endsAt;
    };
    // The delay counts in game time, so at half speed 0.1 s takes 0.2 s of real time and the
    // letters come at 0, 0.2 and 0.4. In the last row the first two letters take two bytes each in
    // UTF-8, and splitting them would show broken text between the steps.
    const Case cases[] = {
        {"normal time", 1, "abc", {{0, ""}, {0, "a"}, {0.1f, "ab"}, {0.2f, "abc"}}, 0.3f},
        {"half speed stretches every wait", 0.5f, "abc", {{0, ""}, {0, "a"}, {0.2f, "ab"}, {0.4f, "abc"}}, 0.6f},
        {"letters, not bytes", 1, "Şöz", {{0, ""}, {0, "Ş"}, {0.1f, "Şö"}, {0.2f, "Şöz"}}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Time::SetTimeScale(c.timeScale);
        GameObject* go = MakeText("Label");
        TextHandler* handler = go->AddComponent<TextHandler>();
        std::string textAtCallback = "<not called>";
        float calledAt = -1;
        const float start = Engine::Time::unscaledTime();
        // Starts with the empty text because PrintText shows the first letter within the call,
        // before Watch gets to look.
        std::vector<Shown> seen{{0, TextOf(go)}};
        handler->PrintText(c.text, 0.1f, 0, [&] {
            textAtCallback = TextOf(go);
            calledAt = Rounded(Engine::Time::unscaledTime() - start);
        });
        if (TextOf(go) != seen.back().text) seen.push_back({0, TextOf(go)});
        std::vector<Shown> later = Watch(go, 1);
        // Watch lists the current text again as its first entry, which was recorded just above, so
        // that one is skipped.
        seen.insert(seen.end(), later.begin() + 1, later.end());
        EXPECT_EQ(seen, c.expected);
        // The start value of -1 makes this fail as well if the callback never came.
        EXPECT_FLOAT_EQ(calledAt, c.endsAt);
        EXPECT_FALSE(handler->IsTextChanging());
        EXPECT_EQ(textAtCallback, c.text) << "the callback runs before the whole text is set again";
        Engine::Destroy(go);
    }
}

TEST_F(TextWidgetsTest, ErasingBlanksAllButOneCharacterThenEmptiesTheText) {
    struct Case {
        bool leftToRight;
        std::vector<Shown> expected;
    };
    // Blanks replace letters, which keeps the length until the end. Four letters take three blanks
    // at 0.1, 0.2 and 0.3 s; at 0.4 s the text becomes empty instead of four spaces.
    const Case cases[] = {
        {true, {{0, "abcd"}, {0.1f, " bcd"}, {0.2f, "  cd"}, {0.3f, "   d"}, {0.4f, ""}}},
        {false, {{0, "abcd"}, {0.1f, "abc "}, {0.2f, "ab  "}, {0.3f, "a   "}, {0.4f, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftToRight ? "left to right" : "right to left");
        GameObject* go = MakeText("Label", "abcd");
        // Set from within the callback to whether the text was empty at that moment, so it stays
        // false both when the callback is missing and when it runs too early.
        bool done = false;
        // The first delay passes before the first blank.
        go->AddComponent<TextHandler>()->RemoveText(0.1f, c.leftToRight, 0.1f, [&] { done = TextOf(go).empty(); });
        EXPECT_EQ(Watch(go, 0.6f), c.expected);
        EXPECT_TRUE(done) << "the text is empty before the callback runs";
        Engine::Destroy(go);
    }
}

TEST_F(TextWidgetsTest, ANewPrintDropsTheRunningChangeAndItsCallback) {
    GameObject* go = MakeText("Label");
    TextHandler* handler = go->AddComponent<TextHandler>();
    int firstCalls = 0, secondCalls = 0;
    handler->PrintText("hello", 0.1f, 0, [&] { ++firstCalls; });
    // At 0.1 s "hello" is still being typed, so its callback is pending when the next print takes
    // over.
    StepFor(0.1f);
    handler->SetText("");
    handler->PrintText("hi", 0.1f, 0, [&] { ++secondCalls; });
    StepFor(1);
    EXPECT_EQ(TextOf(go), "hi");
    // Had the first print been kept or completed, its callback would have been counted by now.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);

    handler->PrintText("hi there", 0.1f, 0, [&] { ++secondCalls; });
    // With true the change is completed, not dropped: the text and the callback both come inside
    // this call, as no frame is stepped before the checks.
    handler->StopTextChange(true);
    EXPECT_EQ(TextOf(go), "hi there") << "completing sets the whole text at once";
    EXPECT_EQ(secondCalls, 2);
    StepFor(1);
    EXPECT_EQ(secondCalls, 2) << "a completed change does not end again";
}

TEST_F(TextWidgetsTest, TheControllerTypesItsTextWhenEnabledAndErasesItASecondAfter) {
    GameObject* go = Engine::Instantiate("templates/Typewriter");
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    // Typing takes 0.1 s per letter and ends at 0.3 s; a second later, at 1.3 s, the first blank
    // appears, and the next steps follow 0.2 s apart. The list opens with "H" because enabling the
    // object has already typed it.
    const std::vector<Shown> expected{{0, "H"}, {0.1f, "He"}, {0.2f, "Hey"}, {1.3f, " ey"}, {1.5f, "  y"}, {1.7f, ""}};
    EXPECT_EQ(Watch(go, 2), expected) << "the old text is emptied first; the rich text works like the basic one";
}

TEST_F(TextWidgetsTest, AnObjectWithoutTextLogsTheErrorAndTheUpdaterShowsNothing) {
    GameObject* go = GameObject::Create("Bare");
    TextValueUpdater* updater = go->AddComponent<TextValueUpdater>();
    EXPECT_TRUE(
        LogContains("[TextValueUpdater] The is no text component attached to gameObject or it's not supported"));
    EXPECT_TRUE(LogContains("Bare"));
    // No bridge means nothing to write to, yet the updater has to stay usable: the count below
    // still runs and reaches its value.
    EXPECT_EQ(updater->TextBridge(), nullptr);
    updater->UpdateTextSmooth(10, 0.1f);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(updater->CurrentValue(), 10);
}

TEST_F(TextWidgetsTest, ACountReachesItsTargetExactlyOnItsClock) {
    struct Case {
        const char* what;
        bool unscaled;
        float timeScale;
        float at1s;  // shown after one real second
    };
    // A count from 0 to 100 in 2 s is linear, so one second on its own clock shows 50. In game
    // time at half speed, one real second is 0.5 s of the count, hence 25. Real time ignores the
    // scale, even a scale of 0.
    const Case cases[] = {
        {"real time, paused game", true, 0, 50},
        {"real time, slow motion", true, 0.2f, 50},
        {"game time, half speed", false, 0.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Time::SetTimeScale(c.timeScale);
        // A component added in code counts in real time; the template brings one set to game time,
        // with a format and a leading text that are overridden below so both cases show plain
        // numbers.
        GameObject* go = c.unscaled ? MakeText("Counter") : Engine::Instantiate("templates/GameTimeCounter");
        TextValueUpdater* updater =
            c.unscaled ? go->AddComponent<TextValueUpdater>() : go->GetComponent<TextValueUpdater>();
        if (!c.unscaled) updater->ValueFormat = "0";
        updater->BeforeValueText.clear();
        int completions = 0;
        updater->UpdateTextSmooth(100, 2).OnComplete([&] { ++completions; });
        EXPECT_EQ(TextOf(go), "0");
        StepFor(1);
        EXPECT_EQ(TextOf(go), fmt::format("{}", c.at1s));
        // Adds up to 2.2 s of real time, or to 5.2 s at half speed, which is 2.6 s of game time;
        // both are past the 2 s of the count.
        StepFor(c.unscaled ? 1.2f : 4.2f);
        EXPECT_EQ(TextOf(go), "100");
        EXPECT_FLOAT_EQ(updater->CurrentValue(), 100) << "exactly the target";
        // Frames go on after the target is reached, so this also shows that completion is reported
        // once.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(updater->IsUpdating());
        Engine::Destroy(go);
    }
}

TEST_F(TextWidgetsTest, ANewCountStartsFromTheShownValueAndCompletesTheOldOneOnlyWhenAsked) {
    // Half a second into a count from 0 to 100 in 1 s the text shows 50. Dropping goes on from 50
    // without a callback; completing first jumps to 100 and runs the callback inside the call,
    // then counts down from there.
    for (bool completeOld : {false, true}) {
        SCOPED_TRACE(completeOld ? "completing the old count" : "dropping the old count");
        GameObject* go = MakeText("Counter");
        TextValueUpdater* updater = go->AddComponent<TextValueUpdater>();
        int oldCompletions = 0;
        updater->UpdateTextSmooth(100, 1).OnComplete([&] { ++oldCompletions; });
        StepFor(0.5f);
        updater->UpdateTextSmooth(0, 1, completeOld);
        EXPECT_EQ(oldCompletions, completeOld ? 1 : 0);
        EXPECT_EQ(TextOf(go), completeOld ? "100" : "50") << "the new count starts from what is shown";
        StepFor(1.1f);
        EXPECT_EQ(TextOf(go), "0");
        // The end of the new count must not run the callback of the old one.
        EXPECT_EQ(oldCompletions, completeOld ? 1 : 0);
        updater->UpdateTextSmooth(7, 1);
        // Comes while the count towards 7 has barely begun; if that count went on, the text would
        // read 7 after 1.1 s.
        updater->UpdateTextInstant(3);
        StepFor(1.1f);
        EXPECT_EQ(TextOf(go), "3") << "an instant value stops the count";
        Engine::Destroy(go);
    }
}

TEST_F(TextWidgetsTest, ValuesShowWithTheirFormatAndSurroundingText) {
    GameObject* go = Engine::Instantiate("templates/GameTimeCounter");
    ASSERT_NE(go, nullptr);
    auto* updater = go->GetComponent<TextValueUpdater>();
    updater->AfterValueText = " coins";
    // 12.25 is exact in binary, so this is a true tie, and the template's one-decimal format
    // rounds it up to 12.3. The "x" in front comes from the template.
    updater->UpdateTextInstant(12.25f);
    EXPECT_EQ(TextOf(go), "x12.3 coins");

    struct Case {
        float value;
        const char* format;
        const char* shown;
    };
    // Ties go away from zero: 49.5 gives 50 and -3.25 gives -3.3. A value that rounds to zero
    // loses its minus sign, "0" forces a digit where "#" leaves out a leading zero, the comma
    // groups thousands, and other characters such as "$" are copied.
    const Case cases[] = {{49.5f, "0", "50"},
                          {-0.4f, "0", "0"},
                          {2.5f, "0.00", "2.50"},
                          {7, "00", "07"},
                          {1234567, "#,0", "1,234,567"},
                          {0.5f, "#.0", ".5"},
                          {-3.25f, "0.0", "-3.3"},
                          {42, "$0", "$42"}};
    // Shared by all cases on purpose: formatting has to replace what the string held, not append
    // to it.
    std::string out;
    for (const Case& c : cases) {
        Game::UI::FormatValue(c.value, c.format, out);
        EXPECT_EQ(out, c.shown) << c.value << " as " << c.format;
    }
}

}  // namespace
