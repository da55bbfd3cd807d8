/*
 * Holds interface pictures by id as pixel bytes and makes an SDL texture for each when it is first
 * asked for. Register takes finished pixels and Paint a function that draws them, perhaps later;
 * both check their input and store through Put. TextureFor waits for a pending painting, uploads
 * the pixels and keeps the texture for the current renderer. Since the bytes stay after the
 * upload, textures can be released and made again. A separate list of live owners lets
 * ReleaseUiTextures reach each of them.
 */
#include "engine/ui/UiTextureLibrary.h"

#include "engine/ui/UiRaster.h"

#include "engine/platform/Log.h"
#include "engine/render/ImagePainter.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
std::vector<UiTextureOwner*>& owners() {
    // Created at first use, so the list exists even for an owner constructed during static
    // initialisation.
    static std::vector<UiTextureOwner*> list;
    return list;
}
}  // namespace

UiTextureOwner::UiTextureOwner() { owners().push_back(this); }

UiTextureOwner::~UiTextureOwner() {
    auto& list = owners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Walks the live list directly, so a ReleaseTextures override must not create or destroy an owner.
void ReleaseUiTextures() {
    for (UiTextureOwner* owner : owners()) owner->ReleaseTextures();
}

UiTextureLibrary::~UiTextureLibrary() { ReleaseTextures(); }

namespace {

void CheckSize(const std::string& id, int width, int height) {
    if (id.empty()) throw std::invalid_argument("user-interface texture: empty id");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("user-interface texture '" + id + "': size " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " is not positive");
}

// The sums must stay strictly below the size: at width 10, borders of 5 and 5 are refused, while 5
// and 4 leave one column to stretch.
void CheckBorder(const std::string& id, int width, int height, SliceBorder border) {
    if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0 ||
        border.left + border.right >= static_cast<float>(width) ||
        border.bottom + border.top >= static_cast<float>(height))
        throw std::invalid_argument("user-interface texture '" + id + "': its slice border leaves no middle of " +
                                    std::to_string(width) + " x " + std::to_string(height));
}

std::runtime_error PaintingFailed(const std::string& id, const std::exception& e) {
    return std::runtime_error("user-interface texture '" + id + "': painting it failed: " + e.what());
}

}  // namespace

void UiTextureLibrary::Register(std::string id, int width, int height, std::vector<uint8_t> rgba,
                                 SliceBorder border) {
    // Comes before the multiplication, where a negative size would turn into a huge size_t.
    CheckSize(id, width, height);
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected)
        throw std::invalid_argument("user-interface texture '" + id +
                                    "': " + std::to_string(rgba.size()) + " bytes of pixels, " +
                                    std::to_string(expected) + " expected for " +
                                    std::to_string(width) + " x " + std::to_string(height));
    CheckBorder(id, width, height, border);
    Put(std::move(id), Entry{width, height, std::move(rgba), border, {}, nullptr, false});
}

void UiTextureLibrary::Paint(std::string id, int width, int height, Painter paint, SliceBorder border) {
    CheckSize(id, width, height);
    CheckBorder(id, width, height, border);
    Entry entry{width, height, {}, border, {}, nullptr, false};
    // The task captures only the size and the painter, nothing of the entry or the library, so the
    // entry can be moved into the map while it is pending.
    entry.painting = Deferred<Bitmap>(painters_, [width, height, paint = std::move(paint)] {
        ImagePainter painter(width, height);
        paint(painter);
        return painter.ToBitmap();
    });
    if (!painters_) {
        // Painted already: a fault shows here, as a registration's would.
        try {
            entry.pixels = std::move(entry.painting.Get().rgba);
        } catch (const std::exception& e) {
            // Thrown before Put, so a picture already stored under this id stays as it was.
            throw PaintingFailed(id, e);
        }
        entry.painting = {};
    }
    Put(std::move(id), std::move(entry));
}

// Replacing a picture destroys its texture, so a pointer TextureFor gave out for this id earlier
// is no longer good.
void UiTextureLibrary::Put(std::string id, Entry entry) {
    auto it = entries_.find(id);
    if (it != entries_.end()) {
        if (it->second.texture) {
            ui_raster::Forget(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
        }
        it->second = std::move(entry);
    } else {
        entries_.emplace(std::move(id), std::move(entry));
    }
}

bool UiTextureLibrary::Has(std::string_view id) const {
    return entries_.find(id) != entries_.end();
}

// The size is the one declared at registration, so it is known while the painting is still
// pending; an unknown id gives zero.
Vector2 UiTextureLibrary::Size(std::string_view id) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

SliceBorder UiTextureLibrary::Border(std::string_view id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? SliceBorder{} : it->second.border;
}

SDL_Texture* UiTextureLibrary::TextureFor(std::string_view id, SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    auto it = entries_.find(id);
    if (it == entries_.end()) return nullptr;
    // A texture belongs to the renderer that made it, so a new renderer means starting over.
    // ReleaseTextures clears renderer_, hence the assignment after it, and removes no entry, so
    // the iterator stays valid.
    if (renderer != renderer_) {
        ReleaseTextures();
        renderer_ = renderer;
    }
    Entry& e = it->second;
    if (e.painting) {
        // Moved out before waiting, so the entry no longer holds the painting if Get throws.
        Deferred<Bitmap> painting = std::move(e.painting);
        try {
            e.pixels = std::move(painting.Get().rgba);
        } catch (const std::exception& error) {
            e.failed = true;
            throw PaintingFailed(it->first, error);
        }
    }
    if (e.pixels.empty()) return nullptr;  // its painting failed
    // After a refused creation, failed stops each later call from trying and logging again, until
    // ReleaseTextures resets it.
    if (!e.texture && !e.failed) {
        e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      e.width, e.height);
        if (!e.texture) {
            Log::Error("user-interface texture '" + it->first + "': " + SDL_GetError());
            e.failed = true;
            return nullptr;
        }
        SDL_UpdateTexture(e.texture, nullptr, e.pixels.data(), e.width * 4);
        if (ui_raster::Wanted(renderer)) ui_raster::Remember(e.texture, e.width, e.height, e.pixels);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    return e.texture;
}

// Keeps the pixels and clears failed, so the next TextureFor uploads afresh and a picture one
// renderer refused gets another try. The raster copy is forgotten before its texture is destroyed,
// while the pointer still names it.
void UiTextureLibrary::ReleaseTextures() {
    for (auto& [id, e] : entries_) {
        if (e.texture) {
            ui_raster::Forget(e.texture);
            SDL_DestroyTexture(e.texture);
        }
        e.texture = nullptr;
        e.failed = false;
    }
    renderer_ = nullptr;
}

}  // namespace engine
