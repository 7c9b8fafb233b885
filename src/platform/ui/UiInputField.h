#pragma once
// InputField: a line of text the player types into. Pressing it focuses it (one field at a time);
// typed characters come from Ui::FeedText and keys from Ui::FeedKey. The text shows in textComponent
// (masked for passwords), the placeholder while the text is empty. onValueChanged follows every edit;
// onEndEdit runs when the edit ends: Return, Escape (which restores the earlier text), a press
// elsewhere, or losing focus. characterLimit counts characters (0: no limit).
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/ui/UiSelectable.h"

class Text;
class Graphic;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };
    enum class LineType { SingleLine, MultiLineNewline };
    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    void SetText(const std::string& t);              // raises onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& t);
    // What typing does; Ui routes FeedText / FeedKey to the focused field.
    void Type(std::string_view utf8);
    void Key(KeyCode key);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnUiRefresh() override;
    static void Describe(TypeBuilder<InputField>& t);

protected:
    void OnDisable() override;

private:
    friend class Ui;
    void EndEdit();
    bool Accepts(char32_t c, const std::u32string& current) const;
    std::string shown() const;
    std::string original_;  // text when the edit began (Escape goes back to it)
};
template <>
struct EnumNames<InputField::ContentType> {
    static constexpr std::array names{"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name", "Password"};
};
template <>
struct EnumNames<InputField::LineType> {
    static constexpr std::array names{"SingleLine", "MultiLineNewline"};
};
