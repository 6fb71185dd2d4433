#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "framework/audio/SoundAudioClip.h"

namespace Game::Audio {

// The sounds the game asks for by name ("coin", "music_menu"), so code names a sound, not a file.
class SoundLibrary final : public Engine::Asset {
    VELMORA_ASSET(SoundLibrary)
public:
    struct Entry {
        std::string Name;
        SoundAudioClip* Sound = nullptr;
        void Reflect(Engine::FieldVisitor& v);
    };
    std::vector<Entry> Sounds;

    // Null when no entry has the name.
    const SoundAudioClip* Find(std::string_view name) const;

    void Reflect(Engine::FieldVisitor& v) override { Field(v, "Sounds", Sounds); }
    std::string Validate() const override;
};

}  // namespace Game::Audio
