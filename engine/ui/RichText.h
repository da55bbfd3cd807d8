#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one colour and style. colored tells a colour from a tag from the base.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool colored = false;

    bool operator==(const TextRun&) const = default;
};

// Splits text carrying the tags the game writes into runs: <b>...</b>, <i>...</i> and
// <color=VALUE>...</color>, nested, where VALUE is #RRGGBB, #RRGGBBAA or a colour name (aqua,
// black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime, magenta,
// maroon, navy, olive, orange, purple, red, silver, teal, white, yellow), optionally in quotes. A
// tag colour replaces the base colour's red, green and blue and multiplies its alpha, so fading a
// text fades its coloured words too. A tag that is not one of these, or that has no partner (an
// opening tag never closed, a closing tag that does not close the innermost open tag), is kept
// as plain text. Adjacent text of the same look is merged; empty runs are not produced.
void ParseRichText(std::string_view source, Color base, bool bold, bool italic,
                   std::vector<TextRun>& out);

// A colour written in a tag: #RRGGBB, #RRGGBBAA or a name (case-insensitive).
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
