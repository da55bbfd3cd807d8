#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/math/Affine2.h"
#include "engine/skeleton/AnimationState.h"

#include <memory>
#include <vector>

namespace engine {

class BoneLink;
class SkeletonSystem;

struct PosedBone {
    const BoneData* data = nullptr;
    Affine2 skeleton;  // in the skeleton object's local space
    Affine2 world;
};

// What a renderer draws: the part's drawable at `world` (pivot at the origin, its x axis along
// the matrix's first column), in `color` (the part's animated colour times the skeleton's tint).
struct PosedPart {
    const PartData* data = nullptr;
    Affine2 world;
    Color color;
    int order = 0;
};

// A skeleton shown on a scene object: the object's transform is the skeleton's root. It holds
// shared, immutable data and an AnimationState with one track. The engine's SkeletonSystem
// advances it once per frame while it is active and enabled, delivers its notifications, then
// poses it: bone overrides are read, world transforms computed and bone followers moved.
class SkeletonAnimation : public Component {
  public:
    SkeletonAnimation();
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    ~SkeletonAnimation() override;

    // Ends whatever plays and shows the setup pose of the new data; bone links find their bone
    // again by name.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return state_.data(); }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return state_.sharedData(); }

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    // Multiplies the colour of every part.
    Color color() const { return tint_; }
    void SetColor(Color tint) { tint_ = tint; }

    // Where the whole skeleton sits among other drawn things; parts keep their own order within.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The pose of the last step (or of Awake or SetData when none has run since), in bone
    // order and in drawing order.
    const std::vector<PosedBone>& bones() const { return bones_; }
    const std::vector<PosedPart>& parts() const { return parts_; }
    // nullptr when the skeleton has no such bone.
    const PosedBone* FindBone(std::string_view name) const;

    // One frame: advance by the game-time frame duration, deliver notifications, pose.
    // Called by the SkeletonSystem.
    void Step(float gameDeltaTime);
    // Poses again from the current state and the current object transforms.
    void UpdatePose();

  protected:
    // Poses at once, so that a skeleton made after this frame's skeleton step (a scene load,
    // a handler) is not drawn unposed.
    void Awake() override;

  private:
    friend class BoneLink;
    friend class SkeletonSystem;
    void AddLink(BoneLink* link);
    void RemoveLink(BoneLink* link);
    void Resize();

    AnimationState state_;
    Color tint_;
    int sortingOrder_ = 0;
    bool awake_ = false;
    SkeletonSystem* system_ = nullptr;
    std::vector<BoneLocal> locals_;
    std::vector<Color> partColors_;
    std::vector<PosedBone> bones_;
    std::vector<PosedPart> parts_;
    std::vector<BoneLink*> links_;   // in the order they were linked
    std::vector<BoneLink*> driver_;  // per bone, the link overriding it this pose
};

}  // namespace engine
