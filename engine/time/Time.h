#pragma once

#include <cstdint>

namespace engine {

// The game clock. The simulation advances in fixed ticks; one tick is one frame of the game.
// Game time advances by tick x time scale, real time by the tick alone.
class Time {
public:
    static constexpr double kDefaultTick = 1.0 / 60.0;

    explicit Time(double tick = kDefaultTick) : tick_(tick) {}

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Game-time duration of the current frame; 0 while the time scale is 0.
    float deltaTime() const { return static_cast<float>(tick_ * timeScale_); }
    // The smoothed frame duration equals the game-time frame duration under fixed ticks.
    float smoothDeltaTime() const { return deltaTime(); }
    float unscaledDeltaTime() const { return static_cast<float>(tick_); }
    double tickSeconds() const { return tick_; }

    double time() const { return gameTime_; }
    double realtime() const { return realTime_; }
    uint64_t frameCount() const { return frame_; }

    // The render rate the game asks for; it never changes the tick.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the engine at the start of each tick.
    void Advance() {
        ++frame_;
        gameTime_ += tick_ * timeScale_;
        realTime_ += tick_;
    }

private:
    double tick_;
    float timeScale_ = 1.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frame_ = 0;
    int targetFrameRate_ = 60;
};

// Turns elapsed wall-clock time into a number of fixed ticks, so the game runs at the same speed
// at any refresh rate. Ticks beyond the cap are dropped rather than run in a spiral.
class FrameLoop {
public:
    explicit FrameLoop(double tick = Time::kDefaultTick, int maxTicksPerFrame = 8)
        : tick_(tick), maxTicks_(maxTicksPerFrame) {}

    int TicksDue(double elapsedSeconds) {
        accumulator_ += elapsedSeconds;
        int due = static_cast<int>(accumulator_ / tick_ + 1e-9);
        if (due > maxTicks_) {
            accumulator_ = 0.0;
            return maxTicks_;
        }
        accumulator_ -= due * tick_;
        return due;
    }
    // How far the next tick is, from 0 to 1, for drawing between ticks if wanted.
    double alpha() const { return accumulator_ / tick_; }

private:
    double tick_;
    int maxTicks_;
    double accumulator_ = 0.0;
};

}  // namespace engine
