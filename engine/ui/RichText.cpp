/*
 * Splits marked-up text into runs of one look each. ParseRichText first cuts the source into text
 * and tag tokens, then pairs opening with closing tags, and finally walks the tokens with bold and
 * italic depths and a colour stack. Tags that are unknown or unpaired come out as ordinary text,
 * so malformed input loses no characters. Tokens refer to the source by position, while the
 * finished runs own copies of their text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color };

struct Token {
    size_t begin = 0;  // span in the source
    size_t end = 0;
    bool isTag = false;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    // Set only on tags that found their partner; the others are printed as written.
    bool matched = false;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text between '<' and '>' as a tag, if it is one we know.
std::optional<Token> ParseTag(std::string_view body) {
    Token t;
    t.isTag = true;
    if (body == "b" || body == "/b") {
        t.kind = TagKind::Bold;
        t.closing = body[0] == '/';
        return t;
    }
    if (body == "i" || body == "/i") {
        t.kind = TagKind::Italic;
        t.closing = body[0] == '/';
        return t;
    }
    t.kind = TagKind::Color;
    if (body == "/color") {
        t.closing = true;
        return t;
    }
    constexpr std::string_view prefix = "color=";
    if (body.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view value = body.substr(prefix.size());
    // Strips one pair of equal quotes. The size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    auto color = ParseTagColor(value);
    if (!color) return std::nullopt;
    t.color = *color;
    return t;
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // Only the six and eight digit forms are accepted. "#ff8000" gives 1, about 0.502 and 0
        // with alpha left at 1; two more digits set the alpha.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},
        {"brown", 0xa52a2a},   {"cyan", 0x00ffff},      {"darkblue", 0x0000a0},
        {"fuchsia", 0xff00ff}, {"green", 0x008000},     {"grey", 0x808080},
        {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},
        {"olive", 0x808000},   {"orange", 0xffa500},    {"purple", 0x800080},
        {"red", 0xff0000},     {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"white", 0xffffff},   {"yellow", 0xffff00},
    };
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(value, n.name)) return Color::Hex(n.rgb);
    return std::nullopt;
}

void ParseRichText(std::string_view source, Color base, bool bold, bool italic,
                   std::vector<TextRun>& out) {
    out.clear();
    std::vector<Token> tokens;
    size_t textStart = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '<') continue;
        // If another '<' comes before any '>', this one is literal text and the scan goes on to
        // the next. In "a<b<i>x" only "<i>" is a tag.
        size_t close = source.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || source[close] != '>') continue;
        auto tag = ParseTag(source.substr(i + 1, close - i - 1));
        // textStart is not moved here, so the rejected tag stays within the surrounding text
        // token.
        if (!tag) continue;
        if (i > textStart) tokens.push_back({textStart, i});
        tag->begin = i;
        tag->end = close + 1;
        tokens.push_back(*tag);
        textStart = close + 1;
        // The loop's increment then continues just past the '>'.
        i = close;
    }
    if (textStart < source.size()) tokens.push_back({textStart, source.size()});

    // Pair each closing tag with the innermost open tag when it is of the same kind.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    // Pairs nest properly, so each pop undoes an earlier push and the base entry remains; back()
    // is therefore valid throughout.
    std::vector<Color> colors{base};  // below the first entry, the base colour
    // Counting from 1 when the base style is bold means that closing a tag cannot switch it off.
    int boldDepth = bold ? 1 : 0;
    int italicDepth = italic ? 1 : 0;
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        Color c = colors.back();
        bool b = boldDepth > 0, it = italicDepth > 0, tagged = colors.size() > 1;
        TextRun* last = out.empty() ? nullptr : &out.back();
        // Joins text that looks the same, so "a<b></b>c" gives the single run "ac". Text whose tag
        // repeats the base colour still gets its own run, because colored differs.
        if (last && last->color == c && last->bold == b && last->italic == it &&
            last->colored == tagged)
            last->text.append(text);
        else
            out.push_back({std::string(text), c, b, it, tagged});
    };
    for (const Token& t : tokens) {
        std::string_view span = source.substr(t.begin, t.end - t.begin);
        if (!t.isTag || !t.matched) {
            emit(span);
            continue;
        }
        switch (t.kind) {
            case TagKind::Bold:
                boldDepth += t.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                italicDepth += t.closing ? -1 : 1;
                break;
            case TagKind::Color:
                if (t.closing)
                    colors.pop_back();
                else
                    colors.push_back({t.color.r, t.color.g, t.color.b, t.color.a * base.a});
                break;
        }
    }
}

}  // namespace engine
