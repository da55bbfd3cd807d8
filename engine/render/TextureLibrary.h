#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

using SpriteId = int32_t;
constexpr SpriteId kNoSprite = -1;

// Where a registered image sits in its atlas page, in page pixels (padding excluded).
struct SpriteFrame {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;
};

// One atlas: RGBA pixels kept in memory for as long as the library lives, so the textures made
// from it can be rebuilt at any time (a lost render device). The revision changes whenever its
// pixels or size change.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t revision = 0;
};

// The images the game generates in code, registered once by id and packed into a few atlas pages
// so that thousands of sprites draw from one texture. Registration happens at start-up or when a
// screen is built, never per frame. Ids are looked up once; the returned SpriteId is stable for
// the life of the library.
class TextureLibrary {
public:
    // Pages are this wide and grow downwards up to this height; a larger image gets a page of its
    // own.
    static constexpr int kPageWidth = 2048;
    static constexpr int kMaxPageHeight = 2048;
    // Each image is framed by a copy of its own edge pixels so filtering never reads a neighbour.
    static constexpr int kPadding = 2;
    // Always present: a plain white block (untextured geometry samples its middle) and a soft
    // round dot (the default particle).
    static constexpr std::string_view kWhite = "engine/white";
    static constexpr std::string_view kDot = "engine/dot";

    TextureLibrary();

    // Copies the pixels into an atlas. Throws std::invalid_argument for an empty id, an id that
    // is already taken, an image whose buffer does not match its size, or a non-positive scale.
    SpriteId Register(std::string id, const Image& image, float pixelsPerUnit = 100.0f);
    // kNoSprite when nothing has that id.
    SpriteId Find(std::string_view id) const;
    const SpriteFrame& frame(SpriteId sprite) const { return frames_.at(static_cast<size_t>(sprite)); }
    int spriteCount() const { return static_cast<int>(frames_.size()); }
    SpriteId white() const { return white_; }
    SpriteId dot() const { return dot_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    // Changes whenever any page changes.
    uint64_t revision() const { return revision_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct PageLayout {
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    // Finds room for a padded block; returns false when no page can take it.
    bool Place(int w, int h, int& page, int& x, int& y);
    void Blit(AtlasPage& page, int x, int y, const Image& image);

    std::vector<AtlasPage> pages_;
    std::vector<PageLayout> layouts_;
    std::vector<SpriteFrame> frames_;
    std::map<std::string, SpriteId, std::less<>> ids_;
    SpriteId white_ = kNoSprite;
    SpriteId dot_ = kNoSprite;
    uint64_t revision_ = 0;
};

}  // namespace engine
