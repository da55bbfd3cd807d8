/*
 * Blends, tints, fills and samples rows of 32-bit pixels with one arithmetic written twice: a
 * plain version in scalar, and an SSE2 version that is replaced by thin forwards to scalar where
 * SSE2 is not available. A blend looks at its op and tint first, once for a row or a whole run,
 * and then goes through a loop that takes four pixels at a time. ForEachRow walks a sprite's rows
 * for both versions and cuts them to their spans. Both versions round alike, so a change to the
 * arithmetic of one must be made in the other. No state is kept between calls.
 */
#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

namespace {

constexpr uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xffu; }

// Goes through all four bytes, so alpha is tinted too. A channel of 200 under a tint byte of 128
// gives 25600, which Div255 rounds to 100.
constexpr uint32_t TintPixel(uint32_t p, uint32_t k) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) out |= Div255(Channel(p, s) * Channel(k, s)) << s;
    return out;
}

// Takes s as premultiplied, so its channels are added unscaled. Half-transparent red 0x80800000
// over opaque blue 0xff0000ff keeps 127 / 255 of the blue and gives 0xff80007f.
constexpr uint32_t OverPixel(uint32_t s, uint32_t d) {
    const uint32_t keep = 255 - (s >> 24);
    uint32_t out = 0;
    // The min matters when a channel of s is greater than its alpha: a sum of 300 would otherwise
    // carry into the next channel's byte.
    for (int c = 0; c < 32; c += 8)
        out |= std::min<uint32_t>(255, Channel(s, c) + Div255(Channel(d, c) * keep)) << c;
    return out;
}

// The loop stops before bit 24, so alpha comes from d alone. A channel sum of 200 + 100 stays at
// 255.
constexpr uint32_t AddPixel(uint32_t s, uint32_t d) {
    uint32_t out = d & 0xff000000u;
    for (int c = 0; c < 24; c += 8)
        out |= std::min<uint32_t>(255, Channel(s, c) + Channel(d, c)) << c;
    return out;
}

constexpr uint32_t Combine(Op op, uint32_t s, uint32_t d) {
    switch (op) {
        case Op::Over:
            return OverPixel(s, d);
        case Op::Add:
            return AddPixel(s, d);
        case Op::Copy:
            break;
    }
    // Copy leaves the switch and ends here, with d ignored.
    return s;
}

// Calls row(dst, src, n) for each row of the run that has pixels to write, and sums them.
template <typename RowFn>
inline int64_t ForEachRow(const RowRun& run, RowFn&& row) {
    int64_t written = 0;
    uint32_t* dst = run.dst;
    const uint32_t* src = run.src;
    // The pointers advance in the loop header so that a row skipped by continue still moves both
    // on. Pitches count pixels, not bytes, since they are added to uint32_t pointers.
    for (int r = 0; r < run.rows; ++r, dst += run.dstPitch, src += run.srcPitch) {
        int a = 0, b = run.width;
        if (run.spans) {
            // Spans are in texel columns, a and b in the run's own, so spanShift is added before
            // the cut to [0, width). With width 10, shift -3 and span [2, 9), a is max(0, -1) = 0
            // and b is min(10, 6) = 6: six pixels.
            a = std::max(a, run.spanShift + run.spans[2 * r]);
            b = std::min(b, run.spanShift + run.spans[2 * r + 1]);
        }
        // An empty span [0, 0) ends here whatever the shift. Rows passed on have at least one
        // pixel, which the memcpy in BlendRun relies on.
        if (a >= b) continue;
        // Sprites land anywhere, so each row is a cache miss in the output and the atlas;
        // asking for the rows after next now overlaps those waits with this row's work.
        __builtin_prefetch(dst + 2 * run.dstPitch + a, 1);
        // The far end is asked for as well, since a wide row covers several cache lines. The
        // columns are this row's, a guess at the later row's span; a wrong guess costs time, not
        // correctness.
        __builtin_prefetch(dst + 2 * run.dstPitch + b - 1, 1);
        __builtin_prefetch(src + 2 * run.srcPitch + a);
        __builtin_prefetch(src + 2 * run.srcPitch + b - 1);
        row(dst + a, src + a, b - a);
        written += b - a;
    }
    return written;
}

}  // namespace

namespace scalar {

void Blend(Op op, uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        // Skipping the all-255 tint changes no result, as x * 255 / 255 rounds back to x; it only
        // saves the products.
        const uint32_t s = tint == kNoTint ? src[i] : TintPixel(src[i], tint);
        dst[i] = Combine(op, s, dst[i]);
    }
}

int64_t BlendRun(Op op, const RowRun& run, uint32_t tint) {
    return ForEachRow(
        run, [&](uint32_t* d, const uint32_t* s, int n) { scalar::Blend(op, d, s, n, tint); });
}

void BlendSolid(Op op, uint32_t* dst, uint32_t colour, int n) {
    if (op == Op::Copy) {
        std::fill_n(dst, n, colour);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = Combine(op, colour, dst[i]);
}

void Modulate(uint32_t* px, const uint32_t* k, int n) {
    for (int i = 0; i < n; ++i) px[i] = TintPixel(px[i], k[i]);
}

void ColourRamp(Op op, uint32_t* out, const float (&start)[4], const float (&step)[4], int n) {
    for (int i = 0; i < n; ++i) {
        uint8_t byte[4];
        for (int k = 0; k < 4; ++k) {
            // Worked out from start each time rather than added up pixel by pixel, so rounding
            // error does not build up along the row.
            const float value = start[k] + step[k] * static_cast<float>(i);
            // Clamping comes before the half is added: 255 becomes 255.5 and truncates to 255,
            // never 256, while 10.6 becomes 11.1 and gives 11.
            byte[k] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        }
        out[i] = TintOf(op, byte[0], byte[1], byte[2], byte[3]);
    }
}

// Reads two texels from each row even when fx or fy is 0, so the column to the right and the row
// below must be readable.
uint32_t Bilinear(const Tap& t) {
    // Down each column first, then across, rounding after each: the vector version's order.
    const uint32_t fx = t.fx, fy = t.fy;
    // The two weights of a mix sum to 256, so equal texels come back unchanged: (255 * 256 + 128)
    // >> 8 is 255. Texels 0 and 100 with fy = 64 give 6528 >> 8 = 25.
    uint32_t out = 0;
    for (int c = 0; c < 32; c += 8) {
        const uint32_t left =
            (Channel(t.row0[0], c) * (256 - fy) + Channel(t.row1[0], c) * fy + 128) >> 8;
        const uint32_t right =
            (Channel(t.row0[1], c) * (256 - fy) + Channel(t.row1[1], c) * fy + 128) >> 8;
        out |= ((left * (256 - fx) + right * fx + 128) >> 8) << c;
    }
    return out;
}

namespace {
// One axis of Bilinear with the same rounding. MixRows followed by MixColumns therefore rounds
// twice in the same order and reaches the same pixel.
constexpr uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t out = 0;
    for (int c = 0; c < 32; c += 8)
        out |= ((Channel(a, c) * (256 - f) + Channel(b, c) * f + 128) >> 8) << c;
    return out;
}
}  // namespace

void MixRows(uint32_t* line, const uint32_t* row0, const uint32_t* row1, int n, int fy) {
    for (int i = 0; i < n; ++i) line[i] = Mix(row0[i], row1[i], static_cast<uint32_t>(fy));
}

void MixColumns(uint32_t* out, const uint32_t* line, const int* at, const uint16_t* fx, int n) {
    // line needs a texel after the greatest index in at, since at[i] + 1 is read even where fx[i]
    // is 0.
    for (int i = 0; i < n; ++i) out[i] = Mix(line[at[i]], line[at[i] + 1], fx[i]);
}

}  // namespace scalar

// Shared by both builds. The bytes 255, 128, 0, 128 become 0x80804000. An alpha of 0 clears the
// whole pixel, so any colour under it is lost.
void Premultiply(const uint8_t* rgba, uint32_t* out, int n) {
    for (int i = 0; i < n; ++i, rgba += 4) {
        const uint32_t a = rgba[3];
        out[i] = a << 24 | Div255(rgba[0] * a) << 16 | Div255(rgba[1] * a) << 8 |
                 Div255(rgba[2] * a);
    }
}

#if defined(__SSE2__)

namespace {

// Four pixels a register; channels widen to 16 bits, two pixels a half, for the products.
inline __m128i Div255x16(__m128i x) {
    // Multiplying by 257 and keeping the high 16 bits does Div255's add and shifts in one step.
    // The largest product, 65025, plus 128 is 65153 and still fits an unsigned lane; an input
    // above 65407 would wrap.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// k16 is the tint already widened, so a row does that once. Interleaving with zero turns bytes
// into 16-bit lanes, two pixels in lo and two in hi, and the pack puts them back in order.
inline __m128i Tint4(__m128i s, __m128i k16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k16));
    const __m128i hi = Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k16));
    return _mm_packus_epi16(lo, hi);
}

// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i SpreadAlpha(__m128i p16) {
    // 0xff picks lane 3 four times in each half, and lane 3 is alpha because alpha is the pixel's
    // top byte.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xff), 0xff);
}

// OverPixel on four pixels; the saturating byte add at the end does the work of its min with 255.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i keepLo = _mm_sub_epi16(full, SpreadAlpha(_mm_unpacklo_epi8(s, zero)));
    const __m128i keepHi = _mm_sub_epi16(full, SpreadAlpha(_mm_unpackhi_epi8(s, zero)));
    const __m128i lo = Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLo));
    const __m128i hi = Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHi));
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// With the source's alpha masked to 0, the add leaves the alpha of d as it was.
inline __m128i Add4(__m128i s, __m128i d) {
    return _mm_adds_epu8(d, _mm_and_si128(s, _mm_set1_epi32(0x00ffffff)));
}

inline int AlphaMask(__m128i s, uint32_t value) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    return _mm_movemask_epi8(
        _mm_cmpeq_epi32(_mm_and_si128(s, alpha), _mm_set1_epi32(static_cast<int>(value))));
}

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// One to three pixels.
inline __m128i Partial(const uint32_t* p, int n) {
    // n must be 1 to 3: 0 would be read as two pixels, so callers rule it out first. Lanes not
    // loaded are zero, and their results are not stored.
    const __m128i first = n == 1 ? _mm_cvtsi32_si128(static_cast<int>(p[0]))
                                 : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return n == 3 ? _mm_unpacklo_epi64(first, _mm_cvtsi32_si128(static_cast<int>(p[2]))) : first;
}
inline void Partial(uint32_t* p, __m128i v, int n) {
    if (n == 1) {
        p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    // The third pixel sits in bytes 8 to 11; the shift brings it down to the lane that can be
    // moved out.
    if (n == 3) p[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

// Repeats the four bytes of k as 16-bit lanes b, g, r, a, twice, to line up with two widened
// pixels.
inline __m128i Widen(uint32_t k) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(k)), _mm_setzero_si128());
}

// op and tinted are template arguments, so the pixel loop holds no branch on them. k16 is ignored
// when tinted is false.
template <Op op, bool tinted>
inline __m128i Blend4(__m128i s, __m128i d, __m128i k16) {
    if constexpr (tinted) s = Tint4(s, k16);
    if constexpr (op == Op::Copy)
        return s;
    else if constexpr (op == Op::Over)
        return Over4(s, d);
    else
        return Add4(s, d);
}

template <Op op, bool tinted>
[[gnu::always_inline]] inline void BlendRow(uint32_t* dst, const uint32_t* src, int n,
                                            uint32_t tint) {
    const __m128i k16 = Widen(tint);
    if (n >= 4) {
        // The row's last four pixels are worked out first, from the pixels as they were, and
        // stored last. Each result depends only on its own source and destination, so where they
        // overlap the groups before them, both write the same values: no tail to finish apart.
        const int last = n - 4;
        const __m128i end = Blend4<op, tinted>(Load(src + last), Load(dst + last), k16);
        // With n = 6, last is 2: end holds pixels 2 to 5, the loop stores 0 to 3, and the final
        // store writes 2 to 5. Were end loaded after the loop, pixels 2 and 3 would be blended
        // twice. With n = 4 the loop does not run.
        for (int i = 0; i < last; i += 4)
            Store(dst + i, Blend4<op, tinted>(Load(src + i), Load(dst + i), k16));
        Store(dst + last, end);
        return;
    }
    if (n > 0) {
        // One to three pixels, loaded and stored a pixel or two at a time: nothing past the row
        // is touched, and no stack copy makes the load wait for stores.
        Partial(dst, Blend4<op, tinted>(Partial(src, n), Partial(dst, n), k16), n);
    }
}

template <Op op>
void Dispatch(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    if (tint == kNoTint)
        BlendRow<op, false>(dst, src, n, tint);
    else
        BlendRow<op, true>(dst, src, n, tint);
}

template <Op op, bool tinted>
int64_t Run(const RowRun& run, uint32_t tint) {
    return ForEachRow(
        run, [&](uint32_t* d, const uint32_t* s, int n) { BlendRow<op, tinted>(d, s, n, tint); });
}

// Chooses by tint once for the whole run, where Dispatch chooses once a row.
template <Op op>
int64_t DispatchRun(const RowRun& run, uint32_t tint) {
    return tint == kNoTint ? Run<op, false>(run, tint) : Run<op, true>(run, tint);
}

}  // namespace

int64_t BlendRun(Op op, const RowRun& run, uint32_t tint) {
    switch (op) {
        case Op::Over:
            return DispatchRun<Op::Over>(run, tint);
        case Op::Add:
            return DispatchRun<Op::Add>(run, tint);
        case Op::Copy:
            break;
    }
    if (tint == kNoTint)
        return ForEachRow(run, [](uint32_t* d, const uint32_t* s, int n) {
            std::memcpy(d, s, static_cast<size_t>(n) * 4);
        });
    return Run<Op::Copy, true>(run, tint);
}

void Blend(Op op, uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    if (op == Op::Copy && tint == kNoTint) {
        // A negative n cast to size_t would be a huge length, so it is held at 0. BlendRow, used
        // for the other cases, does nothing when n is 0 or less.
        std::memcpy(dst, src, static_cast<size_t>(n > 0 ? n : 0) * 4);
        return;
    }
    switch (op) {
        case Op::Over:
            return Dispatch<Op::Over>(dst, src, n, tint);
        case Op::Add:
            return Dispatch<Op::Add>(dst, src, n, tint);
        case Op::Copy:
            return Dispatch<Op::Copy>(dst, src, n, tint);
    }
}

void BlendSolid(Op op, uint32_t* dst, uint32_t colour, int n) {
    const uint32_t alpha = colour >> 24;
    // An opaque source keeps 255 - 255 = 0 of the destination, so Over comes down to a fill.
    if (op == Op::Copy || (op == Op::Over && alpha == 255)) {
        std::fill_n(dst, n > 0 ? n : 0, colour);
        return;
    }
    // Nothing would change here: Add of black adds 0, and Over with an all-zero colour keeps dst
    // whole. Black with some alpha must go on under Over, because it darkens.
    if ((colour & 0x00ffffffu) == 0 && (op == Op::Add || alpha == 0)) return;
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    // The source is the same everywhere, so its part of every product is worked out once.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - alpha));
    auto blend = [&](__m128i d) {
        // Copy has returned by now, so whatever is not Over is Add.
        if (op != Op::Over) return Add4(s, d);
        const __m128i lo = Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep));
        const __m128i hi = Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep));
        return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
    };
    if (n < 4) {
        if (n > 0) Partial(dst, blend(Partial(dst, n)), n);
        return;
    }
    // The last four first, from the pixels as they were, stored last: as in BlendRow.
    const int last = n - 4;
    const __m128i end = blend(Load(dst + last));
    for (int i = 0; i < last; i += 4) Store(dst + i, blend(Load(dst + i)));
    Store(dst + last, end);
}

void Modulate(uint32_t* px, const uint32_t* k, int n) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(px + i), m = Load(k + i);
        const __m128i lo = Div255x16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(m, zero)));
        const __m128i hi = Div255x16(
            _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(m, zero)));
        Store(px + i, _mm_packus_epi16(lo, hi));
    }
    // One to three pixels are left, and the plain version rounds alike, so the results do not
    // depend on where it takes over.
    if (i < n) scalar::Modulate(px + i, k + i, n - i);
}

void ColourRamp(Op op, uint32_t* out, const float (&start)[4], const float (&step)[4], int n) {
    const __m128 base = _mm_loadu_ps(start), delta = _mm_loadu_ps(step);
    const __m128 top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    // One pixel's channels r, g, b, a as whole numbers; a NaN channel becomes 0, as the plain
    // version's conversion makes it.
    auto pixel = [&](int i) {
        const __m128 v = _mm_add_ps(base, _mm_mul_ps(delta, _mm_set1_ps(static_cast<float>(i))));
        // Argument order matters: _mm_max_ps returns its second argument when one is NaN, so zero
        // must come second. The conversion truncates, as the added half needs; a rounding one
        // would turn 10.4 + 0.5 into 11.
        return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), top), half));
    };
    // Two pixels a register, 16 bits a channel: premultiplied unless copying (alpha times 255 / 255
    // stays itself), then in the output's order b, g, r, a.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // _mm_set_epi16 lists lanes from 7 down to 0. Lanes 3 and 7, the alphas, get a factor of 255,
    // and the colour lanes get their pixel's alpha.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto pair = [&](__m128i p, __m128i q) {
        __m128i w = _mm_packs_epi32(p, q);
        if (op != Op::Copy) {
            const __m128i alpha = SpreadAlpha(w);
            const __m128i by = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
            w = Div255x16(_mm_mullo_epi16(w, by));
        }
        // Swaps lanes 0 and 2 of each pixel, r and b, and leaves g and a in place.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 0, 1, 2)),
                                   _MM_SHUFFLE(3, 0, 1, 2));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Store(out + i,
              _mm_packus_epi16(pair(pixel(i), pixel(i + 1)), pair(pixel(i + 2), pixel(i + 3))));
    // pair takes two pixels, so a leftover one is passed twice and the low 32 bits are kept.
    for (; i < n; ++i) {
        const __m128i p = pair(pixel(i), pixel(i));
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
    }
}

uint32_t Bilinear(const Tap& t) {
    const __m128i zero = _mm_setzero_si128();
    // Two neighbours of a row side by side: lanes 0-3 the left texel, 4-7 the right one.
    const __m128i top = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.row0)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.row1)), zero);
    const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - t.fy));
    const __m128i wy1 = _mm_set1_epi16(static_cast<short>(t.fy));
    // 255 * 256 fits 16 bits without sign, so the products are exact.
    __m128i column = _mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bottom, wy1));
    column = _mm_srli_epi16(_mm_add_epi16(column, _mm_set1_epi16(128)), 8);
    // Listed from lane 7 down: the right texel gets fx, the left one 256 - fx.
    const __m128i wx = _mm_set_epi16(
        static_cast<short>(t.fx), static_cast<short>(t.fx), static_cast<short>(t.fx),
        static_cast<short>(t.fx), static_cast<short>(256 - t.fx), static_cast<short>(256 - t.fx),
        static_cast<short>(256 - t.fx), static_cast<short>(256 - t.fx));
    __m128i weighted = _mm_mullo_epi16(column, wx);
    // Moving the right texel down eight bytes lays it over the left one, so lanes 0-3 hold the
    // sum. As the weights add up to 256, it is at most 65280, or 65408 with the rounding term, and
    // no lane wraps.
    weighted = _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
    weighted = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_set1_epi16(128)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(weighted, zero)));
}

// fy is the same for the whole row, so its weights are set up once. It must stay within 0..256 to
// keep the sums inside 16 bits.
void MixRows(uint32_t* line, const uint32_t* row0, const uint32_t* row1, int n, int fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w0 = _mm_set1_epi16(static_cast<short>(256 - fy));
    const __m128i w1 = _mm_set1_epi16(static_cast<short>(fy));
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i a, __m128i b) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = Load(row0 + i), b = Load(row1 + i);
        Store(line + i, _mm_packus_epi16(mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                                         mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero))));
    }
    if (i < n) scalar::MixRows(line + i, row0 + i, row1 + i, n - i, fy);
}

void MixColumns(uint32_t* out, const uint32_t* line, const int* at, const uint16_t* fx, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(256);
    int i = 0;
    // Two pixels a step, because each needs its own load from wherever at points and its own
    // weight.
    for (; i + 2 <= n; i += 2) {
        // Two output pixels a register: each half holds the pair it mixes, weighted per lane.
        const __m128i p0 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + at[i])), zero);
        const __m128i p1 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + at[i + 1])), zero);
        const __m128i f0 = _mm_set1_epi16(static_cast<short>(fx[i]));
        const __m128i f1 = _mm_set1_epi16(static_cast<short>(fx[i + 1]));
        // Lanes 0-3 take 256 - f (the left texel), lanes 4-7 take f.
        const __m128i w0 = _mm_unpacklo_epi64(_mm_sub_epi16(full, f0), f0);
        const __m128i w1 = _mm_unpacklo_epi64(_mm_sub_epi16(full, f1), f1);
        const __m128i m0 = _mm_mullo_epi16(p0, w0), m1 = _mm_mullo_epi16(p1, w1);
        // Left halves of both next to each other, right halves likewise, then one add.
        const __m128i left = _mm_unpacklo_epi64(m0, m1), right = _mm_unpackhi_epi64(m0, m1);
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(left, right), half), 8);
        // Stores the low eight bytes, exactly two pixels, so out is not touched past n.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, zero));
    }
    // at and fx move on by i but line does not, because at holds indices counted from the start of
    // line.
    if (i < n) scalar::MixColumns(out + i, line, at + i, fx + i, n - i);
}

#else

void Blend(Op op, uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    scalar::Blend(op, dst, src, n, tint);
}
int64_t BlendRun(Op op, const RowRun& run, uint32_t tint) {
    return scalar::BlendRun(op, run, tint);
}
void BlendSolid(Op op, uint32_t* dst, uint32_t colour, int n) {
    scalar::BlendSolid(op, dst, colour, n);
}
void Modulate(uint32_t* px, const uint32_t* k, int n) { scalar::Modulate(px, k, n); }
void ColourRamp(Op op, uint32_t* out, const float (&start)[4], const float (&step)[4], int n) {
    scalar::ColourRamp(op, out, start, step, n);
}
uint32_t Bilinear(const Tap& tap) { return scalar::Bilinear(tap); }
void MixRows(uint32_t* line, const uint32_t* row0, const uint32_t* row1, int n, int fy) {
    scalar::MixRows(line, row0, row1, n, fy);
}
void MixColumns(uint32_t* out, const uint32_t* line, const int* at, const uint16_t* fx, int n) {
    scalar::MixColumns(out, line, at, fx, n);
}

#endif

}  // namespace engine::pixels
