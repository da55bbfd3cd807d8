/*
 * Holds a box's text as UTF-8 bytes and mirrors it into a label, with a caret and a placeholder.
 * While the box is selected, Update requests the keyboard and applies the tick's edits to value_
 * in order; Refresh then pushes the result to the label. The setters redraw with wasFocused_, the
 * focus found by the last Update or cleared by OnDisable. Typed and assigned text both go through
 * Append, which enforces the character limit.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

// UTF-8 bytes after a character's first have the top bits 10: in C3 A9 only A9 matches.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

void EraseLastCharacter(std::string& text) {
    // For C3 A9 this drops A9, then C3, and stops; empty text is left alone.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(byte)) break;
    }
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
    text_ = text;
    if (text_) text_->SetRichText(false);
    Refresh(wasFocused_);
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Refresh(wasFocused_);
}

void InputField::SetText(std::string_view text) {
    value_.clear();
    Append(text);
    Refresh(wasFocused_);
}

void InputField::SetCharacterLimit(size_t limit) {
    characterLimit_ = limit;
    // The copy is needed because SetText clears value_ before reading its argument.
    SetText(std::string(value_));
}

bool InputField::isFocused() const {
    if (destroyed() || !isActiveAndEnabled()) return false;
    EventSystem* events = EventSystem::current();
    return events && events->currentSelected() == &gameObject();
}

void InputField::Append(std::string_view typed) {
    size_t count = CountCharacters(value_);
    size_t at = 0;
    while (at < typed.size()) {
        // One whole UTF-8 character at a time, so the limit never splits one.
        size_t end = at + 1;
        while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
        const auto lead = static_cast<unsigned char>(typed[at]);
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            // Nothing later could fit either, so the rest is dropped.
            if (characterLimit_ != 0 && count >= characterLimit_) break;
            value_.append(typed.substr(at, end - at));
            ++count;
        }
        at = end;
    }
}

void InputField::Awake() { Refresh(false); }

void InputField::Update() {
    const bool focused = isFocused();
    if (focused) {
        Input& input = engine().input();
        input.RequestTextEntry();
        // Restarts the blink, so the caret shows at once on gaining focus.
        if (!wasFocused_) focusedSince_ = engine().time().realtime();
        for (const TextEdit& edit : input.textEdits()) {
            switch (edit.kind) {
                case TextEdit::Kind::Text:
                    Append(edit.text);
                    break;
                case TextEdit::Kind::Backspace:
                    EraseLastCharacter(value_);
                    break;
                case TextEdit::Kind::Submit:
                    // A listener may change the text or the listeners; it sees the text as sent.
                    for (SubmitListener listener : std::vector<SubmitListener>(submit_)) listener(value_);
                    break;
                case TextEdit::Kind::Cancel:
                    if (EventSystem* events = EventSystem::current()) events->SetSelected(nullptr);
                    break;
            }
        }
    }
    // Asked again because Cancel or a submit listener may have moved the selection during the
    // loop.
    wasFocused_ = focused && isFocused();
    Refresh(wasFocused_);
}

void InputField::OnDisable() {
    wasFocused_ = false;
    Refresh(false);
}

void InputField::Refresh(bool focused) {
    bool caret = false;
    if (focused && Engine::HasCurrent()) {
        const double shown = Engine::Current().time().realtime() - focusedSince_;
        // Even half-second spans show the caret: 0.7 s gives floor(1.4) = 1, hidden; 1.2 s gives
        // 2, shown.
        caret = static_cast<long long>(std::floor(shown / kCaretBlinkSeconds)) % 2 == 0;
    }
    if (text_) text_->SetText(caret ? value_ + "|" : value_);
    if (placeholder_) placeholder_->gameObject().SetActive(value_.empty() && !focused);
}

}  // namespace engine
