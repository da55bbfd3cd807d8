#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMatrix.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// What the broad phase knows of a collider: its shape where it stands and its layer.
struct Proxy {
    ColliderShape shape;
    Aabb bounds;
    int layer = 0;
};

// Finds every pair of proxies on layers that touch whose shapes overlap. A uniform grid of
// square cells (hashed when the proxies stand far apart, so that no bound on the field is
// needed) is rebuilt from scratch at each call: colliders are teleported every step anyway, so there is nothing to keep up. A cell's
// proxies are grouped by layer, and only the groups of layer pairs that can touch are ever
// tested: an Enemy crowd never meets itself. Pairs come out in no particular order; each once.
//
// A proxy spanning many cells (a boss, a screen-wide laser) stays out of the grid and is tested
// against the layers it touches directly, so one huge shape cannot flood the table.
class BroadPhase {
public:
    struct Pair {
        uint32_t a;  // indices into the proxies given
        uint32_t b;
    };
    // Counts of the last call, for benchmarks.
    struct Stats {
        int entries = 0;     // proxy-cell entries in the grid
        int large = 0;       // proxies tested outside the grid
        int candidates = 0;  // pairs whose bounds were compared
        int exactTests = 0;  // pairs whose shapes were compared
    };

    // The game's bullets are about 0.2 across and its enemies about 1: a cell of 0.5 holds a few
    // of each.
    static constexpr float kDefaultCellSize = 0.5f;
    // Above this many cells a proxy is tested outside the grid.
    static constexpr int kMaxCellsPerProxy = 256;

    explicit BroadPhase(float cellSize = kDefaultCellSize);

    // Room for this many proxies: the tables kept by proxy, the entries of the cells each lies on
    // (a shape no larger than a cell lies on at most four), and the dense table's buckets for
    // them (at most four an entry).
    void Reserve(size_t proxies) {
        cells_.reserve(proxies);
        byLayer_.reserve(proxies);
        entries_.reserve(4 * proxies);
        bucketStart_.reserve(16 * proxies + 1);
    }

    // out is cleared first. Proxies on a layer that names no layer, or that touches nothing, or
    // with a non-finite shape, take part in nothing. Allocates only to grow its tables.
    void FindPairs(const std::vector<Proxy>& proxies, const LayerMatrix& layers,
                   std::vector<Pair>& out);

    const Stats& stats() const { return stats_; }
    float cellSize() const { return cellSize_; }

private:
    struct Cells {
        int32_t x0, y0, x1, y1;
        bool takesPart;
        bool inGrid;
    };
    // One cell a proxy covers. The first-column and first-row flags let a pair be reported from
    // exactly one of the cells both cover: the one at the larger of their lower corners.
    struct Entry {
        uint32_t proxy;
        int32_t x;
        int32_t y;
        uint32_t tag;  // layer | kFirstColumn | kFirstRow
    };
    static constexpr uint32_t kLayerBits = 0xffu;
    static constexpr uint32_t kFirstColumn = 1u << 8;
    static constexpr uint32_t kFirstRow = 1u << 9;

    uint32_t SmallCount(int layer) const { return smallCount_[static_cast<size_t>(layer)]; }
    // Of two touching layers, the one whose cells the other asks (the one with more proxies).
    int Asked(int a, int b) const { return SmallCount(a) <= SmallCount(b) ? b : a; }
    int32_t CellOf(float v) const;
    uint32_t Bucket(int32_t x, int32_t y, int layer) const;
    void Build(const std::vector<Proxy>& proxies, const LayerMatrix& layers);
    // Pairs of a small proxy p with the grid's proxies of layer other; within one layer only
    // those after p, so each pair is found once.
    void QueryGrid(const std::vector<Proxy>& proxies, uint32_t p, int other, bool sameLayer,
                   std::vector<Pair>& out);
    void Test(const std::vector<Proxy>& proxies, uint32_t a, uint32_t b, std::vector<Pair>& out);

    float cellSize_;
    float inverseCell_;
    // Dense buckets: a rectangle of cells per layer in use; else hashed under the mask.
    bool dense_ = true;
    int32_t gridX_ = 0;
    int32_t gridY_ = 0;
    uint32_t gridWidth_ = 0;
    uint32_t gridHeight_ = 0;
    std::array<uint32_t, LayerMatrix::kMaxLayers> slotOf_{};
    LayerMask asked_;  // the layers with cells
    uint32_t tableMask_ = 0;
    std::vector<Cells> cells_;       // by proxy
    std::vector<uint32_t> byLayer_;  // proxies taking part, grouped by layer
    std::array<uint32_t, LayerMatrix::kMaxLayers + 1> layerStart_{};
    std::array<uint32_t, LayerMatrix::kMaxLayers> smallCount_{};  // in the grid, by layer
    std::vector<uint32_t> bucketStart_;  // by bucket, and one past the last
    std::vector<Entry> entries_;
    Stats stats_;
};

}  // namespace engine
