/*
 * Runs the scene system against real fixture scenes and checks which notices it sends, in what
 * order and when. The fixture brings up the load screens, the canvas manager and the scene system.
 * It then subscribes one listener that writes each notice and its unscaled time into two parallel
 * lists. A test asks for a load, steps frames until a notice arrives or a time has passed, and
 * compares the lists and the state left behind. Game time is frozen from setup on, so a wait
 * measured in game time would never end here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/UI.h"
#include "framework/helpers/GlobalEventsManager.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/loadscreens/Registration.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"
#include "framework/scenes/IStartSequence.h"
#include "framework/scenes/Initialization.h"
#include "framework/scenes/Registration.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/ui/Registration.h"
#include "framework/ui/UIManager.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::SceneManager;
using Game::Core::LoadScreen;
using Game::Core::LoadScreenManager;
using Game::Core::LoadScreens;
using Game::Core::LoadScreenState;
using Game::Core::SceneSystem;
using Game::Core::SceneTypes;

namespace {

// A load screen that only covers and uncovers, and remembers every progress value it was shown.
class ProbeLoadScreen final : public LoadScreen {
    // The tests don't add this component themselves; it arrives with the instantiated load screen
    // templates, which is why SetUp registers the type before it instantiates the manager.
    VELMORA_COMPONENT(ProbeLoadScreen)
public:
    std::vector<float> progressShown;
    // Each call is kept, repeats included, so a test can compare the whole sequence and would
    // notice an extra update.
    void OnUpdateLoadProgress(float value) override { progressShown.push_back(value); }
    void SetTransitionColor(const Engine::Color&) override {}

protected:
    float Progress() const override { return cover; }
    void ApplyProgress(float p, bool) override { cover = p; }
    void ApplyEnd(bool shown) override { cover = shown ? 1.f : 0.f; }

private:
    // 0 is uncovered and 1 is fully covered. ApplyProgress stores the value it is handed, ApplyEnd
    // snaps to one of the two ends, and Progress hands the current value back to the base class.
    float cover = 0;
};

// Has no behaviour of its own: being present in the scene as an IStartSequence is what keeps a
// loader scene from going on to the game.
class StartSequenceMark final : public Engine::Component, public Game::Core::IStartSequence {
    VELMORA_COMPONENT(StartSequenceMark)
};

// Reports whatever the test last wrote into progress, so the gate's average can be worked out by
// hand.
struct Process final : IInitializable {
    float progress = 0;
    float GetInitProgress() override { return progress; }
};

// The scenes of fixtures/scenes, the live services (load screens of 0.2 s fade and 0.4 s cube, the
// canvas manager, the scene system) and a note of every notice, under time scale 0: loads run on
// real time.
class SceneSystemTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUITypes();
        Game::RegisterLoadScreenTypes();
        Game::RegisterPoolTypes();
        Game::RegisterUIFrameworkTypes();
        Game::RegisterSceneTypes();
        Engine::TypeRegistry::RegisterComponent<ProbeLoadScreen>();
        Engine::TypeRegistry::RegisterComponent<StartSequenceMark>();
        Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
        // A fatal assertion in SetUp skips the test body, so the tests use system and canvases
        // without checking them for null. TearDown still runs in that case.
        std::string error;
        ASSERT_TRUE(Engine::SceneLoader::Install(error)) << error;
        ASSERT_EQ(SceneManager::LoadSceneNow("Start"), "");
        ASSERT_NE(Engine::Instantiate("templates/LoadScreenManager"), nullptr);
        canvases = GameObject::Create("UIManager")->AddComponent<Game::UI::UIManager>();
        Engine::Time::SetTimeScale(0);
        system = MakeSceneSystem();
        StepFor(0.6f);  // past the first scene's own announcement
        // Listening starts last so that each test begins with empty notes; the first scene's "full
        // ready" would otherwise stand at the head of the exact lists compared below.
        Listen();
    }
    void TearDown() override {
        // The time scale is global state, and a scale of 0 left behind would freeze the tests that
        // run afterwards.
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // Static and separate from SetUp because the last test deletes the instance and makes a new
    // one under its own conditions.
    static SceneSystem* MakeSceneSystem() { return GameObject::Create("SceneSystem")->AddComponent<SceneSystem>(); }

    void Listen() {
        listener = GameObject::Create("Listener");
        // The listener owns the subscriptions and has to outlive the scene changes it reports, so
        // it is kept across loads.
        Engine::DontDestroyOnLoad(*listener);
        // Only the address matters: together with the listener it identifies a subscription. Being
        // static, it stays the same for the whole run.
        static const int tag = 0;
        LoadScreen::OnAnyLoaderShown.Add(listener, &tag,
                                         [this](std::string_view kind) { Note("shown " + std::string(kind)); });
        LoadScreen::OnAnyLoaderHiden.Add(listener, &tag,
                                         [this](std::string_view kind) { Note("hidden " + std::string(kind)); });
        SceneSystem::OnSceneStartLoading.Add(listener, &tag, [this] { Note("start loading"); });
        SceneSystem::OnSceneUnloaded.Add(listener, &tag,
                                         [this](const std::string& scene) { Note("unloaded " + scene); });
        SceneSystem::OnSceneFullReady.Add(listener, &tag, [this] { Note("full ready"); });
        SceneManager::sceneLoaded.Add(
            listener, &tag, [this](Engine::Scene& scene, Engine::LoadSceneMode) { Note("loaded " + scene.name()); });
        Game::Core::GlobalEventsManager::OnLevelSceneStartLoading.Add(listener, &tag,
                                                                      [this] { Note("level loading"); });
        Game::Core::GlobalEventsManager::OnMainMenuReturn.Add(listener, &tag, [this] { Note("menu return"); });
    }
    // Both lists grow together, so index i of one belongs to index i of the other. A test that
    // compares times after clearing has to clear both.
    void Note(std::string note) {
        notes.push_back(note);
        noteTimes.push_back(Engine::Time::unscaledTime());
    }
    // Gives the time of the first match, so a notice sent twice reports its earlier time. The
    // result is -1 when there is no match, which cannot be mistaken for a real time because the
    // unscaled clock does not go below 0.
    float TimeOf(const std::string& note) const {
        for (size_t i = 0; i < notes.size(); ++i)
            if (notes[i] == note) return noteTimes[i];
        return -1;
    }
    // Steps until the notes hold `note`, at most `seconds` of real time.
    void StepUntil(const std::string& note, float seconds = 3) {
        // Stops in the frame the note appears, or at once if it is already there. Running out of
        // time is not reported here, so the caller's own expectations have to catch a missing
        // notice. The default of 3 seconds is about 150 frames.
        for (float t = 0; t < seconds && TimeOf(note) < 0; t += 0.02f) Step(0.02f);
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
    // Null when no screen is active or when the active one is of another type, so callers assert
    // on it before use.
    static ProbeLoadScreen* ActiveProbe() {
        return dynamic_cast<ProbeLoadScreen*>(LoadScreenManager::GetActiveScreen());
    }
    // Counts the children of the manager: the two templates are always among them, and a screen
    // made for a load adds to the count until it is removed.
    static size_t ScreenInstances() { return LoadScreenManager::ExistingInstance()->transform().childCount(); }

    // These pointers own nothing; the components belong to their game objects.
    SceneSystem* system = nullptr;
    Game::UI::UIManager* canvases = nullptr;
    GameObject* listener = nullptr;
    std::vector<std::string> notes;
    std::vector<double> noteTimes;
};

}  // namespace

TEST_F(SceneSystemTest, AnAsyncLoadBehindTwoScreensRunsItsNoticesInOrderOnRealTime) {
    const double asked = Engine::Time::unscaledTime();
    // The first screen covers the old scene and the second uncovers the new one. That is why the
    // expected list has "shown" only for the cube and "hidden" only for the fade.
    system->AsyncLoadSceneSwitch("Plain", SceneTypes::MainMenu, LoadScreens::CutoutCube, LoadScreens::FadeInOut);
    StepUntil("hidden FadeInOut");
    EXPECT_EQ(notes, (std::vector<std::string>{"shown CutoutCube", "start loading", "unloaded Start", "loaded Plain",
                                               "full ready", "hidden FadeInOut"}));
    // The cube takes 0.4 s to cover, and the old scene must not be touched before that.
    EXPECT_GE(TimeOf("start loading") - asked, 0.4) << "the load waits for the cube to be up";
    EXPECT_GE(TimeOf("hidden FadeInOut") - TimeOf("full ready"), 0.2) << "ready comes as the fade's hide starts";
    EXPECT_EQ(Engine::Time::time(), 0) << "no game time passed";
    EXPECT_EQ(Active(), "Plain");
    EXPECT_EQ(SceneSystem::ActiveScene.name, "Plain");
    EXPECT_EQ(SceneSystem::PreviousScene.name, "Start");
    EXPECT_EQ(system->CurrentSceneType(), SceneTypes::MainMenu);
    EXPECT_FLOAT_EQ(system->TotalSceneLoadProgress(), 1);
    EXPECT_FALSE(LoadScreenManager::IsActive());
    EXPECT_EQ(ScreenInstances(), 2u) << "only the templates are left";
}

// The screen gets no progress in the frame the load is asked for; then the gate's progress blended
// with the scene's, and 1 as the hide starts.
TEST_F(SceneSystemTest, TheScreenShowsTheGateAndSceneProgressThenOneAsItHides) {
    struct Case {
        const char* name;
        bool withGate;
    };
    for (const Case& c : {Case{"no gate", false}, Case{"a gate of two processes", true}}) {
        SCOPED_TRACE(c.name);
        Process a, b;
        // The gate averages its processes: (0.2 + 0.6) / 2 = 0.4. The loaded scene counts as 1, so
        // the screen is first shown (0.4 + 1) x 0.5 = 0.7.
        a.progress = 0.2f, b.progress = 0.6f;
        // A tag of its own lets the Remove below take off this handler alone; the fixture's
        // handler on the same event has to stay.
        static const int gateTag = 0;
        if (c.withGate)
            SceneManager::sceneLoaded.Add(listener, &gateTag, [&](Engine::Scene&, Engine::LoadSceneMode) {
                // The gate is filled from the sceneLoaded notice, so both processes are in it
                // before the scene system first reads its progress.
                Game::Core::Initialization* gate = Game::Core::Initialization::CreateOrGetCurrent();
                gate->AddInitProc(&a);
                gate->AddInitProc(&b);
            });
        system->LoadSceneSwitch("Plain", SceneTypes::LevelScene, LoadScreens::FadeInOut);
        // Fetched while the screen is still covering; with a single screen named, the same
        // instance also does the hiding, so the pointer serves the whole round.
        ProbeLoadScreen* screen = ActiveProbe();
        ASSERT_NE(screen, nullptr);
        StepUntil("start loading");
        EXPECT_TRUE(screen->progressShown.empty());
        Step(0.02f);
        if (c.withGate) {
            EXPECT_EQ(screen->progressShown, (std::vector<float>{0.7f})) << "(0.4 + 1) x 0.5";
            Game::Core::Initialization* gate = Game::Core::Initialization::current();
            // A removed process leaves the average instead of counting as finished. Only b
            // remains, so the gate is at 0.6 and the screen gets (0.6 + 1) x 0.5 = 0.8. Counting a
            // as 1 would have given 0.9.
            gate->RemoveInitProc(&a);
            Step(0.02f);
            gate->RemoveInitProc(&b);
            EXPECT_TRUE(gate->IsDone());
            Step(0.02f);
            EXPECT_EQ(screen->progressShown, (std::vector<float>{0.7f, 0.8f, 1.f}));
            // The handler refers to a and b, which end with this round of the loop, so it must not
            // stay subscribed.
            SceneManager::sceneLoaded.Remove(listener, &gateTag);
        } else {
            EXPECT_EQ(screen->progressShown, (std::vector<float>{1.f}));
        }
        EXPECT_EQ(screen->CurrentState(), LoadScreenState::Hiding);
        EXPECT_EQ(notes.back(), "full ready");
        StepUntil("hidden FadeInOut");
        // Without this the next round's StepUntil would find the old "start loading" and return
        // without stepping.
        notes.clear();
        noteTimes.clear();
    }
}

// One load at a time: a request while another one waits for its screen, loads or initializes is
// dropped (and said so only with VerboseLogs), whatever it asked for, and leaves nothing behind.
TEST_F(SceneSystemTest, ARequestDuringALoadIsDroppedAndLeavesNothingBehind) {
    using Request = std::function<void(SceneSystem&)>;
    struct Case {
        const char* name;
        Request first;
        int framesBetween;  // frames stepped between the two requests
        Request second;
        // Also the expected result of the log check: the message must appear when this is true and
        // must be absent when it is false.
        bool verbose;
    };
    const Request fadeToMenu = [](SceneSystem& s) {
        s.LoadSceneSwitch("Menu", SceneTypes::MainMenu, LoadScreens::FadeInOut);
    };
    const Case cases[] = {
        {"while the same screen shows, with an out screen of its own", fadeToMenu, 3,
         [](SceneSystem& s) {
             s.LoadSceneSwitch("Level", SceneTypes::LevelScene, LoadScreens::FadeInOut, LoadScreens::CutoutCube);
         },
         true},
        {"while an async load runs", [](SceneSystem& s) { s.AsyncLoadSceneSwitch("Menu", SceneTypes::MainMenu); }, 0,
         [](SceneSystem& s) { s.LoadSceneSwitch("Level", SceneTypes::LevelScene); }, true},
        {"while the new scene initializes", [](SceneSystem& s) { s.LoadSceneSwitch("Menu", SceneTypes::MainMenu); }, 1,
         [](SceneSystem& s) { s.AsyncLoadSceneSwitch("Level", SceneTypes::LevelScene); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the same scene in each round means "Menu" at the end comes from this
        // round's first request, not from the round before.
        ASSERT_EQ(SceneManager::LoadSceneNow("Start"), "");
        // A message left from a verbose round would make the quiet round fail.
        logLines.clear();
        system->VerboseLogs = c.verbose;
        c.first(*system);
        // Three frames are 0.06 s, well inside the 0.2 s fade, so the first request is still
        // waiting for its screen when the second arrives.
        Step(0.02f, c.framesBetween);
        c.second(*system);
        StepFor(2);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_EQ(system->CurrentSceneType(), SceneTypes::MainMenu);
        EXPECT_TRUE(system->IsIdle());
        EXPECT_EQ(LogContains("Scene is already loading or scripts is not initialized yet!"), c.verbose);
        EXPECT_FALSE(LoadScreenManager::IsActive());
        EXPECT_EQ(ScreenInstances(), 2u) << "a screen made for the dropped request went with it";
    }
}

TEST_F(SceneSystemTest, AnUnknownSceneIsNamedAndTheScreenShownForItHides) {
    system->LoadSceneSwitch("Nowhere", SceneTypes::MainMenu, LoadScreens::FadeInOut);
    StepFor(1);
    EXPECT_TRUE(LogContains("SceneSystem: scene 'Nowhere' is not in the scene list; nothing was loaded"));
    // The exact list also shows what must not happen: no "start loading" and no "unloaded", so the
    // current scene is left alone.
    EXPECT_EQ(notes, (std::vector<std::string>{"shown FadeInOut", "hidden FadeInOut"}));
    EXPECT_TRUE(system->IsIdle());
    // A failed request must not block the next one. With no screen to wait for, this load is
    // through after a single frame.
    system->LoadSceneSwitch("Plain", SceneTypes::MainMenu);
    Step(0.02f);
    EXPECT_EQ(Active(), "Plain");
}

// The level-loading notice for every level-scene load; the menu-return notice only on the way from
// a level scene to the menu.
TEST_F(SceneSystemTest, LevelAndMenuNoticesFollowTheSceneTypes) {
    // Loads one scene and returns only the two notices of interest, so the others can't disturb
    // the comparison. The calls below build on each other, because the menu notice depends on the
    // type of the scene being left.
    const auto load = [&](const char* scene, SceneTypes type) {
        notes.clear();
        system->LoadSceneSwitch(scene, type);
        StepFor(0.1f);
        std::vector<std::string> notices;
        for (const std::string& note : notes)
            if (note == "level loading" || note == "menu return") notices.push_back(note);
        return notices;
    };
    EXPECT_EQ(load("Menu", SceneTypes::MainMenu), std::vector<std::string>{}) << "from the splash";
    EXPECT_EQ(load("Level", SceneTypes::LevelScene), std::vector<std::string>{"level loading"});
    EXPECT_EQ(load("Level", SceneTypes::LevelScene), std::vector<std::string>{"level loading"});
    EXPECT_EQ(load("Menu", SceneTypes::MainMenu), std::vector<std::string>{"menu return"});
}

// A level manager's load goes straight through the engine: the scene system follows it as the active
// scene and reloads it with the type of its own last load.
TEST_F(SceneSystemTest, AReloadAfterADirectLoadReloadsThatSceneWithTheLastType) {
    // Menu is loaded with the type LevelScene although it is a menu scene. The reload further down
    // then sends "level loading", which shows that the type comes from the last request and not
    // from the scene.
    system->LoadSceneSwitch("Menu", SceneTypes::LevelScene);
    StepFor(0.1f);
    ASSERT_TRUE(SceneManager::LoadScene("Plain"));
    Step(0.02f);
    EXPECT_EQ(SceneSystem::ActiveScene.name, "Plain");
    // Kept only for comparing addresses; the reload replaces the object, so it must not be
    // dereferenced afterwards.
    const GameObject* before = GameObject::Find("Marker");
    notes.clear();
    system->ReloadActiveScene(LoadScreens::FadeInOut, true);
    StepUntil("hidden FadeInOut");
    EXPECT_EQ(notes, (std::vector<std::string>{"shown FadeInOut", "start loading", "level loading", "unloaded Plain",
                                               "loaded Plain", "full ready", "hidden FadeInOut"}));
    EXPECT_NE(GameObject::Find("Marker"), before);
    EXPECT_EQ(system->CurrentSceneType(), SceneTypes::LevelScene);
}

// The start of a load forgets the scene pools, while their scene is still there; the new scene's
// setupper sends pool objects in use back, drops the old canvases and sets up its own, which never
// woke on their own.
TEST_F(SceneSystemTest, ASceneComingUpReturnsPoolObjectsAndReplacesTheCanvases) {
    Game::Core::PoolManager* pools = Game::Core::PoolManager::Instance();
    ASSERT_TRUE(pools->CreateDontDestroyPool("templates/Pooled", 1, false));
    GameObject* sceneObject = GameObject::Create("ScenePools");
    ASSERT_TRUE(pools->CreateScenePool("templates/Pooled", 1, sceneObject->transform(), false));
    Step(0.02f);
    const Game::Core::PoolManager::Pool* persistent = pools->FindDontDestroyPool("templates/Pooled");
    // Takes an object out of the persistent pool, so there is something in use for the scene
    // change to send back.
    ASSERT_NE(pools->ReusePoolObjectDontDestroyPool("templates/Pooled"), nullptr);
    ASSERT_TRUE((*persistent)[0].IsObjectBusy());

    system->LoadSceneSwitch("Menu", SceneTypes::MainMenu);
    // Checked before any frame is stepped: the manager drops the scene pool within the request
    // itself, so it holds no pool whose objects are about to go with their scene.
    EXPECT_EQ(pools->FindScenePool("templates/Pooled"), nullptr);
    EXPECT_NE(GameObject::Find("ScenePools"), nullptr) << "its scene is not replaced yet";
    Step(0.02f);
    EXPECT_FALSE((*persistent)[0].IsObjectBusy());
    Game::UI::UICanvasController* menu = canvases->GetCanvas<Game::UI::UICanvasController>("MenuCanvas");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(canvases->ActiveCanvas(), menu);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    // The canvas has moved from the scene's container to the canvas manager, which leaves the
    // container empty.
    EXPECT_EQ(menu->transform().parent(), &canvases->transform());
    Game::UI::UICanvasController* popup = canvases->GetCanvas<Game::UI::UICanvasController>("MenuPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(GameObject::Find("SceneUI"), nullptr) << "the emptied container goes";

    // Lets the first load finish completely, since a request made while the new scene still
    // initializes would be dropped.
    StepFor(0.1f);
    system->LoadSceneSwitch("Level", SceneTypes::LevelScene);
    Step(0.02f, 2);
    EXPECT_EQ(GameObject::Find("MenuCanvas"), nullptr);
    EXPECT_EQ(canvases->GetCanvas<Game::UI::UICanvasController>("MenuPopup"), nullptr);
    ASSERT_NE(canvases->ActiveCanvas(), nullptr);
    EXPECT_EQ(canvases->ActiveCanvas()->gameObject().name(), "LevelCanvas");
}

// A scene other than the loader announces itself half a second after start; a bare loader scene goes
// on to the game scene instead, unless it runs a start sequence of its own. A loader whose routine
// runner comes after the scene system (both woken as the scene's batch closes) goes on all the same.
TEST_F(SceneSystemTest, TheFirstSceneAnnouncesItselfOrTheLoaderGoesToTheGame) {
    struct Case {
        const char* scene;
        bool startSequence;
        bool runnerInScene;
        const char* after;  // the active scene a second later
        // How many "full ready" notices are expected within the whole watch of about 1.06 s.
        int readyNotices;
    };
    for (const Case& c : {Case{"Plain", false, false, "Plain", 1}, Case{"_Loader", false, false, "GameScene", 1},
                          Case{"_Loader", false, true, "GameScene", 1}, Case{"_Loader", true, false, "_Loader", 0}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.startSequence ? " with a start sequence" : "") +
                     (c.runnerInScene ? " and its runner" : ""));
        // The announcement belongs to the start of a scene system, so the fixture's instance has
        // to go before a new one can make it again. The routine runner goes too, so that each
        // round decides whether the scene brings its own.
        SceneSystem::DeleteInstance();
        Game::Core::RoutineHelper::DeleteInstance();
        Step(0.02f);
        ASSERT_EQ(SceneManager::LoadSceneNow(c.scene), "");
        // Added before the scene system is made, so the mark is already in the scene when the
        // system looks for one.
        if (c.startSequence) GameObject::Create("Start")->AddComponent<StartSequenceMark>();
        notes.clear();
        noteTimes.clear();
        const double created = Engine::Time::unscaledTime();
        if (c.runnerInScene) {
            // Holds back waking until the scope closes. The scene system then wakes first, at a
            // moment when the runner it relies on exists but is not awake yet.
            Engine::CreationBatch batch;
            system = MakeSceneSystem();
            GameObject::Create("RoutineHelper")->AddComponent<Game::Core::RoutineHelper>();
        } else {
            system = MakeSceneSystem();
        }
        // Stops just short of the half second, so a notice of any kind that came too early shows
        // up here.
        StepFor(0.46f);
        EXPECT_EQ(notes, std::vector<std::string>{});
        StepFor(0.6f);
        EXPECT_EQ(Active(), std::string(c.after));
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "full ready"), c.readyNotices);
        if (std::string(c.scene) == "Plain") {
            // The tolerance leaves room for the wait ending on a frame boundary instead of at
            // exactly 0.5 s.
            EXPECT_NEAR(TimeOf("full ready") - created, 0.5, 0.03);
        }
    }
}
