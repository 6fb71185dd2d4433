/*
 * Gives widget tests a common base that registers the UI, framework and widget types, points the
 * assets at the widget fixtures, and records how a text changes over time. A test makes or
 * instantiates a text object, starts a change on it, then compares the list from Watch with the
 * expected texts and times.
 */
#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/UI.h"
#include "framework/ui/Registration.h"
#include "framework/widgets/Registration.h"
#include "support/EngineFixture.h"

namespace Test {

// Stepped frames of 0.02 s, the widget templates of the fixtures, and a text object to watch.
class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUITypes();
        Game::RegisterUIFrameworkTypes();
        Game::RegisterWidgetTypes();
        Engine::Assets::SetRoot(std::string(VELMORA_SOURCE_ASSETS) + "/../tests/framework/widgets/fixtures");
    }
    void TearDown() override {
        // Tests change the global time scale freely, so it goes back to 1 here whatever a test
        // left behind.
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // The text type is a parameter so that other text components can be used; TextOf reads through
    // the TextGraphic base and works for them too.
    template <class TextType = Engine::Text>
    static Engine::GameObject* MakeText(const char* name, std::string initial = {}) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<TextType>()->SetText(std::move(initial));
        return go;
    }
    static const std::string& TextOf(const Engine::GameObject* go) {
        return go->GetComponent<Engine::TextGraphic>()->text();
    }

    struct Shown {
        float at;  // real seconds since the watch began
        std::string text;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* os) { *os << s.at << "s '" << s.text << "'"; }
    };
    // Steps `seconds` and lists each text the object showed, with when it first showed it.
    std::vector<Shown> Watch(const Engine::GameObject* go, float seconds, float dt = 0.02f) {
        // The text at the start is listed at time 0 before any frame, so the result is never empty
        // and back() is valid.
        std::vector<Shown> seen{{0, TextOf(go)}};
        // Adding a half rounds to the nearest frame count; plain truncation could lose a frame
        // when the division lands just under a whole number.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Step(dt);
            // Texts are sampled once per frame, so of several changes within one frame just the
            // last is listed.
            if (TextOf(go) != seen.back().text) seen.push_back({Rounded(i * dt), TextOf(go)});
        }
        return seen;
    }
    // Rounds to whole milliseconds, so that a product such as 10 * 0.02f compares equal to the
    // literal 0.2f in the expected lists. Meant for times of zero or more.
    static float Rounded(float seconds) { return static_cast<float>(static_cast<int>(seconds * 1000 + 0.5f)) / 1000; }
};

}  // namespace Test
