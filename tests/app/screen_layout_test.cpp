#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "AppRunTest.h"
#include "support/ScopedEnv.h"

using nlohmann::json;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    bool Inside(const Box& o, float slack) const {
        return x >= o.x - slack && y >= o.y - slack && xMax() <= o.xMax() + slack && yMax() <= o.yMax() + slack;
    }
    float Overlap(const Box& o) const {
        const float ow = std::min(xMax(), o.xMax()) - std::max(x, o.x),
                    oh = std::min(yMax(), o.yMax()) - std::max(y, o.y);
        return ow > 0 && oh > 0 ? ow * oh : 0;
    }
};
Box BoxOf(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()}; }
std::string Show(const Box& b) { return fmt::format("[{:.0f}, {:.0f}, {:.0f}, {:.0f}]", b.x, b.y, b.w, b.h); }

// One UI element of a dump that the player can see.
struct Element {
    std::string path, root;
    Box rect;
    std::optional<Box> text;
    bool interactive = false;
};

struct Shape {
    int width, height;
    std::string safeArea;  // --safe-area L,T,R,B, or empty
    float left = 0, top = 0, right = 0, bottom = 0;
    std::string locale;  // the system's LANG, or empty for the test's own
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << " " << s.safeArea; }
std::string Name(const Shape& s) {
    std::string name = fmt::format("{}x{}", s.width, s.height);
    if (!s.safeArea.empty()) name += "_notched";
    if (!s.locale.empty()) name += "_" + s.locale.substr(0, 2);
    return name;
}
std::string WindowSize(const Shape& s) { return fmt::format("{}x{}", s.width, s.height); }

// From tall phones (9:21) to wide monitors (21:9), 360 px to 4K, with and without a notch.
const std::vector<Shape> kShapes = {
    {360, 800},
    {360, 840},
    {400, 1000},
    {540, 960},
    {1080, 1920},
    {1280, 720},
    {1280, 1024},
    {1920, 1080},
    {2560, 1080},
    {2520, 1080},
    {3840, 2160},
    {2160, 3840},
    {1080, 2400, "0,132,0,60", 0, 132, 0, 60},      // a notch above and a home bar below
    {2400, 1080, "120,0,120,40", 120, 0, 120, 40},  // a phone on its side
    // The longer Russian and Turkish texts on a small phone and a small window.
    {360, 800, "", 0, 0, 0, 0, "ru_RU.UTF-8"},
    {1280, 720, "", 0, 0, 0, 0, "tr_TR.UTF-8"},
};

// A screen: how a run reaches it, and the presses that only it must offer.
struct Screen {
    const char* name;
    std::vector<std::string> args;
    int frames;
    // Taps to reach the screen: the path (suffix) of a control in the dump of the run so far.
    std::vector<const char*> tapsOn;
    // Presses the screen must offer: element paths ending so, each interactive.
    std::vector<const char*> buttons;
    // Seconds of steering straight up from 0.9 s, before the taps: play starts (and in Level 3 the
    // creature walks into the guards' fire).
    float push = 0;
    std::vector<const char*> keys;  // keys pressed at 1.8 s
    int afterTap = 20;              // frames run after each tap
};

const std::vector<Screen> kScreens = {
    {"Splash", {}, 20, {}, {}},
    {"Menu", {}, 150, {}, {"Background/Play", "SettingsRow/Music", "SettingsRow/Settings"}},
    {"Settings",
     {},
     150,
     {"SettingsRow/Settings"},
     {"Settings/Sound", "Settings/Music", "Settings/Haptics", "Card/Back"}},
    {"LoadScreen", {}, 150, {"Background/Play"}, {}},
    {"StartScreen",
     {"--scene", "GameScene"},
     40,
     {},
     {"Speed/Button", "Armor/Button", "Intimidation/Button", "SafeArea/Pause"}},
    {"Hud", {"--scene", "GameScene"}, 120, {}, {"SafeArea/Pause"}, 0.5f},
    {"Pause",
     {"--scene", "GameScene"},
     150,
     {},
     {"Card/Continue", "Card/Restart", "Card/Home", "Settings/Sound"},
     0.5f,
     {"Escape"}},
    {"GameOver", {"--scene", "GameScene", "--level", "3"}, 1400, {}, {"Card/Revive", "Card/Dismiss"}, 13},
    // Back from a level, the banner stays up under the menu.
    {"MenuUnderTheBanner",
     {"--scene", "GameScene"},
     150,
     {"Card/Home"},
     {"Background/Play", "SettingsRow/Music", "SettingsRow/Settings", "Strip"},
     0.5f,
     {"Escape"},
     150},
    {"RewardedAd", {"--scene", "GameScene", "--level", "3"}, 1400, {"Card/Revive"}, {}, 13},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

std::vector<Element> Visible(const json& state) {
    std::vector<Element> out;
    for (const json& o : state.at("objects")) {
        // Under a card or out of sight, an element is not what the player reads.
        if (!o.contains("screenRect") || o.value("alpha", 1.0) < 0.05 || o.value("covered", false)) continue;
        const std::string path = o["path"];
        Element e{path, o["canvas"], BoxOf(o["screenRect"]), std::nullopt, o.value("interactive", false)};
        if (o.contains("textRect")) e.text = BoxOf(o["textRect"]);
        out.push_back(e);
    }
    return out;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool Within(const std::string& path, const std::string& ancestor) {
    return path == ancestor || path.starts_with(ancestor + "/");
}

class ScreenLayout : public Test::AppRunTest, public ::testing::WithParamInterface<std::tuple<Shape, Screen>> {
protected:
    json Run(const Shape& shape, const Screen& screen, const std::vector<json>& script, int frames) {
        const auto input = dir / "input.json";
        std::ofstream(input) << json(script).dump();
        const auto dump = dir / "dump.json";
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      "0.02",
                                      "--seed",
                                      "1",
                                      "--window",
                                      WindowSize(shape),
                                      "--frames",
                                      std::to_string(frames),
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--input",
                                      input.string(),
                                      "--dump-state",
                                      dump.string()};
        if (!shape.safeArea.empty()) args.insert(args.end(), {"--safe-area", shape.safeArea});
        args.insert(args.end(), screen.args.begin(), screen.args.end());
        std::filesystem::remove_all(dir / "data");
        const ::Test::ScopedEnv all("LC_ALL", std::nullopt), language("LANGUAGE", std::nullopt),
            messages("LC_MESSAGES", std::nullopt);
        const ::Test::ScopedEnv lang("LANG", shape.locale.empty() ? std::optional<std::string>() : shape.locale);
        EXPECT_EQ(RunWith(args), 0);
        return json::parse(ReadFile(dump));
    }
};

// Every text and every press of each screen lies inside the window's safe area, no two presses
// overlap, no text runs out of its box or over another text, and each screen's own buttons can be
// pressed: read from the rectangles of --dump-state.
TEST_P(ScreenLayout, FitsTheWindowAndItsSafeArea) {
    const auto& [shape, screen] = GetParam();
    std::vector<json> script;
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    if (screen.push > 0) {
        script.push_back({{"at", 0.9}, {"touch", {{"phase", "began"}, {"x", w * 0.5f}, {"y", h * 0.45f}}}});
        script.push_back({{"at", 1.0}, {"touch", {{"phase", "moved"}, {"x", w * 0.5f}, {"y", h * 0.55f}}}});
        script.push_back(
            {{"at", 0.9 + screen.push}, {"touch", {{"phase", "ended"}, {"x", w * 0.5f}, {"y", h * 0.55f}}}});
    }
    for (const char* key : screen.keys) {
        script.push_back({{"at", 1.8}, {"key", {{"name", key}, {"down", true}}}});
        script.push_back({{"at", 1.9}, {"key", {{"name", key}, {"down", false}}}});
    }
    int frames = screen.frames;
    for (const char* target : screen.tapsOn) {
        // Where the control is now, from a run up to this point; then the same run with the tap.
        const json before = Run(shape, screen, script, frames);
        std::optional<Box> at;
        for (const Element& e : Visible(before))
            if (e.interactive && EndsWith(e.path, target)) at = e.rect;
        ASSERT_TRUE(at) << target << " cannot be pressed before the tap";
        const double when = frames * 0.02;
        script.push_back({{"at", when}, {"touch", {{"phase", "began"}, {"x", at->cx()}, {"y", at->cy()}}}});
        script.push_back({{"at", when + 0.06}, {"touch", {{"phase", "ended"}, {"x", at->cx()}, {"y", at->cy()}}}});
        frames += screen.afterTap;
    }
    const json state = Run(shape, screen, script, frames);
    const std::vector<Element> shown = Visible(state);
    ASSERT_FALSE(shown.empty());

    const Box window{0, 0, w, h};
    const Box safe{shape.left, shape.bottom, w - shape.left - shape.right, h - shape.top - shape.bottom};
    constexpr float kSlack = 1;
    // A press that covers nearly the whole window is a touch zone or a backdrop, not a button.
    auto zone = [&](const Element& e) { return e.rect.w * e.rect.h >= 0.9f * w * h; };
    std::vector<const Element*> presses, texts;
    for (const Element& e : shown) {
        if (e.interactive && !zone(e)) presses.push_back(&e);
        if (e.text) texts.push_back(&e);
    }
    for (const Element* e : presses)
        EXPECT_TRUE(e->rect.Inside(safe, kSlack))
            << e->path << " " << Show(e->rect) << " leaves the safe area " << Show(safe);
    for (const Element* e : texts) {
        EXPECT_TRUE(e->text->Inside(window, kSlack))
            << e->path << " text " << Show(*e->text) << " is cut by the window";
        EXPECT_TRUE(e->text->Inside(safe, kSlack))
            << e->path << " text " << Show(*e->text) << " leaves the safe area " << Show(safe);
        const float slack = std::max(2.f, e->text->h * 0.08f);  // a line's own leading may pass a tight box
        EXPECT_TRUE(e->text->Inside(e->rect, slack))
            << e->path << " text " << Show(*e->text) << " overflows its box " << Show(e->rect);
    }
    for (size_t i = 0; i < presses.size(); ++i)
        for (size_t j = i + 1; j < presses.size(); ++j) {
            const Element &a = *presses[i], &b = *presses[j];
            if (Within(a.path, b.path) || Within(b.path, a.path)) continue;
            EXPECT_LT(a.rect.Overlap(b.rect), 1.f)
                << a.path << " " << Show(a.rect) << " overlaps " << b.path << " " << Show(b.rect);
        }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Element &a = *texts[i], &b = *texts[j];
            if (a.root != b.root) continue;  // a card over the HUD covers it on purpose
            EXPECT_LT(a.text->Overlap(*b.text), 1.f)
                << a.path << " " << Show(*a.text) << " runs into " << b.path << " " << Show(*b.text);
        }
    for (const char* button : screen.buttons) {
        const bool found =
            std::any_of(presses.begin(), presses.end(), [&](const Element* e) { return EndsWith(e->path, button); });
        EXPECT_TRUE(found) << button << " cannot be pressed";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         [](const auto& param) {
                             return Name(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
                         });

}  // namespace

namespace {

struct Framing {
    const char* level;
    Shape shape;
};
void PrintTo(const Framing& f, std::ostream* os) { *os << "Level" << f.level << " " << Name(f.shape); }

class LevelInView : public Test::AppRunTest, public ::testing::WithParamInterface<Framing> {};

// Just after play starts, whatever the level: no guard and no exit door on screen lies under the HUD,
// and a window at least as wide as tall shows the door and every guard.
TEST_P(LevelInView, NoGuardNorTheDoorLiesUnderTheHudAndAWideWindowShowsThemAll) {
    const Framing& f = GetParam();
    const float w = static_cast<float>(f.shape.width), h = static_cast<float>(f.shape.height);
    const json script = json::array(
        {{{"at", 0.9}, {"drag", {{"from", {w * 0.5f, h * 0.45f}}, {"to", {w * 0.5f, h * 0.47f}}, {"duration", 0.2}}}}});
    const auto input = dir / "input.json", dump = dir / "dump.json";
    std::ofstream(input) << script.dump();
    ASSERT_EQ(RunWith({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--scene", "GameScene", "--level", f.level,
                       "--window", WindowSize(f.shape), "--frames", "120", "--data-dir", (dir / "data").string(),
                       "--input", input.string(), "--dump-state", dump.string()}),
              0);
    const json state = json::parse(ReadFile(dump));
    std::vector<Element> hud;
    for (const Element& e : Visible(state))
        // The HUD's pills and what they hold, its labels and the pause button; not its empty frames.
        if ((e.path.find("/Hud/") != std::string::npos &&
             (e.text || EndsWith(e.path, "Hud/Guards") || EndsWith(e.path, "Hud/Money"))) ||
            EndsWith(e.path, "SafeArea/Pause"))
            hud.push_back(e);
    ASSERT_FALSE(hud.empty());
    int watched = 0;
    for (const json& o : state.at("objects")) {
        const json play = o.value("play", json::object());
        if (!play.contains("DoorOpener") && !play.contains("BehaviorController")) continue;
        ++watched;
        const std::string path = o["path"];
        if (!o.contains("screenPoint")) {
            ADD_FAILURE() << path << " is behind the camera";
            continue;
        }
        const Box at{o["screenPoint"][0].get<float>(), o["screenPoint"][1].get<float>(), 0, 0};
        const bool onScreen = at.Inside({0, 0, w, h}, 0);
        if (w >= h) {
            EXPECT_TRUE(onScreen) << path << " at " << Show(at) << " is out of the wide view";
        }
        if (!onScreen) continue;
        for (const Element& e : hud)
            EXPECT_FALSE(at.Inside(e.rect, 0)) << path << " at " << Show(at) << " lies under " << e.path;
    }
    EXPECT_GT(watched, 1) << "the door and the guards";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelInView,
    ::testing::Values(Framing{"1", {400, 1000}}, Framing{"6", {400, 1000}}, Framing{"12", {360, 800}},
                      Framing{"20", {400, 1000}}, Framing{"1", {1280, 720}}, Framing{"6", {1280, 720}},
                      Framing{"12", {2560, 1080}}, Framing{"20", {1280, 720}}, Framing{"20", {1920, 1080}}),
    [](const auto& param) { return std::string("Level") + param.param.level + "_" + Name(param.param.shape); });

}  // namespace
