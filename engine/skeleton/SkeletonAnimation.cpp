/*
 * Turns the animation state's local pose into world transforms and colours for bones and parts,
 * and exchanges positions with linked objects. Step advances time, delivers notifications and then
 * poses. UpdatePose works in a fixed order: animated locals, overriding links, bones from parent
 * to child, parts, and last the objects that follow a bone. The arrays it indexes are sized by
 * Resize, which must run whenever the data changes.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/BoneLink.h"
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The object's local-to-world map, built from Transform itself so the two never disagree.
Affine2 ObjectMatrix(const Transform& t) {
    // The images of the unit axes, less the origin, are the matrix columns. An unrotated object at
    // (3, 4) with scale 2 maps them to (5, 4) and (3, 6), which gives (2, 0) and (0, 2).
    Vector3 o = t.position();
    Vector3 ex = t.TransformPoint(Vector3::Right()) - o;
    Vector3 ey = t.TransformPoint(Vector3::Up()) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() {
    if (Engine::HasCurrent()) {
        system_ = &Engine::Current().skeletons();
        system_->Register(this);
    }
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : SkeletonAnimation() {
    SetData(std::move(data));
}

SkeletonAnimation::~SkeletonAnimation() {
    if (system_) system_->Unregister(this);
    // Clears the fields directly, because Unlink would call RemoveLink and change links_ during
    // this loop.
    for (BoneLink* link : links_) {
        link->skeleton_ = nullptr;
        link->bone_ = -1;
    }
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    state_.SetData(std::move(data));
    Resize();
    // Bone indices belong to the old data, so links look theirs up again before UpdatePose uses
    // them.
    for (BoneLink* link : links_) link->Rebind();
    // Without an owner there is no transform to pose against yet; the first step poses.
    if (awake_) UpdatePose();
}

void SkeletonAnimation::Awake() {
    awake_ = true;
    UpdatePose();
}

void SkeletonAnimation::Resize() {
    const SkeletonData* d = data();
    size_t boneCount = d ? d->bones().size() : 0;
    size_t partCount = d ? d->parts().size() : 0;
    locals_.assign(boneCount, {});
    partColors_.assign(partCount, {});
    driver_.assign(boneCount, nullptr);
    bones_.assign(boneCount, {});
    parts_.assign(partCount, {});
    for (size_t i = 0; i < boneCount; ++i) bones_[i].data = &d->bones()[i];
    for (size_t i = 0; i < partCount; ++i) {
        // parts_ is filled in draw order, while partColors_ keeps the order of the data's parts.
        const PartData& part = d->parts()[static_cast<size_t>(d->drawOrder()[i])];
        parts_[i].data = &part;
        parts_[i].order = part.order;
    }
}

// The pointer leads into bones_, so it must not be kept across a SetData.
const PosedBone* SkeletonAnimation::FindBone(std::string_view name) const {
    const SkeletonData* d = data();
    int index = d ? d->FindBone(name) : -1;
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

void SkeletonAnimation::Step(float gameDeltaTime) {
    if (!data()) return;
    state_.Update(gameDeltaTime);
    // Delivered before posing, so an animation set by a handler already shows in this frame's
    // pose.
    state_.Dispatch();
    UpdatePose();
}

void SkeletonAnimation::UpdatePose() {
    const SkeletonData* d = data();
    if (!d) return;
    state_.Apply(locals_.data(), partColors_.data());

    std::fill(driver_.begin(), driver_.end(), nullptr);
    for (BoneLink* link : links_)
        if (link->Acting(BoneLink::Mode::Override))
            driver_[static_cast<size_t>(link->bone_)] = link;

    const Affine2 object = ObjectMatrix(transform());
    Affine2 toSkeleton;
    // An object scaled to zero has no inverse; its overrides are then skipped and the bones keep
    // their animated values.
    const bool invertible = object.Inverse(toSkeleton);
    const auto& boneData = d->bones();
    for (size_t i = 0; i < boneData.size(); ++i) {
        BoneLocal& local = locals_[i];
        // Reads a result of this same loop, so a parent has to stand before its children in the
        // data.
        const Affine2 parent = boneData[i].parent >= 0
                                   ? bones_[static_cast<size_t>(boneData[i].parent)].skeleton
                                   : Affine2{};
        if (BoneLink* link = driver_[i]; link && invertible) {
            Affine2 toParent;
            if (parent.Inverse(toParent)) {
                Vector3 p = link->transform().position();
                // World to skeleton to parent space: with the object at (10, 0), an unrotated
                // parent bone at (2, 0) and the link at (15, 0), the point becomes (5, 0) and then
                // (3, 0).
                Vector2 inParent = toParent.Apply(toSkeleton.Apply({p.x, p.y}));
                local.x = inParent.x;
                local.y = inParent.y;
                if (link->includeRotation_) {
                    Vector3 r = link->transform().right();
                    Vector2 axis = toParent.ApplyDirection(toSkeleton.ApplyDirection({r.x, r.y}));
                    local.angle = std::atan2(axis.y, axis.x) * kRad2Deg;
                }
            }
        }
        bones_[i].skeleton =
            parent * Affine2::FromTrs(local.x, local.y, local.angle, local.scaleX, local.scaleY);
        bones_[i].world = object * bones_[i].skeleton;
    }

    for (PosedPart& posed : parts_) {
        const PartData& part = *posed.data;
        const BoneLocal& o = part.offset;
        posed.world = bones_[static_cast<size_t>(part.bone)].world *
                      Affine2::FromTrs(o.x, o.y, o.angle, o.scaleX, o.scaleY);
        // The pointer difference recovers the part's index in the data, which is how partColors_
        // is ordered.
        posed.color = tint_ * partColors_[static_cast<size_t>(&part - d->parts().data())];
    }

    for (BoneLink* link : links_)
        if (link->Acting(BoneLink::Mode::Follow))
            link->Follow(bones_[static_cast<size_t>(link->bone_)].world);
}

void SkeletonAnimation::AddLink(BoneLink* link) { links_.push_back(link); }

void SkeletonAnimation::RemoveLink(BoneLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

}  // namespace engine
