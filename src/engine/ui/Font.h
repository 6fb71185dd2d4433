#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Glyph {
    float advance = 0;                     // at the font's bake size, pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
};

// A TrueType font baked once into a coverage atlas (Latin-1, Latin Extended-A and Cyrillic) at kBakeSize pixels;
// text of other sizes scales the baked metrics.
class Font {
public:
    static constexpr float kBakeSize = 48;
    static constexpr int kAtlasSize = 1024;

    // Loaded on first use and kept; null (with one error naming the path) when it cannot be read.
    static Font* Get(const std::string& path);
    // The path used by text that names no font: DejaVu Sans or DejaVu Sans Bold.
    static const std::string& defaultPath(bool bold);

    // Null for characters outside the baked ranges (drawn as '?').
    const Glyph* Find(uint32_t codepoint) const;
    float ascent() const { return ascent_; }    // at the bake size
    float descent() const { return descent_; }  // negative
    float lineGap() const { return lineGap_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }

private:
    struct Range {
        uint32_t first;
        std::vector<Glyph> glyphs;
    };
    bool Load(const std::string& path, std::string& error);
    std::vector<Range> ranges_;
    std::vector<uint8_t> atlas_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace Engine
