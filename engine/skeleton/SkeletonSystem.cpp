/*
 * Steps registered skeleton components by index, holding plain pointers it does not own.
 * Components may come and go while the loop runs: a new one lands beyond the count taken at the
 * start, and a leaving one becomes a null hole that is closed after the loop.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include "engine/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"

#include <algorithm>

namespace engine {

SkeletonSystem::SkeletonSystem() { animations_.reserve(64); }

SkeletonSystem::~SkeletonSystem() {
    // Clears the back pointer of each component still registered, so none keeps the address of a
    // destroyed system.
    for (SkeletonAnimation* a : animations_)
        if (a) a->system_ = nullptr;
}

void SkeletonSystem::Tick(float gameDeltaTime) {
    // The cleanup sits in a destructor so that it also runs when a step throws; with ticking_ left
    // set, later removals would go on leaving holes.
    struct Guard {
        SkeletonSystem& system;
        ~Guard() {
            system.ticking_ = false;
            if (!system.holes_) return;
            auto& list = system.animations_;
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            system.holes_ = false;
        }
    };
    ticking_ = true;
    Guard guard{*this};
    const size_t count = animations_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a registration during a step can reallocate the
        // vector.
        SkeletonAnimation* a = animations_[i];
        if (a && a->awake_ && !a->destroyed() && a->isActiveAndEnabled()) a->Step(gameDeltaTime);
    }
}

int SkeletonSystem::count() const {
    return static_cast<int>(std::count_if(animations_.begin(), animations_.end(),
                                          [](SkeletonAnimation* a) { return a != nullptr; }));
}

SkeletonLibrary& SkeletonSystem::library() {
    if (!library_)
        library_ = std::make_unique<SkeletonLibrary>(Engine::Current().settings().assetsDir);
    return *library_;
}

void SkeletonSystem::Register(SkeletonAnimation* animation) { animations_.push_back(animation); }

void SkeletonSystem::Unregister(SkeletonAnimation* animation) {
    auto it = std::find(animations_.begin(), animations_.end(), animation);
    if (it == animations_.end()) return;
    if (ticking_) {
        // The step loop walks by index; leave a hole and close it when the loop is done.
        *it = nullptr;
        holes_ = true;
    } else {
        animations_.erase(it);
    }
}

}  // namespace engine
