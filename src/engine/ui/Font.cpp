/*
 * Bakes a TrueType file into a single-channel coverage atlas plus per-character metrics, and hands
 * the result out by path. The first request for a path runs Load, which reads the vertical
 * metrics, packs each character range with stb_truetype and converts its quads into the y-up
 * glyphs that Find returns. The file's bytes are needed only while loading; later lookups read
 * just the glyph ranges and the atlas.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <map>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace Engine {

const std::string& Font::defaultPath(bool bold) {
    static const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static const std::string boldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return bold ? boldFace : regular;
}

// The cache owns the fonts until the program exits, so callers keep the plain pointer and must not
// delete it.
Font* Font::Get(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Font>> cache;  // a failed load is remembered as null
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    auto font = std::make_unique<Font>();
    std::string error;
    if (!font->Load(path, error)) {
        Log::Error("Font '{}': {}", path, error);
        // The null is stored too, so later requests for this path return at once without reading
        // the file or logging again.
        font.reset();
    }
    return (cache[path] = std::move(font)).get();
}

bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty check comes first because stb reads the header without knowing the length. info
    // keeps pointing into data, so data must outlive every use of it.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "not a TrueType font";
        return false;
    }
    // This scale makes ascent minus descent equal kBakeSize: with 1900 and -500 font units it is
    // 48 / 2400 = 0.02, giving 38 and -10 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    // One pixel of padding keeps filtered sampling of a glyph from picking up its neighbour.
    if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = "cannot pack the atlas";
        return false;
    }
    // Latin-1, Latin Extended-A (Turkish ğ ş ı İ and the other Latin alphabets of Europe), Cyrillic.
    const std::pair<uint32_t, int> ranges[] = {{32, 224}, {0x100, 0x80}, {0x400, 0x100}};
    for (auto [first, count] : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(count));
        if (!stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, static_cast<int>(first), count, chars.data()))
            Log::Error("Font '{}': the atlas has no room for every character from U+{:04X}", path, first);
        Range r{first, {}};
        for (int i = 0; i < count; ++i) {
            const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
            // Negating swaps top and bottom: yoff -30 and yoff2 2 become y0 = -2 and y1 = 30. v0
            // therefore takes the atlas's lower row, c.y1.
            const float inv = 1.f / kAtlasSize;
            // stb's quads are y down from the baseline; ours are y up.
            r.glyphs.push_back(
                {c.xadvance, c.xoff, -c.yoff2, c.xoff2, -c.yoff, c.x0 * inv, c.y1 * inv, c.x1 * inv, c.y0 * inv});
        }
        ranges_.push_back(std::move(r));
    }
    stbtt_PackEnd(&pack);
    return true;
}

// U+011F falls in the range starting at 0x100, at index 31.
const Glyph* Font::Find(uint32_t codepoint) const {
    for (const Range& r : ranges_)
        if (codepoint >= r.first && codepoint < r.first + r.glyphs.size()) return &r.glyphs[codepoint - r.first];
    return nullptr;
}

}  // namespace Engine
