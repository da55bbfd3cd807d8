#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class AnimationState;
struct SkeletonEvent;

// Names one animation entry of an AnimationState: the one SetAnimation made. Copies name the
// same entry. The handle stays valid until the entry's END notification has been delivered;
// after that every query answers as for an empty handle and setting a callback does nothing.
// It must not outlive the state (the SkeletonAnimation component) that made it.
class TrackEntry {
  public:
    using Callback = std::function<void(TrackEntry)>;
    using EventCallback = std::function<void(TrackEntry, const SkeletonEvent&)>;

    TrackEntry() = default;

    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const TrackEntry&) const = default;

    const std::string& animationName() const;  // empty for an invalid handle
    bool loop() const;
    float duration() const;
    // Time inside the current loop, from 0 to the duration.
    float animationTime() const;
    // Scaled time since the entry was set, across loops.
    float trackTime() const;
    // The cross-fade from the entry it replaced; 0 when it replaced nothing.
    float mixDuration() const;

    // Callbacks of this entry only, run before the state-wide listeners of the same
    // notification. Setting one replaces the previous one of that kind.
    TrackEntry& OnComplete(Callback callback);
    TrackEntry& OnEnd(Callback callback);
    TrackEntry& OnEvent(EventCallback callback);

  private:
    friend class AnimationState;
    TrackEntry(AnimationState* state, uint32_t slot, uint32_t generation)
        : state_(state), slot_(slot), generation_(generation) {}

    AnimationState* state_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
