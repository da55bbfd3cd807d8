#pragma once

namespace engine {

// Placeholder until the skeleton runtime lands; the engine calls Tick once per frame.
class SkeletonSystem {
public:
    void Tick(float /*dt*/) {}
    void Clear() {}
};

}  // namespace engine
