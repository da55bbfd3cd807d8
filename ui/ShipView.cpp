/*
 * Animates a displayed ship from one running age, moving the hull transform on a sine and
 * rescaling each flame.
 */
#include "ui/ShipView.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/scene/Transform.h"

void ShipView::Update() {
    age_ += engine().time().deltaTime();
    const float tau = 2.0f * std::numbers::pi_v<float>;
    if (hull) {
        const engine::Vector3 at = hull->localPosition();
        // Swings y between -10 and 10, one cycle in 1 / 0.6, about 1.67 seconds.
        hull->SetLocalPosition({at.x, kBobUnits * std::sin(age_ * kBobHz * tau), at.z});
    }
    for (size_t i = 0; i < flames.size(); ++i) {
        // Two waves out of step per flame, so twin engines never flicker in unison.
        const float phase = static_cast<float>(i) * 1.7f;
        // The length stays within 0.82 and 1.18.
        const float flicker = 1.0f + 0.12f * std::sin(age_ * 23.0f + phase) + 0.06f * std::sin(age_ * 41.0f + phase);
        flames[i]->SetLocalScale({1.0f + 0.04f * std::sin(age_ * 19.0f + phase), flicker, 1.0f});
    }
}
