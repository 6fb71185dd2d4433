/*
 * Keeps a material's colours as a list of named values, searched by name from the front.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(ShaderKind shader) : shader_(shader) {}

// The base asset starts fresh and is given only a path: "a/b" becomes "a/b (Instance)", and a copy
// of that copy gains a second suffix.
Material::Material(const Material& other)
    : Asset(), shader_(other.shader_), overlapRank_(other.overlapRank_), colors_(other.colors_) {
    SetAssetPath(other.assetPath() + " (Instance)");
}

bool Material::HasProperty(std::string_view name) const {
    for (auto& p : colors_)
        if (p.name == name) return true;
    return false;
}

Color Material::GetColor(std::string_view name) const {
    for (auto& p : colors_)
        if (p.name == name) return p.value;
    return Color{1, 1, 1, 1};
}

void Material::SetColor(std::string_view name, const Color& c) {
    for (auto& p : colors_)
        if (p.name == name) {
            p.value = c;
            return;
        }
    // From here on HasProperty is true for the new name.
    colors_.push_back({std::string(name), c});
}

void Material::Reflect(FieldVisitor& v) {
    Field(v, "shader", shader_);
    Field(v, "colors", colors_);
    Field(v, "overlapRank", overlapRank_);
}

}  // namespace Engine
