/*
 * Lays out styled text with the default font and turns the glyphs into quads. Chars applies the
 * component's style and parses rich text, and Layout places the result and caches it. The
 * preferred sizes and PopulateMesh both go through Layout, differing only in their settings. With
 * no font, layouts are empty and nothing is drawn.
 */
#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/core/Reflect.h"

NF_REGISTER(Text)

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("supportRichText", &Text::supportRichText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Op("SetText", &Text::SetText);
}

std::vector<StyledChar> Text::Chars() const {
    TextStyle base;
    base.color = drawColor();
    base.size = static_cast<float>(fontSize);
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return ParseRichText(text, base, supportRichText);
}

namespace {
// Has to cover each setting that SettingsFor or preferredWidth changes, or a stale layout would be
// returned.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.box == b.box && a.alignment == b.alignment && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.emptySize == b.emptySize;
}
}  // namespace

// Keeps the two latest layouts, so measuring and drawing with different boxes need not evict each
// other. The returned reference points into a cache slot: it survives one further miss, and the
// second overwrites it.
const TextLayout& Text::Layout(const TextLayoutSettings& settings) const {
    static const TextLayout none;
    auto font = FontAtlas::Default();
    if (!font) return none;
    glm::vec4 color = drawColor();
    for (int i : {newest_, 1 - newest_}) {
        const LaidOut& l = laidOut_[i];
        // The colour is part of the key because it is built into the styled characters, so a
        // colour change alone needs a new layout.
        if (l.font == font && l.text == text && l.color == color && l.fontSize == fontSize && l.fontStyle == fontStyle &&
            l.rich == supportRichText && SameSettings(l.settings, settings)) {
            newest_ = i;
            return l.layout;
        }
    }
    // Reuses the slot that was used less recently.
    newest_ = 1 - newest_;
    LaidOut& l = laidOut_[newest_];
    l.text = text;
    l.color = color;
    l.fontSize = fontSize;
    l.fontStyle = fontStyle;
    l.rich = supportRichText;
    l.settings = settings;
    l.font = font;
    auto chars = Chars();
    l.layout = font->Layout(chars, settings);
    return l.layout;
}

TextLayoutSettings Text::SettingsFor(glm::vec2 box) const {
    TextLayoutSettings s;
    s.box = box;
    s.alignment = static_cast<int>(alignment);
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    s.emptySize = static_cast<float>(fontSize);
    return s;
}

TextLayout Text::LayoutIn(glm::vec2 box) const { return Layout(SettingsFor(box)); }

float Text::preferredWidth() const {
    TextLayoutSettings s;
    // Without wrapping, the width is that of the text's own lines, not of the current rectangle.
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    return Layout(s).size.x;
}

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    // Wraps at the current width, so the result is only right once the width has been set. The box
    // height is left at 0.
    return LayoutIn({rt ? rt->rect().width : 0, 0}).size.y;
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    auto font = FontAtlas::Default();
    // Empty text still needs a layout when the caret shows, as the caret's place and height come
    // from it.
    if (!font || (text.empty() && !caret_)) return;
    const TextLayout& layout = Layout(SettingsFor(rect.size()));
    // Layout positions count down from the top while the rectangle's y goes up, hence the
    // subtractions from top.
    float top = rect.y + rect.height;
    if (caret_) {
        float x = rect.x + layout.caret.x, y = top - layout.caret.y;
        // The caret thickens with the font, from 1 unit up to size 14 to 2 units at size 28.
        float w = std::max(1.f, static_cast<float>(fontSize) / 14.f);
        glm::vec2 pos[4] = {{x, y - layout.caretHeight}, {x, y}, {x + w, y}, {x + w, y - layout.caretHeight}};
        glm::vec2 uv[4] = {};
        mesh.Quad(nullptr, pos, uv, drawColor());
    }
    for (const PlacedGlyph& g : layout.glyphs) {
        if (verticalOverflow == VerticalWrapMode::Truncate) {
            auto li = static_cast<std::size_t>(g.line);
            // Drops whole lines, not single glyphs, with half a unit of tolerance for rounding: in
            // a height of 30, a line ending at 30.4 stays and one ending at 31 goes.
            if (layout.lineTops[li] < -0.5f || layout.lineBottoms[li] > rect.height + 0.5f) continue;
        }
        float x0 = rect.x + g.min.x, x1 = rect.x + g.max.x;
        float yTop = top - g.min.y, yBottom = top - g.max.y;
        // The top and bottom edges shift by their own skew, which slants the glyph. Corners run
        // bottom left, top left, top right, bottom right, and the texture coordinates below must
        // keep that order.
        glm::vec2 pos[4] = {{x0 + g.skewBottom, yBottom}, {x0 + g.skewTop, yTop}, {x1 + g.skewTop, yTop}, {x1 + g.skewBottom, yBottom}};
        glm::vec2 uv[4] = {{g.uv0.x, g.uv1.y}, {g.uv0.x, g.uv0.y}, {g.uv1.x, g.uv0.y}, {g.uv1.x, g.uv1.y}};
        mesh.Quad(font->texture(), pos, uv, g.color);
    }
}
