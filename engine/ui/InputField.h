#pragma once

#include "engine/ui/Selectable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text;

// A one-line box the player types into. A press selects it (EventSystem); while it is selected
// it asks for the keyboard every tick (Input::RequestTextEntry), takes the tick's typed text and
// editing keys (Input::textEdits) and shows a blinking caret after the text. Backspace removes
// the last character, Enter runs the submit listeners with the text, Escape lets go of the
// selection. The text is shown as typed: its rich-text tags are not interpreted, and control
// characters never get in. While the box is empty and not selected, the placeholder shows.
class InputField : public Selectable {
  public:
    // Real time, so the caret blinks while the game is paused.
    static constexpr double kCaretBlinkSeconds = 0.5;

    // The label that shows the text (its rich text is turned off), and the one shown while the
    // box is empty; either may be null.
    Text* textComponent() const { return text_; }
    void SetTextComponent(Text* text);
    Text* placeholder() const { return placeholder_; }
    void SetPlaceholder(Text* placeholder);

    const std::string& text() const { return value_; }
    // Control characters are dropped and the text is cut to the character limit.
    void SetText(std::string_view text);
    // The most characters (UTF-8 code points) the box holds; 0 for no limit.
    size_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(size_t limit);

    using SubmitListener = std::function<void(const std::string& text)>;
    void AddSubmitListener(SubmitListener listener) { submit_.push_back(std::move(listener)); }

    // Selected in the current event system, so the keyboard types into it.
    bool isFocused() const;

  protected:
    bool WantsPress() const override { return true; }
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Appends what fits under the limit, without control characters.
    void Append(std::string_view typed);
    void Refresh(bool focused);

    Text* text_ = nullptr;
    Text* placeholder_ = nullptr;
    std::string value_;
    size_t characterLimit_ = 0;
    std::vector<SubmitListener> submit_;
    double focusedSince_ = 0.0;
    bool wasFocused_ = false;  // as of the last per-frame step
};

}  // namespace engine
