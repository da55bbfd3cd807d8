// One engine tick under a heavy field: moving circle sensors (2,000 unless a count is given), 60
// box colliders, 100 falling coin bodies, 200 running tweens, 100 timers and 500 live particles.
// Prints mean and worst tick time, the physics step and its broad phase, and heap allocations
// per tick after warm-up, over three windows of 600 ticks; then, without a count, how the cost
// per 1,000 sensors grows from 500 to 4,000 sensors in the same field.
//
//   engine_tick_bench          the 2,000-sensor field, then the growth series
//   engine_tick_bench 4000     one field of 4,000 sensors
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "tools/bench/AllocationCounter.h"

namespace {

// Moves along its own slow orbit, as bullets and enemies do, wrapping at the field's edges.
struct Mover : engine::Component {
    // Units per second, set by BuildField right after the component is added. Update only reads
    // it, so a mover keeps its speed and direction through every wrap.
    engine::Vector3 velocity;
    void Update() override {
        engine::Vector3 p = transform().position() + velocity * engine().time().deltaTime();
        // Wrapping shifts by the field's full width instead of snapping to the edge, so the
        // overshoot is kept: x = 4.35 becomes -4.25. The 8.6 and 15.2 must stay twice the limits
        // 4.3 and 7.6, and one shift is enough only while a tick's move is shorter than the field.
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
        // Keeping x leaves the coins spread over the width. The limit lies below the lowest
        // starting height, -7, so no coin begins beyond it.
        if (transform().position().y < -8.0f) transform().SetPosition({transform().position().x, 7.0f, 0});
    }
};

// Keeps its burst at about 50 live particles, as explosions and trails overlapping do.
struct Sparkler : engine::Component {
    // Must be set before the first tick, since Update dereferences it; BuildField points it at the
    // burst on the same object.
    engine::ParticleBurst* burst = nullptr;
    void Update() override {
        // Emits only the shortfall: with 43 alive it asks for 7.
        if (burst->aliveCount() < 50) burst->Emit(50 - burst->aliveCount());
    }
};

// Draws every position, speed and period from the engine's own generator, so the same seed and
// sensor count rebuild the same field. Adding or reordering a draw changes everything placed after
// it, and so the figures.
void BuildField(engine::Engine& engine, int sensors) {
    engine::Scene& scene = engine.scene();
    engine::Random& random = engine.random();
    const int enemy = engine::Physics::NameToLayer("Enemy");
    const int bullet = engine::Physics::NameToLayer("PlayerBullet");
    const int item = engine::Physics::NameToLayer("Item");
    for (int i = 0; i < sensors; ++i) {
        engine::GameObject& o = scene.CreateObject("bullet");
        // One sensor in ten goes on the bullet layer: of 2,000, 200 are there and 1,800 on the
        // enemy layer. The layer makes this split, as all of them share one object name.
        o.layer = i % 10 == 0 ? bullet : enemy;
        o.transform().SetPosition({random.Range(-4.2f, 4.2f), random.Range(-7.5f, 7.5f), 0});
        // The angle does not steer the sensor, because Mover adds its velocity straight to the
        // position.
        o.transform().SetLocalAngle(random.Range(0.0f, 360.0f));
        o.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        o.AddComponent<Mover>().velocity = {random.Range(-2.0f, 2.0f), random.Range(-6.0f, 6.0f), 0};
    }
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& o = scene.CreateObject("enemy");
        o.layer = enemy;
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(0.0f, 7.0f), 0});
        o.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.8f, 0.8f});
        o.AddComponent<Mover>().velocity = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0};
    }
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& o = scene.CreateObject("coin");
        o.layer = item;
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(-7.0f, 7.0f), 0});
        o.AddComponent<engine::CircleCollider2D>(0.2f).isTrigger = true;
        // Coins get no Mover: the body moves them and Recycler only brings them back up.
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<Recycler>();
    }
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = scene.CreateObject("pulse");
        // Endless back-and-forth loops keep all 200 tweens running through the warm-up and every
        // window; tweens that ended would make later windows lighter.
        engine.tweens()
            .Scale(o.transform(), random.Range(0.5f, 1.5f), random.Range(0.3f, 2.0f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Static, so the timer callbacks can reach it without a capture and it outlives this call. It
    // keeps counting across the engines Growth builds.
    static int fired = 0;
    for (int i = 0; i < 100; ++i) engine.timers().Interval(random.Range(0.05f, 1.0f), [] { ++fired; });
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& o = scene.CreateObject("sparks");
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(-7.0f, 7.0f), 0});
        engine::ParticleSettings settings;
        settings.minLifetime = 1.0f;
        settings.maxLifetime = 2.0f;
        settings.gravity = {0.0f, -2.0f};
        settings.drag = 0.5f;
        // Leaves room above the 50 particles Sparkler tops up to.
        settings.maxParticles = 64;
        auto& burst = o.AddComponent<engine::ParticleBurst>(settings);
        o.AddComponent<Sparkler>().burst = &burst;
    }
}

struct Window {
    double meanMs = 0.0;
    double worstMs = 0.0;
    // Measure uses the mean fields as running sums first and divides them by the tick count at the
    // end.
    double stepMs = 0.0;        // the physics step, mean
    double broadPhaseMs = 0.0;  // its broad phase, mean
    double allocationsPerTick = 0.0;
    int touching = 0;
};

// Needs at least one tick: the means divide by the count, and the worst time is read from a list
// that must not be empty.
Window Measure(engine::Engine& engine, int ticks) {
    Window w;
    std::vector<double> ms;
    // Reserved before the first counter reading, so that storing the times adds no allocations to
    // the engine's count.
    ms.reserve(static_cast<size_t>(ticks));
    long long before = bench::AllocationCount();
    for (int i = 0; i < ticks; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Tick();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // Read after each tick and outside the timed span, so gathering the figures does not
        // lengthen the tick time.
        w.stepMs += engine.physics().lastStep().stepMs;
        w.broadPhaseMs += engine.physics().lastStep().broadPhaseMs;
    }
    long long allocations = bench::AllocationCount() - before;
    for (double v : ms) w.meanMs += v;
    w.meanMs /= ticks;
    w.stepMs /= ticks;
    w.broadPhaseMs /= ticks;
    w.worstMs = *std::max_element(ms.begin(), ms.end());
    w.allocationsPerTick = static_cast<double>(allocations) / ticks;
    // A snapshot from the window's last tick, not a mean.
    w.touching = engine.physics().lastStep().touching;
    return w;
}

// The field of the goals, in three windows.
void Headline(int sensors) {
    engine::EngineSettings settings;
    settings.seed = 12345;
    engine::Engine engine(settings);
    BuildField(engine, sensors);
    // Warm-up outside any window, so first-time growth of the engine's storage is not charged to
    // the measured ticks.
    for (int i = 0; i < 120; ++i) engine.Tick();

    std::printf("engine tick: %d circle sensors, 60 boxes, 100 coin bodies, 200 tweens, 100 timers, "
                "500 particles\n", sensors);
    double totalMs = 0.0, worstMs = 0.0, allocations = 0.0;
    for (int window = 0; window < 3; ++window) {
        Window w = Measure(engine, 600);
        totalMs += w.meanMs;
        // Worst time and allocations keep the highest window, so one bad window cannot be averaged
        // away.
        worstMs = std::max(worstMs, w.worstMs);
        allocations = std::max(allocations, w.allocationsPerTick);
        std::printf("window %d: tick mean %.3f ms, worst %.3f ms, %.0f ticks/s; physics step %.3f ms, "
                    "broad phase %.3f ms; %.2f allocations/tick; %d pairs touching\n",
                    window + 1, w.meanMs, w.worstMs, 1000.0 / w.meanMs, w.stepMs, w.broadPhaseMs,
                    w.allocationsPerTick, w.touching);
    }
    const engine::BroadPhase::Stats& grid = engine.physics().lastStep().grid;
    std::printf("last step's grid: %d cell entries, %d proxies outside the grid, %d bounds compared, "
                "%d shapes compared\n", grid.entries, grid.large, grid.candidates, grid.exactTests);
    std::printf("overall: %.0f ticks per second (goal: at least 1500, stretch 3000), worst tick %.3f ms "
                "(goal: at most 1.7), %.2f allocations/tick at most (goal: 0)\n",
                3000.0 / totalMs, worstMs, allocations);
}

// How the cost per sensor grows as the same field fills up.
void Growth() {
    std::printf("\ngrowth in the same field, 600 ticks each; ms per 1,000 sensors\n");
    std::printf("%8s %10s %12s %12s %14s %14s\n", "sensors", "tick ms", "step ms", "broad ms",
                "tick/1000", "broad/1000");
    double tickAt1000 = 0.0, broadAt1000 = 0.0;
    // The 1,000 pass must come before the 4,000 pass, which divides by the figures it stores. Each
    // count gets a fresh engine, so nothing grown for one field helps the next.
    for (int sensors : {500, 1000, 2000, 4000}) {
        engine::EngineSettings settings;
        settings.seed = 12345;
        engine::Engine engine(settings);
        BuildField(engine, sensors);
        for (int i = 0; i < 120; ++i) engine.Tick();
        Window w = Measure(engine, 600);
        // Scales a time to 1,000 sensors: at 4,000 the factor is 0.25, so a 2 ms tick counts as
        // 0.5 ms.
        double per = 1000.0 / sensors;
        std::printf("%8d %10.3f %12.3f %12.3f %14.3f %14.3f\n", sensors, w.meanMs, w.stepMs,
                    w.broadPhaseMs, w.meanMs * per, w.broadPhaseMs * per);
        if (sensors == 1000) tickAt1000 = w.meanMs * per, broadAt1000 = w.broadPhaseMs * per;
        // Cost growing in step with the sensors gives 1.00x; 0.4 ms per 1,000 rising to 0.5 gives
        // 1.25x. The boxes, coins, tweens and timers stay the same in number, so their share per
        // sensor shrinks as the field fills.
        if (sensors == 4000)
            std::printf("at 4,000 against 1,000: tick %.2fx, broad phase %.2fx per sensor (goal: at most "
                        "1.25x)\n", w.meanMs * per / tickAt1000, w.broadPhaseMs * per / broadAt1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        // Text that is not a number reads as 0, so it ends in the usage message with exit code 2,
        // as a negative count does.
        int sensors = std::atoi(argv[1]);
        if (sensors <= 0) {
            std::fprintf(stderr, "usage: %s [sensor count]\n", argv[0]);
            return 2;
        }
        Headline(sensors);
        return 0;
    }
    Headline(2000);
    Growth();
    return 0;
}
