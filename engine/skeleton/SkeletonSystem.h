#pragma once

#include <memory>
#include <vector>

namespace engine {

class SkeletonAnimation;
class SkeletonLibrary;

// Steps every skeleton once per frame, after tweens, in the order the components were created.
// Each active and enabled skeleton is advanced, has its notifications delivered, and is posed
// before the next one is touched. Skeletons register themselves when constructed and leave in
// their destructor, so the list never holds a freed component; one made during a step (by a
// handler) is first stepped in the next frame.
class SkeletonSystem {
  public:
    SkeletonSystem();
    ~SkeletonSystem();
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    // gameDeltaTime is the game-time frame duration: 0 while the game's time scale is 0.
    void Tick(float gameDeltaTime);

    // Registered skeletons in creation order, for renderers; never null outside Tick.
    const std::vector<SkeletonAnimation*>& animations() const { return animations_; }
    int count() const;

    // Loads under the running engine's assets folder, fixed when first asked for.
    SkeletonLibrary& library();

    // Called by SkeletonAnimation only.
    void Register(SkeletonAnimation* animation);
    void Unregister(SkeletonAnimation* animation);

  private:
    std::vector<SkeletonAnimation*> animations_;
    bool ticking_ = false;
    bool holes_ = false;
    std::unique_ptr<SkeletonLibrary> library_;
};

}  // namespace engine
