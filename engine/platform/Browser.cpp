/*
 * Builds a store page address from an escaped application id and hands it to the opener that was
 * set, or to SDL when there is none. The opener is one shared setting for the whole process.
 */
#include "engine/platform/Browser.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <utility>

namespace engine {

namespace {

Browser::Opener& opener() {
    static Browser::Opener instance;
    return instance;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool OpenWithSdl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("cannot open " + address + ": " + SDL_GetError());
    return false;
}

}  // namespace

std::string Browser::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char may be negative, and shifting it would then index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: a space, byte 0x20, becomes "%20", and '/', byte
            // 0x2F, becomes "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string Browser::StorePageAddress(std::string_view appId, std::string_view host) {
    std::string address(host);
    address += kStorePage;
    address += Escape(appId);
    return address;
}

bool Browser::OpenStorePage(std::string_view appId) {
    if (appId.empty()) return false;
    const std::string address = StorePageAddress(appId);
    return opener() ? opener()(address) : OpenWithSdl(address);
}

void Browser::SetOpener(Opener o) { opener() = std::move(o); }

}  // namespace engine
