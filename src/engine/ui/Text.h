#pragma once
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
VELMORA_ENUM(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
             {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

// One styled character of a text, after markup.
struct TextRun {
    uint32_t codepoint;
    bool bold;
    float size;
    Color color;
};

// The one interface over the basic and the rich text components: the text, and the size it
// wants (width on one line per paragraph; height wrapped to the rect's width when wrapping).
class TextGraphic : public Graphic {
public:
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    std::string fontPath;      // empty: the default regular font
    std::string boldFontPath;  // empty: the default bold font

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float preferredWidth() const;
    float preferredHeight() const;

    void BuildGeometry(UIGeometry& out, const Rect& rect) const override;
    // Where the lines land in `rect` (the rect's own space): the box the text covers as drawn,
    // which may pass the rect's edges when the text is too long for it.
    Rect TextBounds(const Rect& rect) const;
    void Reflect(FieldVisitor& v) override;
    // The text shown, so dumps show what the player reads.
    void ReflectPlayState(FieldVisitor& v) override;

    struct Line {
        size_t begin, end;  // runs
        float width, height, ascent;
    };
    // Breaks the runs into lines; maxWidth ≤ 0 breaks only at newlines.
    void Layout(float maxWidth, std::vector<TextRun>& runs, std::vector<Line>& lines) const;

protected:
    // Turns the text into styled characters.
    virtual void Parse(std::vector<TextRun>& out) const = 0;

private:
    // The top of the first line for the alignment, in the rect's own space.
    float FirstLineTop(const Rect& rect, float totalHeight) const;
    std::string text_;
};

// Plain text in one style.
class Text final : public TextGraphic {
    VELMORA_COMPONENT(Text)
protected:
    void Parse(std::vector<TextRun>& out) const override;
};

// Text with <b>…</b>, <color=#RRGGBB[AA]> or <color=name>…</color> and <size=N>…</size> tags.
// Tags nest; a tag that does not parse is shown as written.
class RichText final : public TextGraphic {
    VELMORA_COMPONENT(RichText)
protected:
    void Parse(std::vector<TextRun>& out) const override;
};

}  // namespace Engine
