/*
 * Turns a label's string into positioned glyph quads. Parse decodes the UTF-8 into one run per
 * character with its own weight, size and colour, Layout groups the runs into measured lines, and
 * BuildGeometry walks those lines to emit two triangles per visible glyph. The size and bounds
 * queries use the same Layout, so they agree with the drawing when given the same width. Run and
 * line lists are thread-local and reused, with one set for measuring and another for drawing.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Decodes one UTF-8 character; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    // The caller must ensure i is inside the string. At least one byte is consumed, so loops over
    // the text always move forward.
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; 0x80..0xBF cannot start a character.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C4 9F
    // this gives 4, and the loop makes (4 << 6) | 0x1F = 0x11F, the letter ğ.
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so C4 41 reads as U+FFFD followed by 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void AppendPlain(const std::string& s, size_t from, size_t to, bool bold, float size, const Color& color,
                 std::vector<TextRun>& out) {
    // No increment is needed here, since NextCodepoint advances i by reference.
    for (size_t i = from; i < to;) out.push_back({NextCodepoint(s, i), bold, size, color});
}

// May return null when the font cannot be loaded. Font::Get caches, so asking again for each
// layout costs only a lookup.
const Font* FontFor(const TextGraphic& t, bool bold) {
    const std::string& chosen = bold ? t.boldFontPath : t.fontPath;
    return Font::Get(chosen.empty() ? Font::defaultPath(bold) : chosen);
}

struct Metrics {
    const Font* regular;
    const Font* bold;
    // Bold text falls back to the regular face when the bold one did not load.
    const Font* of(const TextRun& r) const { return r.bold && bold ? bold : regular; }
    // Must choose glyphs as BuildGeometry does, including the '?' fallback, or measured widths
    // would drift from the drawn ones. A baked advance of 24 at size 32 gives 24 * 32 / 48 = 16.
    float Advance(const TextRun& r) const {
        const Font* f = of(r);
        if (!f) return 0;
        const Glyph* g = f->Find(r.codepoint);
        if (!g) g = f->Find('?');
        return g ? g->advance * r.size / Font::kBakeSize : 0;
    }
};

// Accepts the names below, #RRGGBB or #RRGGBBAA; out is written only on success.
bool ParseColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {{"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
                                  {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
                                  {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.65f, 0, 1}}};
    for (auto& n : names)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    // Alpha stays 1 when only six digits are given. "#FF8000" becomes 1, 128 / 255 = 0.502 and 0.
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        const std::string byte(v.substr(1 + k * 2, 2));
        char* end = nullptr;
        const long value = std::strtol(byte.c_str(), &end, 16);
        // Both characters must be consumed, which rejects a pair such as "G0".
        if (end != byte.c_str() + 2) return false;
        ch[k] = static_cast<float>(value) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace

void Text::Parse(std::vector<TextRun>& out) const {
    // White leaves the label's own colour unchanged, because BuildGeometry multiplies the two.
    AppendPlain(text(), 0, text().size(), bold, static_cast<float>(fontSize), Color{1, 1, 1, 1}, out);
}

// Each opening tag pushes a copy of the current style with one change, and its closing tag pops
// it. A tag that is unknown, malformed or closed out of order is shown as plain text: in
// "<b>A<size=40>B</b>" the innermost style is the size, so "</b>" appears as four characters. A
// tag left open lasts to the end of the text.
void RichText::Parse(std::vector<TextRun>& out) const {
    const std::string& s = text();
    struct Style {
        bool bold;
        float size;
        Color color;
        char tag;  // 'b', 's', 'c'; the base style has 0
    };
    static thread_local std::vector<Style> stack;  // reused: text is laid out every frame
    // Resets what the previous call left behind. No closing tag matches the base style's 0, so it
    // is never popped and back() always has an element.
    stack.assign(1, Style{bold, static_cast<float>(fontSize), Color{1, 1, 1, 1}, 0});
    size_t i = 0;
    while (i < s.size()) {
        // This reference dies when the stack changes, so every branch that pushes or pops
        // continues the loop before cur is read again.
        const Style& cur = stack.back();
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                const std::string_view tag(s.data() + i + 1, close - i - 1);
                Style next = cur;
                bool ok = true;
                if (tag == "b")
                    next.tag = 'b', next.bold = true;
                else if (tag.starts_with("size=")) {
                    char* end = nullptr;
                    const std::string num(tag.substr(5));
                    const float size = std::strtof(num.c_str(), &end);
                    // The whole value must be a positive number; "12px" and an empty value both
                    // fail.
                    ok = end == num.c_str() + num.size() && size > 0;
                    next.tag = 's', next.size = size;
                } else if (tag.starts_with("color=")) {
                    ok = ParseColor(tag.substr(6), next.color);
                    next.tag = 'c';
                } else if (tag == "/b" || tag == "/size" || tag == "/color") {
                    const char want = tag[1] == 'b' ? 'b' : tag[1] == 's' ? 's' : 'c';
                    ok = stack.back().tag == want;
                    if (ok) {
                        stack.pop_back();
                        i = close + 1;
                        continue;
                    }
                } else
                    ok = false;
                if (ok) {
                    stack.push_back(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a rejected tag this emits only the '<'; the following passes emit the rest.
        out.push_back({NextCodepoint(s, i), cur.bold, cur.size, cur.color});
    }
}

// Fills lines with half-open index ranges into runs, so the two lists are valid only together. A
// maxWidth of 0 turns wrapping off, leaving only newlines to break lines.
void TextGraphic::Layout(float maxWidth, std::vector<TextRun>& runs, std::vector<Line>& lines) const {
    runs.clear();
    lines.clear();
    Parse(runs);
    const Metrics m{FontFor(*this, false), FontFor(*this, true)};
    auto lineOf = [&](size_t b, size_t e) {
        Line l{b, e, 0, 0, 0};
        // Starting from the label's size gives an empty line its height and stops smaller runs
        // from shrinking a line.
        float biggest = static_cast<float>(fontSize);
        for (size_t k = b; k < e; ++k) {
            l.width += m.Advance(runs[k]);
            biggest = std::max(biggest, runs[k].size);
        }
        // Trailing spaces do not count towards the width.
        for (size_t k = e; k > b && runs[k - 1].codepoint == ' '; --k) l.width -= m.Advance(runs[k - 1]);
        const Font* f = m.regular;
        const float unit = f ? (f->ascent() - f->descent() + f->lineGap()) / Font::kBakeSize : 1.2f;
        l.height = biggest * unit * lineSpacing;
        l.ascent = f ? biggest * f->ascent() / Font::kBakeSize : biggest;
        return l;
    };
    size_t start = 0, lastSpace = std::string::npos;
    float width = 0;
    // Runs one step past the end to flush the last line. Empty text therefore yields one empty
    // line, and a trailing newline adds another.
    for (size_t k = 0; k <= runs.size(); ++k) {
        if (k == runs.size() || runs[k].codepoint == '\n') {
            lines.push_back(lineOf(start, k));
            start = k + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float a = m.Advance(runs[k]);
        if (runs[k].codepoint == ' ') lastSpace = k;
        // A space never forces a break; it may hang past the edge, where lineOf leaves it out of
        // the width. Requiring k > start puts at least one character on each line, however narrow
        // the limit.
        if (maxWidth > 0 && width + a > maxWidth && k > start && runs[k].codepoint != ' ') {
            // Break after the last space, or inside a word too long for the line.
            const size_t breakAt = lastSpace != std::string::npos && lastSpace > start ? lastSpace + 1 : k;
            lines.push_back(lineOf(start, breakAt));
            start = breakAt;
            width = 0;
            for (size_t j = start; j <= k; ++j) width += m.Advance(runs[j]);
            // What was carried over follows the last space, so the new line holds none yet.
            lastSpace = std::string::npos;
            continue;
        }
        width += a;
    }
}

namespace {
// Measuring reuses these, so a label that fits itself each change allocates nothing once grown.
struct Measure {
    std::vector<TextRun> runs;
    std::vector<TextGraphic::Line> lines;
};
// All measuring calls on a thread share this storage, so its contents hold only until the next
// one.
Measure& Scratch() {
    // Room for any label's text from the first use on (a longer one grows it once).
    static thread_local Measure m = [] {
        Measure fresh;
        fresh.runs.reserve(256);
        fresh.lines.reserve(16);
        return fresh;
    }();
    return m;
}
}  // namespace

float TextGraphic::preferredWidth() const {
    auto& [runs, lines] = Scratch();
    Layout(0, runs, lines);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

float TextGraphic::preferredHeight() const {
    auto& [runs, lines] = Scratch();
    const RectTransform* rt = rectTransform();
    // The wrapped height depends on the rect's current width, so the width must be settled before
    // asking. Without a RectTransform the text is measured unwrapped.
    Layout(wrap && rt ? rt->rect().width : 0, runs, lines);
    float h = 0;
    for (auto& l : lines) h += l.height;
    return h;
}

void TextGraphic::BuildGeometry(UIGeometry& out, const Rect& rect) const {
    static thread_local std::vector<TextRun> runs;  // reused frame to frame
    static thread_local std::vector<Line> lines;
    Layout(wrap ? rect.width : 0, runs, lines);
    const Metrics m{FontFor(*this, false), FontFor(*this, true)};
    float total = 0;
    for (auto& l : lines) total += l.height;
    // The alignment value is row * 3 + column: 5 means row 1 (middle) and column 2 (right).
    const int column = static_cast<int>(alignment) % 3;
    float top = FirstLineTop(rect, total);
    const Color base = drawnColor();
    for (const Line& l : lines) {
        float pen = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - l.width) * 0.5f : rect.xMax() - l.width;
        // y points up, so the baseline lies below the line's top, and top falls by each line's
        // height.
        const float baseline = top - l.ascent;
        for (size_t k = l.begin; k < l.end; ++k) {
            const TextRun& r = runs[k];
            const Font* f = m.of(r);
            const Glyph* g = f ? f->Find(r.codepoint) : nullptr;
            if (f && !g) g = f->Find('?');
            // Skipping without moving the pen matches Advance, which returns 0 here.
            if (!g) continue;
            const float s = r.size / Font::kBakeSize;
            // Spaces and glyphs with empty quads only move the pen.
            if (r.codepoint != ' ' && g->x1 > g->x0) {
                const Color c{base.r * r.color.r, base.g * r.color.g, base.b * r.color.b, base.a * r.color.a};
                // Must name the face that Metrics::of picked, since the texture coordinates belong
                // to that font's atlas.
                const UIFill fill = r.bold && m.bold ? UIFill::BoldGlyph : UIFill::RegularGlyph;
                const Vector4 box{0, 0, 0, static_cast<float>(fill)};
                const Vector2 p0{pen + g->x0 * s, baseline + g->y0 * s}, p1{pen + g->x1 * s, baseline + g->y1 * s};
                const uint32_t a = out.Add({p0, {g->u0, g->v0}, c, {}, box});
                const uint32_t b = out.Add({{p0.x, p1.y}, {g->u0, g->v1}, c, {}, box});
                const uint32_t cc = out.Add({p1, {g->u1, g->v1}, c, {}, box});
                const uint32_t d = out.Add({{p1.x, p0.y}, {g->u1, g->v0}, c, {}, box});
                out.Triangle(a, b, cc);
                out.Triangle(a, cc, d);
            }
            pen += g->advance * s;
        }
        top -= l.height;
    }
}

// Middle alignment centres the block: height 100 and total 40 from y = 0 put the top at 70 and the
// bottom at 30. Text taller than the rect spills downwards when top-aligned and upwards when
// bottom-aligned.
float TextGraphic::FirstLineTop(const Rect& rect, float total) const {
    const int row = static_cast<int>(alignment) / 3;
    return row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + total) * 0.5f : rect.y + total;
}

Rect TextGraphic::TextBounds(const Rect& rect) const {
    auto& [runs, lines] = Scratch();
    Layout(wrap ? rect.width : 0, runs, lines);
    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    // Needed because an empty text still lays out one line with a height; a zero-sized rect at the
    // centre is returned instead.
    if (text_.empty()) return {rect.center().x, rect.center().y, 0, 0};
    const int column = static_cast<int>(alignment) % 3;
    // Lines are aligned one by one when drawn, so the widest line's left edge bounds them all.
    const float left = column == 0   ? rect.x
                       : column == 1 ? rect.x + (rect.width - widest) * 0.5f
                                     : rect.xMax() - widest;
    const float top = FirstLineTop(rect, total);
    return {left, top - total, widest, total};
}

void TextGraphic::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "text", text_);
    Field(v, "fontSize", fontSize);
    Field(v, "bold", bold);
    Field(v, "alignment", alignment);
    Field(v, "wrap", wrap);
    Field(v, "lineSpacing", lineSpacing);
    Field(v, "fontPath", fontPath);
    Field(v, "boldFontPath", boldFontPath);
}

void TextGraphic::ReflectPlayState(FieldVisitor& v) {
    // The visitor gets a copy, so anything it writes leaves text_ unchanged.
    std::string shown = text_;
    Field(v, "text", shown);
}

}  // namespace Engine
