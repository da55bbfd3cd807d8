#include "app/autoplay/BossTactics.h"

#include "bosses/BossTell.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

// Circles laid along a line, each covering its stretch; past this many the row gets coarser.
constexpr int kMaxCircles = 24;
// A tell is felt a little wider than the blow it warns of: the beam's glow, the body's breadth.
constexpr float kBreadth = 0.6f;

}  // namespace

void AddBossTells(engine::Engine& engine, FieldView& view, std::vector<BossTell*>& tells) {
    tells.clear();
    engine.scene().FindObjectsOfType(tells, /*includeInactive=*/false);
    for (const BossTell* tell : tells) {
        const engine::Vector2 a = tell->worldFrom();
        const engine::Vector2 b = tell->worldTo();
        const engine::Vector2 way = b - a;
        const float length = way.Magnitude();
        const float radius = std::max(tell->width() * 0.5f + kBreadth, 0.3f);
        const int count = std::clamp(static_cast<int>(std::ceil(length / radius)), 1, kMaxCircles);
        for (int i = 0; i <= count; ++i) {
            Threat threat;
            threat.position = a + way * (static_cast<float>(i) / static_cast<float>(count));
            threat.radius = radius;
            threat.projectile = true;
            threat.warning = true;
            view.threats.push_back(threat);
        }
    }
}

}  // namespace app
