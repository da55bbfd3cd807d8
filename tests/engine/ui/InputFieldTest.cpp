/*
 * Drives an input field with queued text and keys inside a headless engine and checks what it
 * holds, shows and submits. Input only takes effect on a tick, so the helpers queue it and then
 * run one. Focus comes either from a tap on the box or from selecting it in the event system. The
 * field's own text is the plain value, while the text component may also carry a caret at the end,
 * so the two are compared differently while the field has focus.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

class InputFieldTest : public UiFixture {
  public:
    // Members initialise in declaration order: the box must exist before the field and both child
    // texts that refer to it.
    GameObject& box = Element("box", {100, 100, 400, 80});
    InputField& field = box.AddComponent<InputField>();
    Text& shown = Element("text", {0, 0, 400, 80}, &box).AddComponent<Text>();
    Text& hint = Element("hint", {0, 0, 400, 80}, &box).AddComponent<Text>("Type a message...");
    std::vector<std::string> sent;

    InputFieldTest() {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&hint);
        field.AddSubmitListener([this](const std::string& text) { sent.push_back(text); });
    }
    void Type(std::string_view text) {
        engine.input().QueueText(text);
        Tick();
    }
    void Press(TextEdit::Kind key) {
        engine.input().QueueTextKey(key);
        Tick();
    }
};

TEST_F(InputFieldTest, APressFocusesItAndTheKeyboardTypesIntoItUntilEscape) {
    Type("ignored");  // not focused yet: nothing asks for the keyboard, nothing is taken
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(hint.gameObject().activeSelf());

    // The box spans 100 to 500 across and 100 to 180 up, so this is its centre.
    Tap({300, 140});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(engine.input().textEntryWanted());
    EXPECT_FALSE(hint.gameObject().activeSelf()) << "a focused box shows its caret, not the hint";
    Type("gg <b>wp</b>");
    EXPECT_EQ(field.text(), "gg <b>wp</b>");
    EXPECT_FALSE(shown.richText()) << "what the player types is shown as typed";
    // A caret may follow the typed text, so only the leading part is compared.
    EXPECT_EQ(shown.text().substr(0, field.text().size()), field.text());

    Press(TextEdit::Kind::Submit);
    EXPECT_EQ(sent, (std::vector<std::string>{"gg <b>wp</b>"}));
    Press(TextEdit::Kind::Cancel);
    EXPECT_FALSE(field.isFocused());
    Tick();
    EXPECT_FALSE(engine.input().textEntryWanted());
    EXPECT_EQ(shown.text(), "gg <b>wp</b>") << "no caret once let go";
    Type("more");
    EXPECT_EQ(field.text(), "gg <b>wp</b>");
}

TEST_F(InputFieldTest, TheLimitCountsWholeCharactersAndControlCharactersNeverGetIn) {
    field.SetCharacterLimit(5);
    events.SetSelected(&box);
    Type("a\nb\tc\x7f\xc3\xa9\xe2\x82\xac!?");  // a b c é € ! ? : the limit keeps five
    EXPECT_EQ(field.text(), "abc\xc3\xa9\xe2\x82\xac");
    Press(TextEdit::Kind::Backspace);  // the euro sign is three bytes, erased as one character
    EXPECT_EQ(field.text(), "abc\xc3\xa9");
    // Four characters remain after the erase, which leaves room for the x alone.
    Type("xyz");
    EXPECT_EQ(field.text(), "abc\xc3\xa9x");

    // Text set by code is filtered too: without its newline it is "lineone", then cut to five
    // characters.
    field.SetText("line\none");
    EXPECT_EQ(field.text(), "lineo");
}

TEST_F(InputFieldTest, TheCaretBlinksOnRealTimeWhileTheGameIsPaused) {
    engine.time().SetTimeScale(0.0f);
    events.SetSelected(&box);
    Type("hi");
    std::vector<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        Tick();
        // Only changes are kept, so three entries mean the caret has flipped at least twice.
        if (seen.empty() || seen.back() != shown.text()) seen.push_back(shown.text());
    }
    EXPECT_GE(seen.size(), 3u);
    for (const std::string& s : seen) EXPECT_TRUE(s == "hi" || s == "hi|") << s;
}

TEST_F(InputFieldTest, AnInactiveBoxLetsGoOfTheKeyboard) {
    events.SetSelected(&box);
    Tick();
    EXPECT_TRUE(engine.input().textEntryWanted());
    box.SetActive(false);
    Tick();
    EXPECT_FALSE(engine.input().textEntryWanted());
    // This text is queued and ticked while the box is inactive; it must not turn up once the box
    // is active again.
    Type("lost");
    box.SetActive(true);
    Tick();
    EXPECT_EQ(field.text(), "");
}

}  // namespace
}  // namespace engine::test
