/*
 * Sets up the pause canvas for menu tests and gives short access to its parts. SetUp registers the
 * component types, MakePauseCanvas then builds the audio objects, the level screens and the canvas
 * in that order, and the accessors look controls up by their path below the canvas. The test must
 * call MakePauseCanvas itself before using an accessor.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "../screens/ScreenFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Platform.h"
#include "framework/audio/AudioManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"
#include "framework/ui/Registration.h"
#include "game/audio/Registration.h"
#include "game/localization/Registration.h"
#include "game/menus/GameCanvas.h"
#include "game/menus/Registration.h"
#include "game/menus/SettingsPanel.h"
#include "game/menus/Sound.h"
#include "game/menus/VibroBtn.h"

namespace Test {

// The level screens of ScreenFixture with the shipped pause canvas over them, and the sound pool and
// the audio manager that a level scene holds.
class MenuFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The types must be registered before anything is built, because the JSON below names its
        // components by string.
        Engine::RegisterPlatformTypes();
        Game::RegisterUIFrameworkTypes();
        Game::RegisterPoolTypes();
        Game::RegisterGameAudioTypes();
        Game::RegisterLocalizationTypes();
        Game::RegisterMenuTypes();
    }

    void MakePauseCanvas() {
        const nlohmann::json audio = nlohmann::json::parse(R"({"objects": [
          {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
            "_soundPool": {"Template": "templates/Sound", "PoolSize": 4, "AutoFillPool": true}}}]},
          {"name": "AudioManager", "template": "templates/AudioManager"}]})");
        {
            Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
            // A failed ASSERT leaves only this function, not the test: gameCanvas then stays null,
            // and the accessors, which dereference it, must not be used.
            ASSERT_TRUE(builder.BuildScene(audio, "audio.json")) << builder.error();
        }
        MakeScreens();
        gameCanvas = Instantiate("templates/UI/GameCanvas");
        StepFor(1.5f);  // the level transition's iris is open and lets touches through
    }

    Game::UI::GameCanvas& Canvas() { return *gameCanvas->GetComponent<Game::UI::GameCanvas>(); }
    Game::UI::PauseState& Pause() { return Screen<Game::UI::PauseState>(gameCanvas, "PauseState"); }
    // The path is relative to the canvas root and must lead to an object with a Button; neither
    // lookup is checked. CardButton and SettingsRow only put prefixes before it, so a row "X"
    // resolves to "PauseState/SafeArea/Card/Settings/X".
    Engine::Component& Control(const std::string& path) {
        return *gameCanvas->transform().Find(path)->gameObject().GetComponent<Engine::Button>();
    }
    Engine::Component& CardButton(const std::string& name) { return Control("PauseState/SafeArea/Card/" + name); }
    Engine::Component& SettingsRow(const std::string& name) { return CardButton("Settings/" + name); }
    Engine::Component& PauseButton() { return Control("MainState/SafeArea/Pause"); }
    Skyshard::Sound& Music() { return *gameCanvas->GetComponent<Skyshard::Sound>(); }

    // Null until MakePauseCanvas has run.
    Engine::GameObject* gameCanvas = nullptr;
};

}  // namespace Test
