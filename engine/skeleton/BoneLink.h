#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {

class SkeletonAnimation;
struct Affine2;

// Ties this component's object to one bone of a skeleton.
// - Follow: each frame, after the skeleton is posed, the object moves to the bone's world
//   position (its z is kept) and, with rotation included, turns to the bone's world angle.
// - Override: the object drives the bone. Before the skeleton computes its world transforms,
//   the bone takes the object's position in the skeleton's space, and with rotation included
//   its angle; the animation's value is ignored. Child bones follow the driven bone.
// Only an active and enabled link acts. The link and the skeleton may sit on any objects and be
// destroyed in any order: whichever goes first detaches the other.
class BoneLink : public Component {
  public:
    enum class Mode { Follow, Override };

    BoneLink() = default;
    // Throws std::invalid_argument when the skeleton has no such bone.
    BoneLink(SkeletonAnimation& skeleton, std::string bone, Mode mode = Mode::Follow,
             bool includeRotation = false);
    ~BoneLink() override;

    // Throws std::invalid_argument when the skeleton has no such bone; the link is unchanged then.
    void Link(SkeletonAnimation& skeleton, std::string bone);
    void Unlink();

    SkeletonAnimation* skeleton() const { return skeleton_; }
    const std::string& boneName() const { return boneName_; }
    // -1 when unlinked, or when the skeleton's new data has no bone of that name.
    int boneIndex() const { return bone_; }

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    bool includeRotation() const { return includeRotation_; }
    void SetIncludeRotation(bool include) { includeRotation_ = include; }

  private:
    friend class SkeletonAnimation;
    bool Acting(Mode mode) const;
    void Follow(const Affine2& boneWorld);
    void Rebind();

    SkeletonAnimation* skeleton_ = nullptr;
    std::string boneName_;
    int bone_ = -1;
    Mode mode_ = Mode::Follow;
    bool includeRotation_ = false;
};

}  // namespace engine
