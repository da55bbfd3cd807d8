// One engine tick under a heavy field: 2,000 moving circle sensors, 60 box colliders, 100 falling
// coin bodies, 200 running tweens and 100 timers. Prints mean and worst tick time and heap
// allocations per tick after warm-up, over three windows of 600 ticks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "tools/bench/AllocationCounter.h"

namespace {

// Moves along its own slow orbit, as bullets and enemies do, wrapping at the field's edges.
struct Mover : engine::Component {
    // Displacement per unit of deltaTime; BuildField fills it in straight after AddComponent, with
    // z at 0, so movers stay in their plane.
    engine::Vector3 velocity;
    void Update() override {
        engine::Vector3 p = transform().position() + velocity * engine().time().deltaTime();
        // Each wrap shifts by the field's full width or height (8.6 is twice 4.3) rather than
        // snapping to the edge, so the overshoot is kept: -4.35 becomes 4.25. Movers thus stay
        // spread out and the collision load stays steady across the windows.
        if (p.x < -4.3f) p.x += 8.6f;
        if (p.x > 4.3f) p.x -= 8.6f;
        if (p.y < -7.6f) p.y += 15.2f;
        if (p.y > 7.6f) p.y -= 15.2f;
        transform().SetPosition(p);
    }
};

// A coin falls, and goes back to the top when it leaves the field.
struct Recycler : engine::Component {
    void Update() override {
        // Only the height changes, and x is kept. Without this return the coins would drop out of
        // the field and the later windows would measure a lighter scene.
        if (transform().position().y < -8.0f) transform().SetPosition({transform().position().x, 7.0f, 0});
    }
};

// Everything random here is drawn from the engine's own generator, so the field depends on the
// seed and on the order of these calls. Adding or moving a draw changes all that follow it.
void BuildField(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    engine::Random& random = engine.random();
    const int enemy = engine::Physics::NameToLayer("Enemy");
    const int bullet = engine::Physics::NameToLayer("PlayerBullet");
    const int item = engine::Physics::NameToLayer("Item");
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject& o = scene.CreateObject("bullet");
        // One in ten goes on the bullet layer: 200 bullets against 1800 on the enemy layer.
        o.layer = i % 10 == 0 ? bullet : enemy;
        o.transform().SetPosition({random.Range(-4.2f, 4.2f), random.Range(-7.5f, 7.5f), 0});
        o.transform().SetLocalAngle(random.Range(0.0f, 360.0f));
        o.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        o.AddComponent<Mover>().velocity = {random.Range(-2.0f, 2.0f), random.Range(-6.0f, 6.0f), 0};
    }
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& o = scene.CreateObject("enemy");
        o.layer = enemy;
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(0.0f, 7.0f), 0});
        // Unlike the circles, the boxes are not marked as triggers.
        o.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.8f, 0.8f});
        o.AddComponent<Mover>().velocity = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0};
    }
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& o = scene.CreateObject("coin");
        o.layer = item;
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(-7.0f, 7.0f), 0});
        o.AddComponent<engine::CircleCollider2D>(0.2f).isTrigger = true;
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<Recycler>();
    }
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = scene.CreateObject("pulse");
        // Endless yoyo loops keep all 200 tweens running through the warm-up and the three
        // windows.
        engine.tweens()
            .Scale(o.transform(), random.Range(0.5f, 1.5f), random.Range(0.3f, 2.0f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Being static, the counter can be used by the callbacks without a capture.
    static int fired = 0;
    for (int i = 0; i < 100; ++i) engine.timers().Interval(random.Range(0.05f, 1.0f), [] { ++fired; });
}

}  // namespace

int main() {
    engine::EngineSettings settings;
    // A fixed seed builds the same field on each run, so figures can be compared.
    settings.seed = 12345;
    engine::Engine engine(settings);
    BuildField(engine);
    for (int i = 0; i < 120; ++i) engine.Tick();

    std::printf("engine tick: 2000 circle sensors, 60 boxes, 100 coin bodies, 200 tweens, 100 timers\n");
    double totalMs = 0.0;
    for (int window = 0; window < 3; ++window) {
        std::vector<double> ms;
        ms.reserve(600);
        // Read after the reserve, so the sample buffer's own allocation is not charged to the
        // ticks; 600 samples then fit without growing.
        long long before = bench::AllocationCount();
        for (int i = 0; i < 600; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            engine.Tick();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        long long allocations = bench::AllocationCount() - before;
        double mean = 0.0;
        for (double v : ms) mean += v;
        mean /= static_cast<double>(ms.size());
        totalMs += mean;
        std::printf("window %d: mean %.3f ms, worst %.3f ms, %.0f ticks/s, %.2f allocations/tick\n",
                    window + 1, mean, *std::max_element(ms.begin(), ms.end()), 1000.0 / mean,
                    static_cast<double>(allocations) / 600.0);
    }
    // totalMs is the sum of three window means, hence 3000 rather than 1000: means of 1.5, 1.5 and
    // 2.0 ms add up to 5.0 and give 600 ticks per second.
    std::printf("overall: %.0f ticks per second (goal: at least 600)\n", 3000.0 / totalMs);
    return 0;
}
