#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace Engine {

// Lit: Lambert under the directional light plus ambient, opaque. "_Color" is the surface colour,
// "_SColor" tints the ambient (shadow) side. UnlitTransparent: "_Color" times the vertex colour,
// alpha blended, drawn after the opaque pass without writing depth.
// A transparent surface with an overlap rank above 0 covers each pixel once among ranked surfaces:
// the highest rank is drawn first and owns its pixels, so overlapping fans never add up.
enum class ShaderKind { Lit, UnlitTransparent };
VELMORA_ENUM(ShaderKind, {"Lit", 0}, {"UnlitTransparent", 1})

struct ColorProperty {
    std::string name;
    Color value;
    void Reflect(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "value", value);
    }
};

// A shader choice and its named colour properties. Shared as an asset; a renderer that writes to
// its material gets its own copy first.
class Material final : public Asset {
    VELMORA_ASSET(Material)
public:
    Material() = default;
    explicit Material(ShaderKind shader);
    Material(const Material& other);

    static constexpr const char* kColor = "_Color";
    static constexpr const char* kShadowColor = "_SColor";

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind s) { shader_ = s; }
    bool HasProperty(std::string_view name) const;
    // Unknown names read white.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    Color color() const { return GetColor(kColor); }
    int overlapRank() const { return overlapRank_; }
    void SetOverlapRank(int rank) { overlapRank_ = rank; }
    void SetColor(const Color& c) { SetColor(kColor, c); }

    void Reflect(FieldVisitor& v) override;

private:
    ShaderKind shader_ = ShaderKind::Lit;
    int overlapRank_ = 0;  // 0: blended as usual; 1..255: drawn once per pixel (stencil)
    std::vector<ColorProperty> colors_{{kColor, Color{1, 1, 1, 1}}, {kShadowColor, Color{1, 1, 1, 1}}};
};

}  // namespace Engine
