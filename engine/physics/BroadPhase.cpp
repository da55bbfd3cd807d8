#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped here, so that a shape far off (or enormous) cannot overflow them;
// beyond it cells merely grow coarse.
constexpr float kCellLimit = 1 << 28;

bool Finite(const Aabb& box) {
    // Infinity and NaN times zero are NaN; anything else is zero.
    return box.min.x * 0.0f + box.min.y * 0.0f + box.max.x * 0.0f + box.max.y * 0.0f == 0.0f;
}

// Resizes with room to spare, so that a field that breathes a little does not allocate each
// time it peaks.
template <typename T>
void Fit(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(n + n / 2);
    v.resize(n);
}

}  // namespace

BroadPhase::BroadPhase(float cellSize) : cellSize_(cellSize), inverseCell_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

int32_t BroadPhase::CellOf(float v) const {
    // Floor by truncation: std::floor is a call on the baseline x86-64 target.
    float f = std::clamp(v * inverseCell_, -kCellLimit, kCellLimit);
    auto i = static_cast<int32_t>(f);
    return static_cast<float>(i) > f ? i - 1 : i;
}

uint32_t BroadPhase::Bucket(int32_t x, int32_t y, int layer) const {
    if (dense_) {
        auto slot = static_cast<uint32_t>(slotOf_[static_cast<size_t>(layer)]);
        return (slot * gridHeight_ + static_cast<uint32_t>(y - gridY_)) * gridWidth_ +
               static_cast<uint32_t>(x - gridX_);
    }
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(layer) * 0xcb1ab31fu;
    return (h ^ (h >> 15)) & tableMask_;
}

void BroadPhase::Build(const std::vector<Proxy>& proxies, const LayerMatrix& layers) {
    stats_ = {};
    const int layerCount = layers.count();

    // Which proxies take part, their cells, and the proxies grouped by layer (a counting sort).
    layerStart_.fill(0);
    smallCount_.fill(0);
    Fit(cells_, proxies.size());
    std::array<size_t, LayerMatrix::kMaxLayers> layerEntries{};
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (size_t p = 0; p < proxies.size(); ++p) {
        const Proxy& proxy = proxies[p];
        Cells& c = cells_[p];
        c.takesPart = proxy.layer >= 0 && proxy.layer < layerCount &&
                      layers.TouchMask(proxy.layer) != LayerMask::Nothing() && Finite(proxy.bounds);
        if (!c.takesPart) continue;
        ++layerStart_[static_cast<size_t>(proxy.layer) + 1];
        c.x0 = CellOf(proxy.bounds.min.x);
        c.y0 = CellOf(proxy.bounds.min.y);
        c.x1 = CellOf(proxy.bounds.max.x);
        c.y1 = CellOf(proxy.bounds.max.y);
        int64_t covered = (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.y1} - c.y0 + 1);
        c.inGrid = covered <= kMaxCellsPerProxy;
        if (!c.inGrid) {
            ++stats_.large;
            continue;
        }
        layerEntries[static_cast<size_t>(proxy.layer)] += static_cast<size_t>(covered);
        ++smallCount_[static_cast<size_t>(proxy.layer)];
        minX = std::min(minX, c.x0);
        minY = std::min(minY, c.y0);
        maxX = std::max(maxX, c.x1);
        maxY = std::max(maxY, c.y1);
    }
    for (size_t layer = 1; layer < layerStart_.size(); ++layer)
        layerStart_[layer] += layerStart_[layer - 1];
    Fit(byLayer_, layerStart_.back());
    std::array<uint32_t, LayerMatrix::kMaxLayers> next{};
    std::copy(layerStart_.begin(), layerStart_.end() - 1, next.begin());
    for (uint32_t p = 0; p < proxies.size(); ++p)
        if (cells_[p].takesPart) byLayer_[next[static_cast<size_t>(proxies[p].layer)]++] = p;

    // Only the layers that are asked need cells: of two layers that touch, the one with fewer
    // proxies asks the other's cells, and a layer that touches itself asks its own.
    asked_ = LayerMask::Nothing();
    for (int a = 0; a < layerCount; ++a)
        for (int b = a; b < layerCount; ++b)
            if (SmallCount(a) > 0 && SmallCount(b) > 0 && layers.Touches(a, b))
                asked_ = asked_ | LayerMask::Layer(Asked(a, b));
    size_t entryCount = 0;
    uint32_t slots = 0;
    for (int layer = 0; layer < layerCount; ++layer) {
        bool asked = asked_.Contains(layer);
        slotOf_[static_cast<size_t>(layer)] = asked ? slots++ : 0;
        if (asked) entryCount += layerEntries[static_cast<size_t>(layer)];
    }

    // Buckets: one per cell and asked layer over the cells in use when they are few (a field
    // full of bullets), else hashed cells (a few colliders far apart), twice as many as the
    // entries. The rectangle holds every small proxy, asking or asked.
    int64_t denseSize =
        entryCount ? (int64_t{maxX} - minX + 1) * (int64_t{maxY} - minY + 1) * slots : 0;
    dense_ = denseSize <= std::max<int64_t>(1024, 4 * static_cast<int64_t>(entryCount));
    size_t tableSize;
    if (dense_) {
        gridX_ = minX;
        gridY_ = minY;
        gridWidth_ = entryCount ? static_cast<uint32_t>(maxX - minX + 1) : 0;
        gridHeight_ = entryCount ? static_cast<uint32_t>(maxY - minY + 1) : 0;
        tableSize = static_cast<size_t>(denseSize);
    } else {
        tableSize = std::bit_ceil(2 * entryCount);
        tableMask_ = static_cast<uint32_t>(tableSize - 1);
    }
    Fit(bucketStart_, tableSize + 1);
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0u);
    Fit(entries_, entryCount);
    stats_.entries = static_cast<int>(entryCount);

    auto forEachCell = [&](uint32_t p, auto&& f) {
        const Cells& c = cells_[p];
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x) f(x, y);
    };
    auto inserted = [&](uint32_t p) {
        return cells_[p].inGrid && asked_.Contains(proxies[p].layer);
    };
    for (uint32_t p : byLayer_) {
        if (!inserted(p)) continue;
        int layer = proxies[p].layer;
        forEachCell(p, [&](int32_t x, int32_t y) { ++bucketStart_[Bucket(x, y, layer)]; });
    }
    // Each bucket's count becomes its end; filling backwards leaves it at its start.
    for (size_t b = 1; b <= tableSize; ++b) bucketStart_[b] += bucketStart_[b - 1];
    for (uint32_t p : byLayer_) {
        if (!inserted(p)) continue;
        const Cells& c = cells_[p];
        uint32_t layer = static_cast<uint32_t>(proxies[p].layer);
        forEachCell(p, [&](int32_t x, int32_t y) {
            uint32_t tag = layer | (x == c.x0 ? kFirstColumn : 0u) | (y == c.y0 ? kFirstRow : 0u);
            entries_[--bucketStart_[Bucket(x, y, static_cast<int>(layer))]] = {p, x, y, tag};
        });
    }
}

void BroadPhase::Test(const std::vector<Proxy>& proxies, uint32_t a, uint32_t b,
                      std::vector<Pair>& out) {
    ++stats_.candidates;
    const Proxy& pa = proxies[a];
    const Proxy& pb = proxies[b];
    if (!pa.bounds.Overlaps(pb.bounds)) return;
    ++stats_.exactTests;
    if (Overlap(pa.shape, pb.shape)) out.push_back({a, b});
}

void BroadPhase::QueryGrid(const std::vector<Proxy>& proxies, uint32_t p, int other,
                           bool sameLayer, std::vector<Pair>& out) {
    const Cells& c = cells_[p];
    const uint32_t layer = static_cast<uint32_t>(other);
    for (int32_t y = c.y0; y <= c.y1; ++y) {
        for (int32_t x = c.x0; x <= c.x1; ++x) {
            uint32_t b = Bucket(x, y, other);
            for (uint32_t i = bucketStart_[b], end = bucketStart_[b + 1]; i < end; ++i) {
                const Entry& e = entries_[i];
                if (e.x != x || e.y != y || (e.tag & kLayerBits) != layer) continue;
                if (sameLayer && e.proxy <= p) continue;
                // Report the pair only from the cell at the larger of the two lower corners,
                // which both cover whenever their bounds meet.
                if (x != c.x0 && !(e.tag & kFirstColumn)) continue;
                if (y != c.y0 && !(e.tag & kFirstRow)) continue;
                Test(proxies, p, e.proxy, out);
            }
        }
    }
}

void BroadPhase::FindPairs(const std::vector<Proxy>& proxies, const LayerMatrix& layers,
                           std::vector<Pair>& out) {
    // The pairs of the last call, and room to spare, are kept for this one.
    if (out.capacity() < out.size() + out.size() / 2) out.reserve(2 * out.size());
    out.clear();
    Build(proxies, layers);
    const int layerCount = layers.count();
    auto group = [&](int layer) {
        return std::pair{byLayer_.begin() + layerStart_[static_cast<size_t>(layer)],
                         byLayer_.begin() + layerStart_[static_cast<size_t>(layer) + 1]};
    };

    // Grid against grid: the layer with fewer proxies asks the other's cells.
    for (int a = 0; a < layerCount; ++a) {
        if (SmallCount(a) == 0) continue;
        for (int b = a; b < layerCount; ++b) {
            if (SmallCount(b) == 0 || !layers.Touches(a, b)) continue;
            int asked = Asked(a, b);
            int asking = asked == a ? b : a;
            auto [first, last] = group(asking);
            for (auto it = first; it != last; ++it)
                if (cells_[*it].inGrid) QueryGrid(proxies, *it, asked, a == b, out);
        }
    }

    // Large proxies against everything they touch; two large ones meet once.
    if (stats_.large == 0) return;
    for (int layer = 0; layer < layerCount; ++layer) {
        auto [first, last] = group(layer);
        for (auto it = first; it != last; ++it) {
            uint32_t p = *it;
            if (cells_[p].inGrid) continue;
            for (int other = 0; other < layerCount; ++other) {
                if (!layers.Touches(layer, other)) continue;
                auto [otherFirst, otherLast] = group(other);
                for (auto jt = otherFirst; jt != otherLast; ++jt)
                    if (*jt != p && (cells_[*jt].inGrid || p < *jt)) Test(proxies, p, *jt, out);
            }
        }
    }
}

}  // namespace engine
