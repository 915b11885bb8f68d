#pragma once
// A one-line text entry. A tap focuses it (and opens the platform's text
// input); typed text is filtered by the content type and cut to the
// character limit (counted in characters, not bytes); Return ends the edit,
// Escape ends it and restores the text it had when focused, and a tap
// elsewhere ends it too.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;
class Graphic;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    InputField() { pressedScale = 1; }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;    // 0: none
    float caretBlinkRate = 0.85f;

    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Sets the text (filtered and limited) and reports a change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return m_focused; }
    bool wasCanceled() const { return m_canceled; }

    void ActivateInputField();
    void DeactivateInputField();

    // The character to insert at the end of `text` for a typed code point,
    // or 0 to refuse it.
    static char32_t Validate(ContentType type, const std::u32string& text, char32_t ch);
    // Filters and limits a whole string as if typed.
    static std::string Filter(ContentType type, const std::string& value, int characterLimit);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void Set(const std::string& value, bool notify);
    std::string m_text;
    std::string m_original;
    bool m_focused = false;
    bool m_canceled = false;
    float m_blink = 0;
};

}  // namespace engine::ui
