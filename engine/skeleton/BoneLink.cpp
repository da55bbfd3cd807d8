/*
 * Connects a scene object to a skeleton's bone and moves the object when the skeleton asks for it.
 * The skeleton keeps a list of its links and calls Acting, Follow and Rebind on them.
 */
#include "engine/skeleton/BoneLink.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <stdexcept>

namespace engine {

BoneLink::BoneLink(SkeletonAnimation& skeleton, std::string bone, Mode mode, bool includeRotation)
    : mode_(mode), includeRotation_(includeRotation) {
    Link(skeleton, std::move(bone));
}

BoneLink::~BoneLink() { Unlink(); }

// The bone is looked up before Unlink, so a failed call keeps the old connection.
void BoneLink::Link(SkeletonAnimation& skeleton, std::string bone) {
    const SkeletonData* data = skeleton.data();
    int index = data ? data->FindBone(bone) : -1;
    if (index < 0)
        throw std::invalid_argument(
            (data ? data->sourceName() : std::string("a skeleton without data")) +
            ": no bone named '" + bone + "' to link to");
    Unlink();
    skeleton_ = &skeleton;
    boneName_ = std::move(bone);
    bone_ = index;
    skeleton.AddLink(this);
}

void BoneLink::Unlink() {
    if (skeleton_) skeleton_->RemoveLink(this);
    skeleton_ = nullptr;
    bone_ = -1;
}

// A true result also guarantees that bone_ can be used as an index.
bool BoneLink::Acting(Mode mode) const {
    return mode_ == mode && bone_ >= 0 && !destroyed() && isActiveAndEnabled();
}

void BoneLink::Follow(const Affine2& boneWorld) {
    Transform& t = transform();
    Vector2 p = boneWorld.origin();
    t.SetPosition({p.x, p.y, t.position().z});
    if (includeRotation_) t.SetAngle(boneWorld.angle());
}

// The name is kept when the lookup fails, so later data that has such a bone brings the link back
// to life.
void BoneLink::Rebind() {
    const SkeletonData* data = skeleton_ ? skeleton_->data() : nullptr;
    bone_ = data ? data->FindBone(boneName_) : -1;
    if (bone_ < 0 && data)
        Log::Warning(data->sourceName() + ": no bone named '" + boneName_ + "'; the link on '" +
                     gameObject().name() + "' does nothing");
}

}  // namespace engine
