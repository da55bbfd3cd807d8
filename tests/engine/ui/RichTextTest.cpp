/*
 * Checks how ParseRichText cuts marked-up text into runs that each have one colour and style.
 * Every case pairs a source string with the runs expected, written with Plain, Colored and Styled,
 * and whole vectors are compared, so order, splits and flags all count. PrintTo stays outside the
 * unnamed namespace so that googletest finds it by argument-dependent lookup.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

// Readable failures.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b << ","
        << r.color.a << (r.bold ? " b" : "") << (r.italic ? " i" : "") << (r.colored ? " tag" : "")
        << "}";
}

namespace {

// The alpha is below 1 to show that a tag's alpha multiplies the base alpha: opaque red ends at
// 0.8, and #ff000080 at 128 / 255 * 0.8, about 0.4.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 0.8f};
const Color kRed{1, 0, 0, 0.8f};
const Color kBlack{0, 0, 0, 0.8f};
const Color kYellow{1, 1, 0, 0.8f};

TextRun Plain(std::string text) { return {std::move(text), kBase, false, false, false}; }
// The final true marks text coloured by a tag, which sets it apart from base text even if the
// colours are equal.
TextRun Colored(std::string text, Color c, bool bold = false, bool italic = false) {
    return {std::move(text), c, bold, italic, true};
}
TextRun Styled(std::string text, bool bold, bool italic) {
    return {std::move(text), kBase, bold, italic, false};
}

struct Case {
    const char* source;
    std::vector<TextRun> runs;
};

TEST(RichText, SplitsIntoRuns) {
    // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the </b> meets an open <i>
    // and becomes text, </i> then closes, and the <b> left without a partner is text too. Rejected
    // tags join the text around them in one run, and an empty pair yields no run.
    const std::vector<Case> cases = {
        {"", {}},
        {"Still Alive", {Plain("Still Alive")}},
        {"<color=red>Still Alive</color>", {Colored("Still Alive", kRed)}},
        {"x <color=#FF0000>y</color> z", {Plain("x "), Colored("y", kRed), Plain(" z")}},
        {"<color=#ff000080>half</color>", {Colored("half", {1, 0, 0, 128 / 255.0f * 0.8f})}},
        {"<color=\"yellow\">q</color>", {Colored("q", kYellow)}},
        {"<color=YELLOW>q</color>", {Colored("q", kYellow)}},
        {"<b>Sam</b>\n<color=black>hi</color>\n<i>today</i>",
         {Styled("Sam", true, false), Plain("\n"), Colored("hi", kBlack), Plain("\n"),
          Styled("today", false, true)}},
        // Nesting: styles and colours stack and unwind.
        {"<b>a<i>b<color=red>c</color>d</i>e</b>",
         {Styled("a", true, false), Styled("b", true, true), Colored("c", kRed, true, true),
          Styled("d", true, true), Styled("e", true, false)}},
        {"<color=red>r<color=black>k</color>r</color>",
         {Colored("r", kRed), Colored("k", kBlack), Colored("r", kRed)}},
        // Tags that do not pair up stay as text.
        {"<b>open", {Plain("<b>open")}},
        {"close</b>", {Plain("close</b>")}},
        {"<color=red>never closed", {Plain("<color=red>never closed")}},
        {"<b><i>x</b></i>", {Plain("<b>"), Styled("x</b>", false, true)}},
        // Unknown tags and bad values stay as text.
        {"<size=40>big</size>", {Plain("<size=40>big</size>")}},
        {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        {"<color=#FF00>x</color>", {Plain("<color=#FF00>x</color>")}},
        {"<color=sparkly>x</color>", {Plain("<color=sparkly>x</color>")}},
        {"a < b > c", {Plain("a < b > c")}},
        {"<<b>x</b>", {Plain("<"), Styled("x", true, false)}},
        {"<b", {Plain("<b")}},
        {"<b></b>", {}},
    };
    // Shared by all cases, so ParseRichText has to clear old runs before it adds new ones.
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ParseRichText(c.source, kBase, false, false, runs);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(RichText, BaseStyleAppliesOutsideTags) {
    std::vector<TextRun> runs;
    // The base is bold here, and the italic tag adds to it instead of replacing it.
    ParseRichText("a<i>b</i>", kBase, true, false, runs);
    EXPECT_EQ(runs, (std::vector<TextRun>{Styled("a", true, false), Styled("b", true, true)}));
}

}  // namespace
}  // namespace engine
