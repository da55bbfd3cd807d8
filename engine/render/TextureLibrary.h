#pragma once

#include "engine/platform/Deferred.h"
#include "engine/render/Bitmap.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ImagePainter;
class WorkerThreads;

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
    bool opaque = false;        // every pixel fully opaque: may be drawn without blending
    uint32_t pageRevision = 0;  // the page's revision once these pixels were in it
    bool painted = true;        // false while its painting is under way (TextureLibrary::Paint)
};

// How an atlas page keeps its pixels. Straight: R, G, B, A bytes, transparent pixels taking their
// neighbours' colour, as a renderer that filters straight alpha wants them. Premultiplied:
// 0xAARRGGBB words, the layout the engine's own rasteriser draws from, so it needs no copy.
enum class PixelLayout { Straight, Premultiplied };

// One atlas: pixels kept in memory for as long as the library lives, so the textures made from it
// can be rebuilt at any time (a lost render device). The revision changes whenever its pixels or
// size change.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // a word a pixel, in the library's layout
    uint32_t revision = 0;

    // The pixels as bytes: R, G, B, A in the straight layout; B, G, R, A (the words' native
    // order on the little-endian machines the game runs on) premultiplied. Alpha is byte 3 in both.
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }
};

// The images the game generates in code, registered once by id and packed into a few atlas pages
// so that thousands of sprites draw from one texture. Registration happens at start-up or when a
// screen is built, never per frame. Ids are looked up once; the returned SpriteId is stable for
// the life of the library.
//
// Art may also be painted on worker threads (Paint): its frame is placed at once, in the order
// of the calls, so the pages come out the same however the paintings finish, and its pixels go
// into the page on the game's thread once painted (Collect every tick, Settle before drawing).
class TextureLibrary {
  public:
    // Pages are this wide and grow downwards, by bands, up to this height; an image taller than
    // half of it gets a page of its own.
    static constexpr int kPageWidth = 2048;
    static constexpr int kMaxPageHeight = 2048;
    // Each image is framed by a copy of its own edge pixels so filtering never reads a neighbour.
    static constexpr int kPadding = 2;
    // Always present: a plain white block (untextured geometry samples its middle) and a soft
    // round dot (the default particle).
    static constexpr std::string_view kWhite = "engine/white";
    static constexpr std::string_view kDot = "engine/dot";

    using Painter = std::function<void(ImagePainter&)>;

    TextureLibrary();
    // Paintings still under way are waited for; those not begun are dropped.
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Copies the pixels into an atlas. Throws std::invalid_argument for an empty id, an id that
    // is already taken, an image whose buffer does not match its size, or a non-positive scale.
    SpriteId Register(std::string id, const Bitmap& image, float pixelsPerUnit = 100.0f);
    // The picture `paint` draws on a clear width x height painter, registered like the above. It
    // is painted on the painters' threads (at once, on this one, without painters), so `paint`
    // may touch only what it holds and constant data. The sprite has its id, size and place now
    // and its pixels once collected. Throws what Register throws, and std::invalid_argument for a
    // size that is not positive.
    SpriteId Paint(std::string id, int width, int height, Painter paint,
                   float pixelsPerUnit = 100.0f);
    // Starts painting, on the painters, art that is about to be asked for (a world's ground when
    // its world is chosen), so that the Paint asking for it later finds it painted and no frame
    // waits for it. Nothing is placed or seen until then: the pages come out as without it. At
    // most kMostPaintedAhead are kept: one more lets go of the oldest done or not begun (letting
    // go of one under way would wait for it, so with all under way it joins them). An id already
    // registered or painted ahead, or a library without painters, is left alone.
    static constexpr size_t kMostPaintedAhead = 2;
    void PaintAhead(std::string id, int width, int height, Painter paint);
    // The threads Paint uses; nullptr paints at once. They must outlive the library's paintings.
    void SetPainters(WorkerThreads* painters) { painters_ = painters; }
    // Puts every finished painting into its page; never waits. The engine calls it every tick.
    // A painting that failed throws std::runtime_error naming the art and the fault.
    void Collect();
    // Puts every painting asked for so far into its page, painting on this thread what no worker
    // has begun; the renderer calls it before it reads the pages. Throws as Collect.
    void Settle();
    bool settled() const { return pending_.empty(); }

    // kNoSprite when nothing has that id.
    SpriteId Find(std::string_view id) const;

    // Software rendering draws only upright, unscaled images quickly, so small sprites are
    // resampled once per on-screen form: the source turned anticlockwise by angleStep
    // (kAngleSteps to a full turn), mirrored across its width axis if asked, flipped, and scaled
    // to width x height pixels before turning. The result is centred on the source's centre; its
    // frame is larger than width x height when turned. Made on first use and kept; kNoSprite when
    // the form is too large or the cache is full.
    static constexpr int kAngleSteps = 64;
    static constexpr int kMaxDerivedSize = 160;
    static constexpr int kMaxDerivedFrames = 8192;
    static_assert(kMaxDerivedSize < 256 && kAngleSteps <= 64,
                  "the cache key packs these in 8 and 6 bits");
    SpriteId Derive(SpriteId source, int width, int height, int angleStep, bool mirrored,
                    bool flipX, bool flipY);
    int derivedCount() const { return derivedCount_; }
    const SpriteFrame& frame(SpriteId sprite) const {
        return frames_.at(static_cast<size_t>(sprite));
    }
    int spriteCount() const { return static_cast<int>(frames_.size()); }
    SpriteId white() const { return white_; }
    SpriteId dot() const { return dot_; }

    PixelLayout layout() const { return layout_; }
    // Turns every page, and every image added later, to the premultiplied layout; for the
    // engine's rasteriser, which then draws from the pages themselves instead of a second copy of
    // them. Transparent pixels lose the colour they took from their neighbours, which only a
    // renderer filtering straight alpha would show (as slightly darker soft edges).
    void UsePremultipliedPages();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Settle first: a page still waiting for a painting lacks its pixels.
    const AtlasPage& page(int index) const {
        assert(settled() && "the pages are read once every painting is in (Settle)");
        return pages_.at(static_cast<size_t>(index));
    }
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
    // The pixels as they go into a page, with the copy of their edge that pads them; made on the
    // painting's thread.
    struct Prepared {
        Bitmap pixels;  // bled for straight pages
        bool opaque = true;
    };
    struct Pending {
        SpriteId sprite = kNoSprite;
        std::string id;
        Deferred<Prepared> painting;
    };
    void CheckNew(const std::string& id, float pixelsPerUnit) const;
    // The job that paints and prepares one picture, on the painters (at once without them).
    Deferred<Prepared> Painting(int width, int height, Painter paint);
    // Straight pages want the colour bled into the clear pixels; premultiplied ones fade to clear
    // by themselves, so the bleed (several passes over the picture) is left out for them.
    static Prepared Prepare(const Bitmap& image, bool bleed);
    void Blit(AtlasPage& page, int x, int y, const Bitmap& image);
    SpriteId Add(const Bitmap& image, float pixelsPerUnit);
    // Reserves the frame of an image of that size; its pixels come with Fill.
    SpriteId Reserve(int width, int height, float pixelsPerUnit);
    void Fill(SpriteId sprite, const Prepared& image);
    // Fills the sprite of pending_[index] and forgets it; throws if its painting failed.
    void Land(size_t index);

    std::vector<AtlasPage> pages_;
    std::vector<PageLayout> layouts_;
    std::vector<SpriteFrame> frames_;
    std::map<std::string, SpriteId, std::less<>> ids_;
    // The copies made so far, by their form: open addressing over a power-of-two table kept at
    // most half full, since every small sprite drawn turned or scaled looks its copy up each frame.
    struct DerivedSlot {
        uint64_t key = 0;
        SpriteId sprite = kNoSprite;  // kNoSprite: empty
    };
    DerivedSlot* FindDerived(uint64_t key);
    void AddDerived(uint64_t key, SpriteId sprite);
    std::vector<DerivedSlot> derived_;
    int derivedCount_ = 0;
    std::vector<Pending> pending_;  // in the order asked for
    struct Ahead {
        std::string id;
        int width = 0, height = 0;
        Deferred<Prepared> painting;
    };
    std::vector<Ahead> ahead_;  // oldest first
    WorkerThreads* painters_ = nullptr;
    SpriteId white_ = kNoSprite;
    SpriteId dot_ = kNoSprite;
    uint64_t revision_ = 0;
    PixelLayout layout_ = PixelLayout::Straight;
};

}  // namespace engine
