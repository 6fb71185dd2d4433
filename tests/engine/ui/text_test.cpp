/*
 * Checks how labels are measured, styled by tags, wrapped, aligned and supplied with glyphs. Most
 * expectations compare one label with another instead of with fixed numbers, so they hold whatever
 * the exact metrics of the font are. Make creates the labels and Space derives the width of a
 * blank from two of them. The tests of glyph positions call BuildGeometry themselves and read the
 * vertices.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Font.h"

using namespace Engine;

namespace {

class TextTest : public Test::EngineFixture, public Test::UIBuilder {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1000, 1000);
        canvas = MakeCanvas("C");
    }
    // The default width keeps the short strings on one line; a test that wants wrapping passes a
    // smaller one. Labels overlap at the same corner, which does not matter because they are
    // measured one by one.
    template <class T = Text>
    T* Make(const std::string& s, float width = 1000) {
        T* t = Element<T>("T", *canvas, {0, 0}, {0, 0}, {width, 500});
        t->SetText(s);
        return t;
    }
    // Trailing spaces take no width, so a space is measured between letters.
    float Space() { return Make("a b")->preferredWidth() - Make("ab")->preferredWidth(); }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, WidthGrowsWithTheTextAndTheSizeAndBoldIsWider) {
    Text* one = Make("Level");
    Text* two = Make("Level Level");
    // These two floors give the comparisons below their meaning: a font that fails to load
    // measures 0, and 0 would equal twice 0.
    EXPECT_GT(one->preferredWidth(), 50);
    EXPECT_GT(Space(), 5);
    EXPECT_NEAR(two->preferredWidth(), 2 * one->preferredWidth() + Space(), 1e-2f);
    EXPECT_NEAR(Make("Level   ")->preferredWidth(), one->preferredWidth(), 1e-3f);
    // From here on this label is twice the size of the others, so the bold check below compares
    // with a fresh one.
    one->fontSize *= 2;
    EXPECT_NEAR(one->preferredWidth(), two->preferredWidth() - Space(), 1e-2f);
    Text* bold = Make("Level");
    bold->bold = true;
    EXPECT_GT(bold->preferredWidth(), Make("Level")->preferredWidth());
    EXPECT_EQ(Make("")->preferredWidth(), 0);
}

TEST_F(TextTest, RichTagsStyleWithoutTakingSpaceAndBadTagsShowAsWritten) {
    // Width of the text without tags, the yardstick for both colour forms, hex and named.
    const float plain = Make<RichText>("Coins 12")->preferredWidth();
    EXPECT_NEAR(Make<RichText>("Coins <color=#FFD700>12</color>")->preferredWidth(), plain, 1e-3f);
    EXPECT_NEAR(Make<RichText>("<color=red>Coins</color> 12")->preferredWidth(), plain, 1e-3f);
    Text* bold = Make("Coins 12");
    bold->bold = true;
    EXPECT_NEAR(Make<RichText>("<b>Coins 12</b>")->preferredWidth(), bold->preferredWidth(), 1e-3f);
    Text* big = Make("12");
    big->fontSize = 72;
    // Only the "12" grows. The word and the blank before it keep the default size, so the parts
    // are measured apart and added.
    EXPECT_NEAR(Make<RichText>("Coins <size=72>12</size>")->preferredWidth(),
                Make("Coins")->preferredWidth() + Space() + big->preferredWidth(), 1e-2f);
    // The size is not a number, so the tag counts as ordinary characters, the way a plain Text
    // measures them. The same goes for a closing tag that nothing opened.
    EXPECT_NEAR(Make<RichText>("<size=x>A")->preferredWidth(), Make("<size=x>A")->preferredWidth(), 1e-3f);
    EXPECT_NEAR(Make<RichText>("A</b>")->preferredWidth(), Make("A</b>")->preferredWidth(), 1e-3f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesWithinTheRectWidth) {
    Text* probe = Make("one two three four five six");
    const float line = probe->preferredHeight();
    const float full = probe->preferredWidth();
    EXPECT_NEAR(line, static_cast<float>(probe->fontSize), 1e-3f);  // DejaVu has no line gap
    // Slightly more than half of the full width: too narrow for one line, with some room for an
    // uneven break into two.
    Text* narrow = Make("one two three four five six", full * 0.55f);
    EXPECT_NEAR(narrow->preferredHeight(), 2 * line, 1e-3f);
    // Without wrapping the narrow rect no longer matters, while a newline in the text still starts
    // a line.
    narrow->wrap = false;
    EXPECT_NEAR(narrow->preferredHeight(), line, 1e-3f);
    EXPECT_NEAR(Make("a\nb\nc")->preferredHeight(), 3 * line, 1e-3f);
    // Glyph quads stay inside the rect horizontally when wrapped.
    narrow->wrap = true;
    UIGeometry g;
    const Rect r = narrow->rectTransform()->rect();
    narrow->BuildGeometry(g, r);
    ASSERT_FALSE(g.vertices.empty());
    for (auto& v : g.vertices) EXPECT_LE(v.position.x, r.xMax() + 1);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
    // Finds the leftmost and rightmost vertex. The limits start inside out, so the first vertex
    // sets both.
    auto extentX = [](const UIGeometry& g) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& v : g.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
        return std::pair{lo, hi};
    };
    Text* t = Make("Play", 400);
    const Rect r = t->rectTransform()->rect();
    UIGeometry left, centre, right;
    t->BuildGeometry(left, r);
    // The same label is built three times with only the alignment changed. The first build used
    // the default, which starts at the left edge.
    t->alignment = TextAnchor::MiddleCenter;
    t->BuildGeometry(centre, r);
    t->alignment = TextAnchor::LowerRight;
    t->BuildGeometry(right, r);
    // The slack of 4 allows for a gap between a glyph's quad and the edge of its line.
    EXPECT_NEAR(extentX(left).first, r.x, 4);
    EXPECT_NEAR(extentX(right).second, r.xMax(), 4);
    EXPECT_NEAR((extentX(centre).first + extentX(centre).second) * 0.5f, r.center().x, 4);
}

TEST_F(TextTest, AMissingFontIsAnErrorNamingThePathAndMeasuresNothing) {
    Text* t = Make("Hello");
    // The path changes after the text is set, and the error is expected from the measuring call
    // alone, before any geometry is built.
    t->fontPath = "/nowhere/missing.ttf";
    EXPECT_EQ(t->preferredWidth(), 0);
    EXPECT_TRUE(LogContains("Font '/nowhere/missing.ttf': cannot open the file"));
    UIGeometry g;
    t->BuildGeometry(g, t->rectTransform()->rect());
    EXPECT_TRUE(g.vertices.empty());
}

// The three languages of the labels: each letter has its own baked glyph (not the '?' stand-in),
// in both weights, and every glyph found a place in the atlas.
TEST_F(TextTest, TheDefaultFontsBakeEveryLetterOfEnglishRussianAndTurkish) {
    // A char32_t string holds one code point per element, so the loop below steps letter by letter
    // up to the closing zero.
    const char32_t letters[] = U"AZaz09ĞğŞşIıİiÖöÜüÇçАЯаяЁёЖжЩщЪъЫы";
    for (bool bold : {false, true}) {
        const Font* font = Font::Get(Font::defaultPath(bold));
        // Stops the test here on failure, since the font is dereferenced next.
        ASSERT_NE(font, nullptr);
        for (const char32_t* c = letters; *c; ++c) {
            const Glyph* g = font->Find(*c);
            ASSERT_NE(g, nullptr) << "U+" << std::hex << uint32_t(*c);
            EXPECT_GT(g->advance, 0) << "U+" << std::hex << uint32_t(*c);
            // A glyph of no width in texture coordinates got no room in the atlas, even if its
            // advance is right.
            EXPECT_GT(g->u1 - g->u0, 0) << "U+" << std::hex << uint32_t(*c) << " has no place in the atlas";
        }
    }
    // The streamed text is evaluated only when the check fails, so an empty log is never asked for
    // its first line.
    EXPECT_FALSE(LogContains("no room")) << logLines.front().second;
    // A missing letter drawn as the question mark would have exactly its width.
    EXPECT_NE(Make("ğ")->preferredWidth(), Make("?")->preferredWidth());
}

}  // namespace
