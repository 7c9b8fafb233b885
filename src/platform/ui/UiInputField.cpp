/*
 * Keeps a UTF-8 string that grows and shrinks only at its end, and filters what goes into it one
 * code point at a time. SetText and Type both pass characters through Accepts and raise
 * onValueChanged at most once per call, after text holds the result. Focus itself is held by Ui:
 * activating or deactivating asks Ui to move it, and Type and Key do nothing without it.
 * OnUiRefresh then copies the state to the text component and the placeholder.
 */
#include "platform/ui/UiInputField.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiText.h"

NF_REGISTER(InputField)

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Op("SetText", &InputField::SetText)
        .Op("ActivateInputField", &InputField::ActivateInputField)
        .Op("DeactivateInputField", &InputField::DeactivateInputField);
}

bool InputField::isFocused() const { return Ui::focusedInput() == this; }

void InputField::ActivateInputField() {
    // A press and the click that follows both arrive here, so an already focused field returns
    // early and the focus is set once.
    if (!isActiveAndEnabled() || !IsInteractable() || isFocused()) return;
    Ui::SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) Ui::SetFocus(nullptr);
}

void InputField::EndEdit() { onEndEdit.Invoke(text); }

void InputField::SetTextWithoutNotify(const std::string& t) {
    std::u32string kept;
    // Each character is judged against what was kept so far, not against the source: for
    // IntegerNumber "a-5" becomes "-5", as the minus is first once "a" is dropped.
    for (char32_t c : DecodeUtf8(t))
        if (Accepts(c, kept)) kept.push_back(c);
    text = EncodeUtf8(kept);
}

void InputField::SetText(const std::string& t) {
    std::string before = text;
    SetTextWithoutNotify(t);
    if (text != before) onValueChanged.Invoke(text);
}

bool InputField::Accepts(char32_t c, const std::u32string& current) const {
    // The size is in code points, and a limit of zero or less means none. Newlines count towards
    // it too.
    if (characterLimit > 0 && current.size() >= static_cast<std::size_t>(characterLimit)) return false;
    // Must come before the control character test, which would refuse every newline.
    if (c == '\n') return lineType == LineType::MultiLineNewline;
    if (c < 32 || c == 127) return false;
    bool digit = c >= '0' && c <= '9';
    // Beyond ASCII this takes the accented Latin letters; 0xD7 and 0xF7 are the multiplication and
    // division signs inside that range.
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    switch (contentType) {
        case ContentType::IntegerNumber: return digit || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && current.empty()) || (c == '.' && current.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return digit || letter;
        case ContentType::Name: return letter || (c == ' ' && !current.empty() && current.back() != ' ') || c == '\'' || c == '-';
        default: return true;
    }
}

void InputField::Type(std::string_view utf8) {
    if (!isFocused()) return;
    std::u32string current = DecodeUtf8(text);
    std::string before = text;
    bool submit = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == '\b') {
            // Removes one code point, so a letter followed by a combining mark takes two
            // backspaces.
            if (!current.empty()) current.pop_back();
        } else if ((c == '\n' || c == '\r') && lineType == LineType::SingleLine) {
            // Whatever follows the Return in the same call is dropped: "ab\ncd" adds "ab" and ends
            // the edit.
            submit = true;
            break;
        } else if (Accepts(c == '\r' ? U'\n' : c, current)) {
            current.push_back(c == '\r' ? U'\n' : c);
        }
    }
    text = EncodeUtf8(current);
    if (text != before) onValueChanged.Invoke(text);
    // Comes after onValueChanged, so listeners hear of the last change before the field gives up
    // focus.
    if (submit) DeactivateInputField();
}

void InputField::Key(KeyCode key) {
    if (!isFocused()) return;
    switch (key) {
        case KeyCode::Backspace: Type("\b"); break;
        case KeyCode::Return: Type("\n"); break;
        case KeyCode::Escape:
            if (text != original_) {
                // Put back directly, without Accepts, so the earlier text returns unaltered even
                // if it breaks the current limits.
                text = original_;
                onValueChanged.Invoke(text);
            }
            DeactivateInputField();
            break;
        default: break;
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

std::string InputField::shown() const {
    if (contentType != ContentType::Password) return text;
    // One asterisk per code point, not per byte: a two-byte "é" shows as one.
    return std::string(DecodeUtf8(text).size(), '*');
}

void InputField::OnUiRefresh() {
    Selectable::OnUiRefresh();
    if (Text* t = textComponent.get()) {
        t->supportRichText = false;  // typed angle brackets are text
        t->text = shown();
        // The caret blinks at the end of the text while the field has focus.
        bool blinkOn = std::fmod(Time::unscaledTime(), 1.f) < 0.5f;
        t->SetCaret(isFocused() && blinkOn);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // ActivateInputField refuses a disabled field, and this covers the other order: a focused
    // field that is switched off gives focus up.
    DeactivateInputField();
}
