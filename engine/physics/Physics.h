#pragma once

namespace engine {

// Placeholder until physics lands; the engine calls Step once per frame with game time > 0.
class Physics {
public:
    void Step(float /*dt*/) {}
    void Clear() {}
};

}  // namespace engine
