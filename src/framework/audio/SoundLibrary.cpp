/*
 * Finds sounds by exact name in a plain list, where the first match wins, and checks that list,
 * returning the first problem as text or an empty string.
 */
#include "framework/audio/SoundLibrary.h"

#include <algorithm>

namespace Game::Audio {

void SoundLibrary::Entry::Reflect(Engine::FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "Sound", Sound);
}

const SoundAudioClip* SoundLibrary::Find(std::string_view name) const {
    for (const Entry& e : Sounds)
        if (e.Name == name) return e.Sound;
    return nullptr;
}

std::string SoundLibrary::Validate() const {
    for (size_t i = 0; i < Sounds.size(); ++i) {
        const Entry& e = Sounds[i];
        const std::string where = "'Sounds[" + std::to_string(i) + "]'";
        if (e.Name.empty()) return where + ": the entry has no name";
        if (!e.Sound) return where + " ('" + e.Name + "'): names no sound";
        // The search always finds at least the entry itself. With "coin" at 0 and 2, entry 2 finds
        // index 0 and is reported.
        const auto first = std::find_if(Sounds.begin(), Sounds.end(), [&](const Entry& o) { return o.Name == e.Name; });
        if (first != Sounds.begin() + static_cast<std::ptrdiff_t>(i))
            return where + ": the name '" + e.Name + "' is taken by an earlier entry";
    }
    return {};
}

}  // namespace Game::Audio
