#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped here, so that a shape far off (or enormous) cannot overflow them;
// beyond it cells merely grow coarse.
constexpr float kCellLimit = 1 << 28;

bool Finite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y);
}

}  // namespace

BroadPhase::BroadPhase(float cellSize) : cellSize_(cellSize), inverseCell_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

int32_t BroadPhase::CellOf(float v) const {
    return static_cast<int32_t>(std::clamp(std::floor(v * inverseCell_), -kCellLimit, kCellLimit));
}

uint32_t BroadPhase::Bucket(int32_t x, int32_t y, int layer) const {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(layer) * 0xcb1ab31fu;
    return (h ^ (h >> 15)) & tableMask_;
}

void BroadPhase::Build(const std::vector<Proxy>& proxies, const LayerMatrix& layers) {
    stats_ = {};
    const int layerCount = layers.count();
    auto takesPart = [&](const Proxy& proxy) {
        return proxy.layer >= 0 && proxy.layer < layerCount &&
               layers.TouchMask(proxy.layer) != LayerMask::Nothing() && Finite(proxy.bounds);
    };

    // The proxies that take part, grouped by layer (a counting sort).
    layerStart_.fill(0);
    smallCount_.fill(0);
    for (const Proxy& proxy : proxies)
        if (takesPart(proxy)) ++layerStart_[static_cast<size_t>(proxy.layer) + 1];
    for (size_t layer = 1; layer < layerStart_.size(); ++layer)
        layerStart_[layer] += layerStart_[layer - 1];
    byLayer_.resize(layerStart_.back());
    std::array<uint32_t, LayerMatrix::kMaxLayers> next{};
    std::copy(layerStart_.begin(), layerStart_.end() - 1, next.begin());
    cells_.resize(proxies.size());
    size_t entryCount = 0;
    for (uint32_t p = 0; p < proxies.size(); ++p) {
        const Proxy& proxy = proxies[p];
        if (!takesPart(proxy)) continue;
        byLayer_[next[static_cast<size_t>(proxy.layer)]++] = p;
        Cells& c = cells_[p];
        c.x0 = CellOf(proxy.bounds.min.x);
        c.y0 = CellOf(proxy.bounds.min.y);
        c.x1 = CellOf(proxy.bounds.max.x);
        c.y1 = CellOf(proxy.bounds.max.y);
        int64_t covered = (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.y1} - c.y0 + 1);
        c.inGrid = covered <= kMaxCellsPerProxy;
        if (c.inGrid) {
            entryCount += static_cast<size_t>(covered);
            ++smallCount_[static_cast<size_t>(proxy.layer)];
        } else {
            ++stats_.large;
        }
    }

    // A table twice as large as the entries keeps most buckets to one cell of one layer.
    size_t tableSize = std::bit_ceil(std::max<size_t>(256, 2 * entryCount));
    tableMask_ = static_cast<uint32_t>(tableSize - 1);
    bucketStart_.assign(tableSize + 1, 0);
    entries_.resize(entryCount);
    stats_.entries = static_cast<int>(entryCount);
    auto forEachCell = [&](uint32_t p, auto&& f) {
        const Cells& c = cells_[p];
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x) f(x, y);
    };
    for (uint32_t p : byLayer_) {
        if (!cells_[p].inGrid) continue;
        int layer = proxies[p].layer;
        forEachCell(p, [&](int32_t x, int32_t y) { ++bucketStart_[Bucket(x, y, layer)]; });
    }
    // Each bucket's count becomes its end; filling backwards leaves it at its start.
    for (size_t b = 1; b <= tableSize; ++b) bucketStart_[b] += bucketStart_[b - 1];
    for (uint32_t p : byLayer_) {
        const Cells& c = cells_[p];
        if (!c.inGrid) continue;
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
    out.clear();
    Build(proxies, layers);
    const int layerCount = layers.count();
    auto group = [&](int layer) {
        return std::pair{byLayer_.begin() + layerStart_[static_cast<size_t>(layer)],
                         byLayer_.begin() + layerStart_[static_cast<size_t>(layer) + 1]};
    };
    auto small = [&](int layer) { return smallCount_[static_cast<size_t>(layer)]; };

    // Grid against grid: the layer with fewer proxies asks the other's cells.
    for (int a = 0; a < layerCount; ++a) {
        if (small(a) == 0) continue;
        for (int b = a; b < layerCount; ++b) {
            if (small(b) == 0 || !layers.Touches(a, b)) continue;
            int asking = small(a) <= small(b) ? a : b;
            int asked = asking == a ? b : a;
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
