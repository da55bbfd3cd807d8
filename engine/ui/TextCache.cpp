/*
 * Renders strings with SDL_ttf into textures and keeps them for reuse, within limits on entries
 * and bytes. Fonts are opened on first use by ready(), and Face sets up the shared font objects
 * for each measurement or rendering. Get looks a string up by a hash of its text, size and style,
 * and on a miss renders it, makes room through EvictFor and stores it. The byte total must stay in
 * step with the entries, which is why removal goes through Drop or ReleaseTextures.
 */
#include "engine/ui/TextCache.h"

#include "engine/ui/UiRaster.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

namespace engine {

namespace {

uint64_t HashKey(std::string_view text, int pixelSize, bool bold, bool italic) {
    // FNV-1a; collisions are resolved by comparing the stored key.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (char c : text) mix(static_cast<unsigned char>(c));
    mix(static_cast<uint64_t>(pixelSize) & 0xffff);
    mix(static_cast<uint64_t>(pixelSize) >> 16);
    // Bold and italic take separate bits, so the four styles give 0 to 3.
    mix((bold ? 1u : 0u) | (italic ? 2u : 0u));
    return h;
}

bool Exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

TextCache::FontFiles TextCache::DefaultFonts() {
    const std::string spartan = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-";
    // Only the SemiBold file is checked. If the Black one is missing, ready() goes on without a
    // bold face.
    if (Exists(spartan + "SemiBold.otf")) return {spartan + "SemiBold.otf", spartan + "Black.otf"};
    const std::string comfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-";
    return {comfortaa + "Regular.ttf", comfortaa + "Bold.ttf"};
}

TextCache::TextCache(FontFiles fonts, size_t maxEntries, size_t maxBytes)
    : files_(std::move(fonts)), maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

// The fonts must be closed before TTF_Quit, which is called only if TTF_Init succeeded.
TextCache::~TextCache() {
    ReleaseTextures();
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::ready() {
    if (opened_) return regular_ != nullptr;
    // Set before trying, so a failure is logged once and not retried on each call.
    opened_ = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    regular_ = TTF_OpenFont(files_.regular.c_str(), 32);
    if (!regular_) {
        Log::Error("text: cannot open the font '" + files_.regular + "' (" + TTF_GetError() +
                   "); texts are not drawn");
        return false;
    }
    regularSize_ = 32;
    if (!files_.bold.empty()) {
        bold_ = TTF_OpenFont(files_.bold.c_str(), 32);
        if (!bold_)
            Log::Warning("text: cannot open the bold font '" + files_.bold +
                         "'; bold is synthesized");
        boldSize_ = 32;
    }
    return true;
}

// The two fonts are shared and change size and style from call to call, so a returned font is set
// up as asked only until the next call.
TTF_Font* TextCache::Face(int pixelSize, bool bold, bool italic) {
    if (!ready()) return nullptr;
    bool own = bold && bold_;
    TTF_Font* font = own ? bold_ : regular_;
    int& size = own ? boldSize_ : regularSize_;
    // Changing size or style makes SDL_ttf discard its cached glyphs, so both are set only when
    // they differ.
    if (size != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        size = pixelSize;
    }
    // Bold is synthesized only when the regular face stands in for a missing bold one.
    int style = (italic ? TTF_STYLE_ITALIC : 0) | (bold && !own ? TTF_STYLE_BOLD : 0);
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    return font;
}

int TextCache::Width(const std::string& text, int pixelSize, bool bold, bool italic) {
    TTF_Font* font = Face(pixelSize, bold, italic);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Measured on the regular face, so line distance does not depend on the styles used in a line.
int TextCache::LineSkip(int pixelSize) {
    TTF_Font* font = Face(pixelSize, false, false);
    return font ? TTF_FontLineSkip(font) : 0;
}

int TextCache::Height(int pixelSize) {
    TTF_Font* font = Face(pixelSize, false, false);
    return font ? TTF_FontHeight(font) : 0;
}

// The result belongs to the cache and may be destroyed by a later call to Get, so use it before
// asking for another string.
const TextCache::Rendered* TextCache::Get(SDL_Renderer* renderer, std::string_view text,
                                          int pixelSize, bool bold, bool italic) {
    if (!renderer || text.empty()) return nullptr;
    // Textures belong to the renderer that created them, so a change of renderer empties the
    // cache. ReleaseTextures clears renderer_, so it has to be assigned afterwards.
    if (renderer != renderer_) {
        ReleaseTextures();
        renderer_ = renderer;
    }
    uint64_t key = HashKey(text, pixelSize, bold, italic);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.text == text && e.pixelSize == pixelSize && e.bold == bold && e.italic == italic) {
            e.lastUsed = frame_;
            return &e.rendered;
        }
        // Another string with the same hash holds the slot; it gives way, as the map keeps one
        // entry per hash.
        Drop(it);
    }

    TTF_Font* font = Face(pixelSize, bold, italic);
    if (!font) return nullptr;
    // A string_view need not end in a null character, which SDL_ttf requires.
    std::string owned(text);
    // Rendered in white so that the colour given when drawing can tint it, and one texture serves
    // every colour.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture && ui_raster::Wanted(renderer)) ui_raster::Remember(texture, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++renders_;

    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // Room is made before inserting, so the new entry cannot itself be evicted. A texture of 200
    // by 50 counts as 40000 bytes.
    EvictFor(bytes);
    Entry& e = entries_[key];
    e = {std::move(owned), pixelSize, bold, italic, {texture, w, h}, frame_};
    bytes_ += bytes;
    return &e.rendered;
}

// Drops the least recently used entries until the newcomer fits. One larger than the byte limit
// empties the cache and is stored all the same.
void TextCache::EvictFor(size_t incomingBytes) {
    while (!entries_.empty() &&
           (entries_.size() + 1 > maxEntries_ || bytes_ + incomingBytes > maxBytes_)) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        Drop(oldest);
    }
}

void TextCache::Drop(std::unordered_map<uint64_t, Entry>::iterator it) {
    const Rendered& r = it->second.rendered;
    // Must match the size Get added, or the total would drift away from what is held.
    bytes_ -= static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
    if (r.texture) {
        ui_raster::Forget(r.texture);
        SDL_DestroyTexture(r.texture);
    }
    entries_.erase(it);
}

void TextCache::ReleaseTextures() {
    for (auto& [key, e] : entries_)
        if (e.rendered.texture) {
            ui_raster::Forget(e.rendered.texture);
            SDL_DestroyTexture(e.rendered.texture);
        }
    entries_.clear();
    bytes_ = 0;
    renderer_ = nullptr;
}

}  // namespace engine
