#pragma once

#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody2D;
class TextureLibrary;
}  // namespace engine

// A coin scattered by a kill. Its body falls under the designer's gravity after one push and
// spin; the ship collects it by touch.
class Coin : public engine::Component {
public:
    static constexpr const char* kSprite = "pickup/coin";
    // Below this height a coin can never come back into view.
    static constexpr float kBottom = -10.0f;
    static constexpr float kEdge = 2.0f;
    static constexpr float kPush = 10.0f;
    static constexpr float kEdgeTorque = 2.0f;
    static constexpr int kCoinsPerPickup = 3;
    static constexpr float kMass = 0.03f;

    // The play screen (GamePlayManager) installs its AddCoin(n) here when it is created; empty
    // until then, and the collected coin is simply not counted.
    static inline std::function<void(int n)> AddCoin;

    engine::Rigidbody2D* rigid2D = nullptr;

    // The drop of a killed enemy: coins near a side edge fly inwards.
    void Init(engine::Vector2 pos);
    // The drop of a killed boss; the pool has already activated the coin.
    void Init1(engine::Vector2 pos);

    // The coin as the play screen pools it: body, trigger on the "Item" layer, picture.
    static engine::Prefab Template();
    // The coin picture, drawn once per texture library.
    static void RegisterArt(engine::TextureLibrary& textures);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider& other) override;

private:
    // A fresh drop starts from rest so that the push alone decides its flight, also when the
    // coin is reused while still falling.
    void Still();
};
