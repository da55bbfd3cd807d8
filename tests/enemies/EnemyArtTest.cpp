#include "enemies/EnemyArt.h"
#include "enemies/EnemyBulletArt.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MoveBackground.h"
#include "player/ShipArt.h"
#include "tests/enemies/KindFixture.h"
#include "tests/support/ArtStage.h"

#include <cstdlib>
#include <string>

namespace {

// Pictures of every kind idling and firing, each on two of the six grounds, for a person to
// look at: set WS_ART_DIR to a folder. The firing picture is the frame with the most of its
// shots on the field within eight seconds; the spread one comes 0.6 s after it.
class EnemyArt : public KindFixture {};

TEST_F(EnemyArt, EveryKindIdlingFiringAndDyingOnTwoGrounds) {
    const char* dir = std::getenv("WS_ART_DIR");
    if (!dir) GTEST_SKIP() << "WS_ART_DIR not set";
    ArtStage stage(engine);
    auto& textures = engine.renderWorld().textures();
    ::EnemyArt::Register(textures);
    EnemyBulletArt::Register(textures);
    ShipArt::Register(textures);
    auto* ground = engine.scene().Instantiate(MoveBackground::Template()).GetComponent<MoveBackground>();
    auto& hull = ship->gameObject().AddComponent<engine::SpriteRenderer>(ShipArt::kInterceptor);
    hull.SetSortingOrder(20);
    hull.SetSize({1.2f, 1.35f});

    for (int k = 0; k < 26; ++k) {
        for (int world : {1 + k % 6, 1 + (k + 3) % 6}) {
            // Nothing of the last picture is left on the field.
            GameManager::hideObject.Raise(0);
            Run(0.2f);
            ground->Init(world);
            Enemy& enemy = Free(static_cast<TypeEnemy>(k), {0.0f, 2.5f, 0.0f}, 100000);
            const std::string stem =
                    std::string(dir) + "/enemy" + std::to_string(k + 1) + "_w" + std::to_string(world);
            auto snap = [&](const std::string& name) {
                engine.Render();
                engine::Bitmap shot = stage.Pixels();
                EXPECT_TRUE(engine::WritePng(shot, stem + "_" + name + ".png"));
            };
            Run(0.5f);
            snap("idle");
            // The shots as they leave, and 0.6 s on, spread over the field.
            size_t most = 0;
            int spreadAt = -1;
            for (int i = 0; i < 80; ++i) {
                Run(0.1f);
                const size_t live = Live().size();
                if (live > most) {
                    most = live;
                    spreadAt = i + 6;
                    snap("fire");
                }
                if (i == spreadAt) snap("spread");
            }
            enemy.OnHit(1e9f);
            Run(0.15f);
            snap("death");
        }
    }
    engine.SetRenderer(nullptr);
}

}  // namespace
