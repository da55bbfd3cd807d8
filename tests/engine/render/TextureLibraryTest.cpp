#include "engine/platform/WorkerThreads.h"
#include "engine/random/Random.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Color;
using engine::Bitmap;
using engine::TextureLibrary;

// Each image gets its own colour so a misplaced copy shows.
Bitmap Numbered(int w, int h, int n) {
    Bitmap image(w, h);
    // Blue alternates like a chessboard, so a copy shifted by one pixel differs too. Full alpha
    // matters: the library may recolour transparent pixels, which would break the byte comparison.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(
                x, y, Color((n % 7) / 7.0f, (n % 11) / 11.0f, (x + y) % 2 ? 1.0f : 0.5f, 1.0f));
    return image;
}

const uint8_t* PagePixel(const TextureLibrary& lib, int page, int x, int y) {
    const auto& p = lib.page(page);
    return p.bytes() + (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
}

TEST(TextureLibrary, PacksWithoutOverlapAndKeepsThePixels) {
    TextureLibrary lib;
    // A fixed seed gives the same run of sizes each time, so a failure can be repeated.
    engine::Random sizes(3);
    std::vector<Bitmap> images;
    std::vector<engine::SpriteId> ids;
    for (int i = 0; i < 300; ++i) {
        images.push_back(Numbered(sizes.Range(1, 120), sizes.Range(1, 90), i));
        ids.push_back(lib.Register("img" + std::to_string(i), images.back()));
    }
    // Padded rectangles on one page never touch, and all lie inside it.
    const int pad = TextureLibrary::kPadding;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& a = lib.frame(ids[i]);
        const auto& page = lib.page(a.page);
        ASSERT_GE(a.x - pad, 0);
        ASSERT_GE(a.y - pad, 0);
        ASSERT_LE(a.x + a.width + pad, page.width);
        ASSERT_LE(a.y + a.height + pad, page.height);
        // Starting at i + 1 visits each pair once. Two frames are apart if, on either axis, one's
        // padded end comes no later than the other's padded start. That leaves at least twice the
        // padding between the images; a shared border is allowed.
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const auto& b = lib.frame(ids[j]);
            if (a.page != b.page) continue;
            const bool apart =
                a.x + a.width + pad <= b.x - pad || b.x + b.width + pad <= a.x - pad ||
                a.y + a.height + pad <= b.y - pad || b.y + b.height + pad <= a.y - pad;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& f = lib.frame(ids[i]);
        const Bitmap& img = images[i];
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                ASSERT_EQ(
                    std::memcmp(PagePixel(lib, f.page, f.x + x, f.y + y),
                                &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                                           static_cast<size_t>(x)) *
                                          4],
                                4),
                    0);
        // The frame repeats the edge pixels, so filtering at the edge never reads a neighbour.
        EXPECT_EQ(std::memcmp(PagePixel(lib, f.page, f.x - pad, f.y - pad),
                              PagePixel(lib, f.page, f.x, f.y), 4),
                  0);
        EXPECT_EQ(std::memcmp(PagePixel(lib, f.page, f.x + f.width + pad - 1, f.y + f.height),
                              PagePixel(lib, f.page, f.x + f.width - 1, f.y + f.height - 1), 4),
                  0);
    }
    // 300 small images share very few pages.
    EXPECT_LE(lib.pageCount(), 2);
    EXPECT_EQ(lib.Find("img42"), ids[42]);
    EXPECT_EQ(lib.Find("img300"), engine::kNoSprite);
}

TEST(TextureLibrary, LargeImageGetsItsOwnPage) {
    TextureLibrary lib;
    const auto big = lib.Register("big", Bitmap(3000, 40, Color(1, 0, 0)));
    const auto small = lib.Register("small", Bitmap(8, 8, Color(0, 1, 0)));
    EXPECT_NE(lib.frame(big).page, lib.frame(small).page);
    // The page takes its width from the padded image. The small image goes where the library's own
    // white sprite already is.
    EXPECT_EQ(lib.page(lib.frame(big).page).width, 3000 + 2 * TextureLibrary::kPadding);
    EXPECT_EQ(lib.frame(small).page, lib.frame(lib.white()).page);
}

TEST(TextureLibrary, RevisionMovesWithEveryChange) {
    TextureLibrary lib;
    const auto before = lib.revision();
    const auto pageBefore = lib.page(0).revision;
    lib.Register("one", Bitmap(4, 4));
    EXPECT_NE(lib.revision(), before);
    EXPECT_NE(lib.page(0).revision, pageBefore);
}

TEST(TextureLibrary, RefusesBadRegistrations) {
    TextureLibrary lib;
    lib.Register("taken", Bitmap(2, 2));
    Bitmap shortBuffer(4, 4);
    // A 4 x 4 image needs 64 bytes, so 10 no longer match the stated size.
    shortBuffer.rgba.resize(10);
    struct Case {
        const char* name;
        std::string id;
        Bitmap image;
        float pixelsPerUnit;
        const char* message;
    };
    const Case cases[] = {
        {"emptyId", "", Bitmap(2, 2), 100.0f, "needs an id"},
        {"duplicate", "taken", Bitmap(2, 2), 100.0f, "'taken' is already registered"},
        {"badBuffer", "short", shortBuffer, 100.0f, "4x4 but holds 10 bytes"},
        {"emptyImage", "empty", Bitmap(), 100.0f, "0x0"},
        {"zeroScale", "flat", Bitmap(2, 2), 0.0f, "positive pixels-per-unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Register must throw, so reaching the next line is the failure. An exception of
            // another type is not caught here and fails the test as well.
            lib.Register(c.id, c.image, c.pixelsPerUnit);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(lib.spriteCount(), 3);  // white, dot, taken
}

TEST(TextureLibrary, TransparentPixelsTakeTheirNeighboursColour) {
    TextureLibrary lib;
    Bitmap image(5, 1, Color::Clear());
    image.SetPixel(2, 0, Color(1, 0.5f, 0, 1));
    const auto id = lib.Register("dot", image);
    const auto& f = lib.frame(id);
    // The clear pixel beside the orange one takes its 255 and 128 (0.5 x 255, rounded) but stays
    // at alpha 0. Filtering mixes neighbouring colours, so black left there would darken the edge.
    const uint8_t* beside = PagePixel(lib, f.page, f.x + 1, f.y);
    EXPECT_EQ(beside[0], 255);
    EXPECT_EQ(beside[1], 128);
    EXPECT_EQ(beside[3], 0);  // still invisible
}

// The rasteriser draws from the pages themselves once they are premultiplied: what was there
// before and what comes after are the same premultiplied words, the padding repeats the edge,
// transparent pixels are clear, and a turned copy made from them keeps its colour.
TEST(TextureLibrary, PremultipliedPagesHoldWhatWasRegisteredBeforeAndAfter) {
    TextureLibrary lib;
    Bitmap image(4, 2, Color::Clear());
    image.SetPixel(1, 0, Color(1.0f, 0.5f, 0.0f, 0.5f));
    image.SetPixel(3, 1, Color(0.2f, 0.4f, 1.0f, 1.0f));
    const uint8_t* rgba = image.rgba.data();
    auto premultiplied = [](const uint8_t* p) {
        auto times = [a = p[3]](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
        return static_cast<uint32_t>(p[3]) << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
    };
    const auto before = lib.Register("before", image);
    const uint32_t revision = lib.page(lib.frame(before).page).revision;
    lib.UsePremultipliedPages();
    EXPECT_EQ(lib.layout(), engine::PixelLayout::Premultiplied);
    EXPECT_NE(lib.page(lib.frame(before).page).revision, revision) << "renderers take the page again";
    const auto after = lib.Register("after", image);
    for (auto id : {before, after}) {
        const auto& f = lib.frame(id);
        const auto& page = lib.page(f.page);
        auto word = [&](int x, int y) {
            return page.pixels[static_cast<size_t>(f.y + y) * static_cast<size_t>(page.width) + static_cast<size_t>(f.x + x)];
        };
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const uint32_t want = premultiplied(rgba + (y * 4 + x) * 4);
                EXPECT_NEAR(static_cast<double>(word(x, y) & 0xff), want & 0xff, 1) << x << "," << y;
                EXPECT_EQ(word(x, y) >> 24, want >> 24) << x << "," << y;
            }
        EXPECT_EQ(word(4, 1), word(3, 1)) << "the padding repeats the edge";
        EXPECT_EQ(word(0, 0), 0u) << "a clear pixel adds nothing";
    }
    Bitmap solid(16, 16, Color(0.2f, 0.4f, 1.0f, 1.0f));
    const auto turned = lib.Derive(lib.Register("solid", solid), 16, 16, 8, false, false, false);
    const auto& f = lib.frame(turned);
    const auto& page = lib.page(f.page);
    const uint32_t centre = page.pixels[static_cast<size_t>(f.y + f.height / 2) * static_cast<size_t>(page.width) +
                                        static_cast<size_t>(f.x + f.width / 2)];
    EXPECT_EQ(centre, premultiplied(solid.rgba.data()));
}

// Some art of every kind of size: small sprites sharing shelves, one too large for a shared page.
struct Art {
    std::string id;
    int width, height;
    TextureLibrary::Painter paint;
};
std::vector<Art> SomeArt() {
    std::vector<Art> art;
    engine::Random sizes(9);
    for (int i = 0; i < 40; ++i) {
        const int w = sizes.Range(4, 160), h = sizes.Range(4, 120);
        art.push_back({"art" + std::to_string(i), w, h, [i, w, h](engine::ImagePainter& p) {
                           p.FillEllipse({w / 2.0f, h / 2.0f}, w / 2.5f, h / 2.5f,
                                         Color((i % 5) / 5.0f, (i % 3) / 3.0f, 1.0f, 0.8f));
                           if (i % 4 == 0) p.Clear(Color(0.2f, 0.4f, 0.6f));  // opaque
                       }});
    }
    art.push_back({"ground", 720, 1280, [](engine::ImagePainter& p) {
                       p.FillLinearGradient(0, 0, 720, 1280, Color(0, 0.3f, 0), Color(0.3f, 0.2f, 0));
                   }});
    return art;
}

// Paintings finish in any order on the workers, yet the pages come out byte for byte as the same
// art registered at once, in the order asked for: the frames are placed when asked, not when done.
TEST(TextureLibrary, PaintedArtFillsThePagesAsArtRegisteredAtOnce) {
    TextureLibrary now;
    for (const Art& a : SomeArt()) {
        engine::ImagePainter p(a.width, a.height);
        a.paint(p);
        now.Register(a.id, p.ToBitmap(), 50.0f);
    }

    engine::WorkerThreads painters(3);
    TextureLibrary later;
    later.SetPainters(&painters);
    const std::vector<Art> art = SomeArt();
    for (size_t i = 0; i < art.size(); ++i) {
        // The first ones asked for are the last ones done.
        const auto wait = std::chrono::microseconds(200 * static_cast<int>(art.size() - i));
        later.Paint(art[i].id, art[i].width, art[i].height, [wait, paint = art[i].paint](engine::ImagePainter& p) {
            std::this_thread::sleep_for(wait);
            paint(p);
        }, 50.0f);
        // Known at once: its id, its size and its place.
        const engine::SpriteFrame& f = later.frame(later.Find(art[i].id));
        EXPECT_EQ(f.width, art[i].width);
        EXPECT_EQ(f.height, art[i].height);
    }
    EXPECT_FALSE(later.settled());
    while (!later.settled()) later.Collect();  // never waits, so this spins until all are in

    ASSERT_EQ(later.spriteCount(), now.spriteCount());
    for (int s = 0; s < now.spriteCount(); ++s) {
        const engine::SpriteFrame &a = now.frame(s), &b = later.frame(s);
        EXPECT_TRUE(a.page == b.page && a.x == b.x && a.y == b.y && a.width == b.width &&
                    a.height == b.height && a.opaque == b.opaque && b.painted)
            << s;
    }
    ASSERT_EQ(later.pageCount(), now.pageCount());
    for (int p = 0; p < now.pageCount(); ++p) {
        EXPECT_EQ(later.page(p).height, now.page(p).height);
        EXPECT_TRUE(later.page(p).pixels == now.page(p).pixels) << "page " << p;
    }
    EXPECT_TRUE(now.frame(now.Find("art0")).opaque);
    EXPECT_FALSE(now.frame(now.Find("art1")).opaque);
}

// Art painted ahead (a world's ground while its world is being chosen) is unseen until asked
// for; asked for, it is the painting already done, so settling waits for nothing, and the pages
// are those of art painted when asked. At most two are kept ahead, the oldest going first.
TEST(TextureLibrary, ArtPaintedAheadIsThePaintingTheLaterAskFinds) {
    const std::vector<Art> art = SomeArt();
    TextureLibrary asked;
    for (const Art& a : art) asked.Paint(a.id, a.width, a.height, a.paint, 50.0f);

    engine::WorkerThreads painters(2);
    TextureLibrary ahead;
    ahead.SetPainters(&painters);
    std::atomic<int> paintings{0};
    auto counted = [&paintings](TextureLibrary::Painter paint) {
        return [&paintings, paint](engine::ImagePainter& p) {
            ++paintings;
            paint(p);
        };
    };
    // Three asked ahead: the first is let go for the third.
    for (int i : {5, 6, 7}) {
        ahead.PaintAhead(art[static_cast<size_t>(i)].id, art[static_cast<size_t>(i)].width,
                         art[static_cast<size_t>(i)].height, counted(art[static_cast<size_t>(i)].paint));
        painters.WaitIdle();
    }
    ahead.PaintAhead(art[6].id, art[6].width, art[6].height, counted(art[6].paint));  // already under way: once
    EXPECT_EQ(ahead.Find(art[6].id), engine::kNoSprite) << "unseen until asked for";
    EXPECT_EQ(paintings.load(), 3);
    for (const Art& a : art) ahead.Paint(a.id, a.width, a.height, counted(a.paint), 50.0f);
    painters.WaitIdle();
    // Every picture but the two kept ahead was painted when asked: 40 - 2 more paintings.
    EXPECT_EQ(paintings.load(), 3 + static_cast<int>(art.size()) - 2);
    ahead.Settle();
    asked.Settle();
    ASSERT_EQ(ahead.pageCount(), asked.pageCount());
    for (int p = 0; p < asked.pageCount(); ++p)
        EXPECT_TRUE(ahead.page(p).pixels == asked.page(p).pixels) << "page " << p;
}

// A painting that fails stops the game with the name of the art and the fault, whether it failed
// on a worker (told when it would go in) or at once without workers; the rest still goes in.
TEST(TextureLibrary, AFailedPaintingNamesTheArtAndTheFault) {
    struct Case {
        const char* name;
        TextureLibrary::Painter paint;
        const char* fault;
    };
    const Case cases[] = {
        {"throws", [](engine::ImagePainter&) { throw std::runtime_error("no ink left"); }, "no ink left"},
        // cairo stops drawing once in error: what it holds is not the picture.
        {"cairoError", [](engine::ImagePainter& p) { cairo_restore(p.cairo()); }, "cairo: "},
    };
    engine::WorkerThreads painters(2);
    for (const Case& c : cases) {
        for (bool onWorkers : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onWorkers ? " on workers" : " at once"));
            TextureLibrary lib;
            if (onWorkers) lib.SetPainters(&painters);
            try {
                lib.Paint("before", 8, 8, [](engine::ImagePainter& p) { p.Clear(Color(1, 0, 0)); });
                lib.Paint("enemy/broken", 16, 16, c.paint);
                lib.Paint("after", 8, 8, [](engine::ImagePainter& p) { p.Clear(Color(0, 1, 0)); });
                lib.Settle();
                ADD_FAILURE() << "a failed painting went unsaid";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("'enemy/broken'"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            }
            if (!onWorkers) continue;
            lib.Settle();
            EXPECT_TRUE(lib.frame(lib.Find("after")).painted);
            EXPECT_TRUE(lib.frame(lib.Find("before")).opaque);
        }
    }
    TextureLibrary lib;
    EXPECT_THROW(lib.Paint("flat", 0, 8, [](engine::ImagePainter&) {}), std::invalid_argument);
    EXPECT_THROW(lib.Paint("", 8, 8, [](engine::ImagePainter&) {}), std::invalid_argument);
}

// A turned copy of a sprite still being painted is made from its painted pixels.
TEST(TextureLibrary, ACopyOfArtUnderWayWaitsForIt) {
    engine::WorkerThreads painters(1);
    TextureLibrary lib;
    lib.SetPainters(&painters);
    const auto bar = lib.Paint("bar", 20, 4, [](engine::ImagePainter& p) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        p.Clear(Color(1, 1, 1));
    });
    const auto turned = lib.Derive(bar, 20, 4, TextureLibrary::kAngleSteps / 4, false, false, false);
    ASSERT_NE(turned, engine::kNoSprite);
    ASSERT_TRUE(lib.settled());
    const engine::SpriteFrame& f = lib.frame(turned);
    EXPECT_GT(PagePixel(lib, f.page, f.x + f.width / 2, f.y + f.height / 2)[3], 200);
}

TEST(ImagePainter, ShapesComeOutAsStraightAlpha) {
    engine::ImagePainter p(40, 20);
    p.FillCircle({10, 10}, 6, Color(1, 0, 0, 0.5f));
    const engine::Vector2 triangle[] = {{25, 2}, {38, 18}, {25, 18}};
    p.FillPolygon(triangle, Color(0, 1, 0));
    p.FillLinearGradient(0, 0, 40, 2, Color(0, 0, 1), Color(0, 0, 1), false);
    const Bitmap image = p.ToBitmap();
    ASSERT_TRUE(image.valid());
    const Color inCircle = image.GetPixel(10, 10);
    EXPECT_NEAR(inCircle.r, 1.0f, 0.01f);  // not darkened by premultiplication
    EXPECT_NEAR(inCircle.a, 0.5f, 0.01f);
    // (10, 17) is 7 from the centre, outside the radius of 6.
    EXPECT_EQ(image.GetPixel(10, 17).a, 0.0f);
    // The slanted side of the triangle is at about y = 6.9 where x = 29, so (29, 15) is inside; at
    // y = 5 it is at about x = 27.4, so (35, 5) is outside.
    EXPECT_NEAR(image.GetPixel(29, 15).g, 1.0f, 0.01f);
    EXPECT_EQ(image.GetPixel(35, 5).a, 0.0f);
    EXPECT_NEAR(image.GetPixel(20, 0).b, 1.0f, 0.01f);
    // Anti-aliased rim: partly covered pixels exist.
    bool partial = false;
    for (int x = 0; x < 20; ++x) {
        float a = image.GetPixel(x, 10).a;
        // Full cover gives 0.5, so alphas strictly between 0.02 and 0.48 mark partly covered
        // pixels on the rim.
        partial |= a > 0.02f && a < 0.48f;
    }
    EXPECT_TRUE(partial);
}

}  // namespace
