#pragma once

#include "engine/ui/UiTextureLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts texts are set in and the strings already rendered, shared by the texts of a canvas
// (or of several). Strings are rendered once in white at a pixel size and style and tinted when
// drawn, so a text that does not change costs no rendering per frame and a colour change costs
// none either. The cache is bounded by entry count and by texture bytes; the least recently drawn
// strings go first. Fonts open at first use, so a run that never draws opens none.
class TextCache final : public UiTextureOwner {
  public:
    struct FontFiles {
        std::string regular;
        std::string bold;  // empty: the regular face with a synthesized bold
    };
    // League Spartan (SemiBold, and Black for bold) when installed, else Comfortaa.
    static FontFiles DefaultFonts();

    explicit TextCache(FontFiles fonts = DefaultFonts(), size_t maxEntries = 512,
                       size_t maxBytes = size_t{32} << 20);
    ~TextCache() override;

    // False when no font could be opened (logged once); texts then draw nothing.
    bool ready();

    // Metrics in pixels at a pixel size; 0 when not ready.
    int Width(const std::string& text, int pixelSize, bool bold, bool italic);
    int LineSkip(int pixelSize);
    int Height(int pixelSize);

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The white rendering of a string; nullptr for an empty string, when not ready, or when the
    // renderer refuses. The pointer is good until the next call to Get or ReleaseTextures.
    // Asking with another renderer releases the textures of the previous one first.
    const Rendered* Get(SDL_Renderer* renderer, std::string_view text, int pixelSize, bool bold,
                        bool italic);

    // Marks the start of a drawn frame, for least-recently-drawn eviction.
    void BeginFrame() { ++frame_; }
    void ReleaseTextures() override;

    size_t entryCount() const { return entries_.size(); }
    size_t byteCount() const { return bytes_; }
    // Strings rendered since creation (misses), for tests and measurements.
    uint64_t renderCount() const { return renders_; }

  private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        Rendered rendered;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Face(int pixelSize, bool bold, bool italic);
    void EvictFor(size_t incomingBytes);
    void Drop(std::unordered_map<uint64_t, Entry>::iterator it);

    FontFiles files_;
    size_t maxEntries_;
    size_t maxBytes_;
    bool opened_ = false;
    bool ttfStarted_ = false;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    int regularSize_ = 0;
    int boldSize_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0;
};

}  // namespace engine
