#pragma once

#include <string>

// Base64 over the UTF-16LE bytes of a text (the text itself is UTF-8 in memory).
std::string EncodeTo64(const std::string& text);
// The reverse; throws std::invalid_argument on text that is not Base64 of UTF-16LE.
std::string DecodeFrom64(const std::string& encoded);
