#include <set>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiTextureLibrary.h"
#include "tests/app/MainSceneFixture.h"
#include "ui/PanelArt.h"

namespace {

// The main scene's screens show the same buttons, icons and title art: one library holds them
// for every canvas, so none is painted and kept once per screen.
TEST_F(MainSceneTest, EveryCanvasOfTheMainSceneDrawsFromOneLibrary) {
    std::vector<engine::Canvas*> canvases;
    engine_->scene().FindObjectsOfType(canvases, true);
    ASSERT_GE(canvases.size(), 5u) << "home, level select, play, online and the overlay";
    std::set<engine::UiTextureLibrary*> libraries;
    for (engine::Canvas* canvas : canvases) libraries.insert(&canvas->textures());
    EXPECT_EQ(libraries.size(), 1u);
    EXPECT_TRUE((*libraries.begin())->Has(PanelArt::kPauseIcon));
}

}  // namespace
