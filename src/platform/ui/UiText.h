#pragma once
// Text labels: a string (rich text tags when supportRichText), laid out in the object's rectangle.
// fontSize is in canvas units. Lines wrap at the rectangle's width unless horizontalOverflow is
// Overflow; lines below the rectangle are dropped unless verticalOverflow is Overflow.
#include <memory>
#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/ui/UiGraphic.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

class Text final : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    void SetText(const std::string& t) { text = t; }
    // Width of the text on one line per '\n' and its height wrapped at the rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Layout in a box of the given size (top-left origin, y down).
    TextLayout LayoutIn(glm::vec2 box) const;

    // A caret at the end of the text (input fields); not authored.
    void SetCaret(bool show) { caret_ = show; }

    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
    static void Describe(TypeBuilder<Text>& t);

private:
    std::vector<StyledChar> Chars() const;
    TextLayoutSettings SettingsFor(glm::vec2 box) const;
    // Laying text out is dear and labels mostly stay as they are from frame to frame, so the last
    // two layouts (drawing and measuring ask for different boxes) are kept with what they came from.
    struct LaidOut {
        std::string text;
        glm::vec4 color{0};
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool rich = false;
        TextLayoutSettings settings;
        std::shared_ptr<const FontAtlas> font;
        TextLayout layout;
    };
    const TextLayout& Layout(const TextLayoutSettings& settings) const;
    mutable LaidOut laidOut_[2];
    mutable int newest_ = 0;
    bool caret_ = false;
};
template <>
struct EnumNames<Text::FontStyle> {
    static constexpr std::array names{"Normal", "Bold", "Italic", "BoldAndItalic"};
};
template <>
struct EnumNames<Text::HorizontalWrapMode> {
    static constexpr std::array names{"Wrap", "Overflow"};
};
template <>
struct EnumNames<Text::VerticalWrapMode> {
    static constexpr std::array names{"Truncate", "Overflow"};
};
