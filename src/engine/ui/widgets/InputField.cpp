/*
 * Holds editable text as UTF-8 and shows it through a Text component. Text set from code passes
 * through Filter and typed characters through Update, and both test each code point with Validate
 * against the text accepted so far. An edit runs from ActivateInputField, which remembers the
 * text, to DeactivateInputField, which fires onEndEdit; m_focused makes a repeated call to either
 * do nothing. Refresh rebuilds the displayed string from m_text, so it follows each change.
 */
#include "engine/ui/widgets/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {  // a broken byte is skipped
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte. For 0xC3 0xA9, n is 2, 0xC3 & 0x1F is
        // 3, and (3 << 6) | 0x29 gives 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) out.push_back(cp);
        // After a bad sequence only its first byte is skipped, so a valid character right behind
        // it is not lost.
        i += ok ? n : 1;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        // The value's range decides the byte count: 0x20AC is below 0x10000 and becomes 0xE2 0x82
        // 0xAC.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters beyond ASCII count as letters (names in any script).
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

// Returns the character to append, which may differ from the one passed in, or 0 to refuse it. The
// rules look at text as what comes before ch, so they hold for appending at the end and not for
// inserting in the middle.
char32_t InputField::Validate(ContentType type, const std::u32string& text, char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return 0;  // control characters never go in
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password: return ch;
        case ContentType::Pin: return IsDigit(ch) ? ch : 0;
        case ContentType::IntegerNumber:
            if (IsDigit(ch)) return ch;
            return ch == '-' && text.empty() ? ch : 0;
        case ContentType::DecimalNumber:
            if (IsDigit(ch)) return ch;
            if (ch == '-' && text.empty()) return ch;
            // A comma is stored as a point, so "3,5" becomes "3.5", and a second separator of
            // either kind is refused.
            if ((ch == '.' || ch == ',') && text.find(U'.') == std::u32string::npos) return U'.';
            return 0;
        case ContentType::Alphanumeric: return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
        case ContentType::Name: {
            char32_t last = text.empty() ? 0 : text.back();
            // Case follows position: "anna LEE" becomes "Anna Lee". Letters beyond ASCII are
            // accepted but keep the case they came in.
            if (IsLetter(ch)) return (text.empty() || last == ' ') ? Upper(ch) : Lower(ch);
            if (ch == ' ') return !text.empty() && last != ' ' && last != '\'' ? ch : 0;
            if (ch == '\'') return !text.empty() && last != ' ' && last != '\'' && text.find(U'\'') == std::u32string::npos ? ch : 0;
            return 0;
        }
        case ContentType::EmailAddress: {
            if (IsDigit(ch) || IsAsciiLetter(ch)) return ch;
            if (ch == '@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            if (ch == '.') return !text.empty() && text.back() != '.' ? ch : 0;
            static const std::u32string allowed = U"!#$%&'*+-/=?^_`{|}~";
            return allowed.find(ch) != std::u32string::npos ? ch : 0;
        }
    }
    return 0;
}

std::string InputField::Filter(ContentType type, const std::string& value, int limit) {
    std::u32string out;
    for (char32_t c : Decode(value)) {
        // The limit counts accepted code points, not bytes, and 0 or less means no limit.
        if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
        if (char32_t v = Validate(type, out, c)) out.push_back(v);
    }
    return Encode(out);
}

void InputField::SetText(const std::string& v) { Set(v, true); }
void InputField::SetTextWithoutNotify(const std::string& v) { Set(v, false); }

void InputField::Set(const std::string& v, bool notify) {
    std::string filtered = Filter(contentType, v, characterLimit);
    // Equal text still refreshes the display but fires no event, so a listener that writes the
    // same value back does not set off another round.
    if (filtered == m_text) {
        Refresh();
        return;
    }
    m_text = filtered;
    Refresh();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    // Set before the selection changes, so that if selecting leads back here through OnSelect, the
    // guard above ends the second call.
    m_focused = true;
    m_canceled = false;
    m_original = m_text;
    m_blink = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    onSelect.Invoke(m_text);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the deselection for the same reason: a nested call through OnDeselect must
    // find nothing to do, or onEndEdit would fire twice.
    m_focused = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling the field during an edit keeps the typed text and still fires onEndEdit.
    DeactivateInputField();
}

void InputField::Update() {
    if (!m_focused) return;
    m_blink += Time::unscaledDeltaTime();
    std::string before = m_text;
    std::u32string cur = Decode(m_text);
    for (char32_t c : Decode(Input::inputString())) {
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) break;
        if (char32_t v = Validate(contentType, cur, c)) cur.push_back(v);
    }
    // Backspace acts after this frame's typed characters and removes one code point, however many
    // bytes it takes.
    if (Input::GetKeyDown(KeyCode::Backspace) && !cur.empty()) cur.pop_back();
    m_text = Encode(cur);
    if (m_text != before) {
        m_blink = 0;
        onValueChanged.Invoke(m_text);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The flag and the original text are both in place before DeactivateInputField, so
        // onEndEdit receives the restored text and runs with m_canceled already true.
        m_canceled = true;
        bool changed = m_text != m_original;
        m_text = m_original;
        if (changed) onValueChanged.Invoke(m_text);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        // Stars are counted by code point, since the byte length would show two for an accented
        // letter.
        std::string shown = hidden ? std::string(Decode(m_text).size(), '*') : m_text;
        // With caretBlinkRate 0.5 the caret shows for the first half of each second. Setting
        // m_blink to 0 after a change restarts that cycle, so the caret is visible while typing.
        bool caretOn = m_focused && std::fmod(m_blink, caretBlinkRate * 2) < caretBlinkRate;
        t->text = shown + (caretOn ? "|" : "");
    }
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(m_text.empty() && !m_focused);
}

}  // namespace engine::ui
