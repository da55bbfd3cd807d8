#pragma once

namespace engine {

class Time;

// Placeholder until the tween manager lands; the engine calls Tick once per frame.
class TweenManager {
public:
    explicit TweenManager(const Time& time) : time_(time) {}
    void Tick() {}
    void Clear() {}
    int count() const { return 0; }

private:
    const Time& time_;
};

}  // namespace engine
