// A skeleton file: read, then every animation posed at its start, middle and end as a skeleton
// on screen would be.
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const engine::SkeletonData> skeleton;
    try {
        skeleton = engine::SkeletonData::FromText(fuzz::Text(data, size), "skeletons/a.json");
    } catch (const engine::SkeletonDataError&) {
        return 0;
    }
    for (const engine::AnimationData& animation : skeleton->animations()) {
        fuzz::Require(std::isfinite(animation.duration) && animation.duration >= 0.0f, "a finite duration");
        for (float at : {0.0f, animation.duration * 0.5f, animation.duration}) {
            std::vector<engine::BoneLocal> bones(skeleton->bones().size());
            std::vector<engine::Color> colors(skeleton->parts().size());
            animation.Apply(at, bones.data(), colors.data());
        }
        for (const engine::AnimationData& other : skeleton->animations()) skeleton->MixTime(animation, other);
    }
    return 0;
}
