/*
 * Converts between UTF-8 text and Base64 of its UTF-16LE bytes. Encoding goes through code points,
 * then 16-bit units, then groups of three bytes, and decoding runs these stages backwards. Both
 * report a failure with std::invalid_argument rather than return partial text.
 */
#include "core/TextCodec.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte of a multi-byte character must lie inside the string; the added 1 keeps
        // this test from rejecting a single byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
            throw std::invalid_argument("text is not valid UTF-8");
        // The mask strips the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
        // U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) throw std::invalid_argument("text is not valid UTF-8");
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string EncodeTo64(const std::string& text) {
    std::vector<uint8_t> bytes;
    for (uint32_t cp : DecodeUtf8(text)) {
        auto unit = [&](uint32_t u) {
            bytes.push_back(static_cast<uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        };
        if (cp >= 0x10000) {
            // A code point beyond 16 bits needs a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper ten bits give 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    std::string out;
    // The text "A" becomes the bytes 41 00, which fill three characters and one pad: QQA=.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::string DecodeFrom64(const std::string& encoded) {
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0;
    size_t padding = 0;
    for (char ch : encoded) {
        if (ch == '=') {
            ++padding;
            continue;
        }
        const char* p = nullptr;
        for (const char* a = kAlphabet; *a; ++a)
            if (*a == ch) p = a;
        // Padding may only end the text, so a character after '=' is refused.
        if (!p || padding) throw std::invalid_argument("text is not Base64");
        // The accumulator is never cleared: spent bits move up and the 0xFF mask drops them. Two
        // characters give 12 bits, so one byte leaves and 4 bits stay.
        acc = (acc << 6) | static_cast<uint32_t>(p - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if ((encoded.size() % 4) != 0 || bytes.size() % 2 != 0)
        throw std::invalid_argument("text is not Base64 of UTF-16LE");
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t u = bytes[i] | (static_cast<uint32_t>(bytes[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00) {
            if (i + 3 >= bytes.size()) throw std::invalid_argument("broken UTF-16 surrogate pair");
            uint32_t low = bytes[i + 2] | (static_cast<uint32_t>(bytes[i + 3]) << 8);
            if (low < 0xDC00 || low >= 0xE000) throw std::invalid_argument("broken UTF-16 surrogate pair");
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low half, on top of the loop's own step.
            i += 2;
        }
        AppendUtf8(out, u);
    }
    return out;
}
