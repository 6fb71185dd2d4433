#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 layer names, from assets/settings/layers.json (loaded on first use).
class Layers {
public:
    static constexpr int kCount = 32;

    // Reads the table again from the asset root; on error keeps the built-in names.
    static std::string Load();
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    // "no layer is named <quoted> in assets/settings/layers.json": the file that may have lost it.
    static std::string NoLayerNamed(std::string_view quotedName);
    static const std::string& LayerToName(int layer);  // empty for unnamed or out-of-range layers
    // Bits of the named layers; an unknown name is logged and adds nothing.
    static int Mask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
