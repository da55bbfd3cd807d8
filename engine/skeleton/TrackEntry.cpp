/*
 * Answers queries through a handle by looking up its slot and generation in the animation state on
 * each call, so no entry pointer is kept between calls. A failed lookup gives false, zero or an
 * empty name, and a callback setter then drops the callback but still returns the handle for
 * chaining.
 */
#include "engine/skeleton/TrackEntry.h"

#include "engine/skeleton/AnimationState.h"

namespace engine {

namespace {
// The name is returned by reference, so the empty answer has to be an object that outlives the
// call.
const std::string kNoName;
}

bool TrackEntry::valid() const { return state_ && state_->Find(slot_, generation_); }

const std::string& TrackEntry::animationName() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e ? e->animation->name : kNoName;
}

bool TrackEntry::loop() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e && e->loop;
}

float TrackEntry::duration() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e ? e->animation->duration : 0.0f;
}

float TrackEntry::animationTime() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e ? static_cast<float>(e->loopTime) : 0.0f;
}

float TrackEntry::trackTime() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e ? static_cast<float>(e->trackTime) : 0.0f;
}

float TrackEntry::mixDuration() const {
    const auto* e = state_ ? state_->Find(slot_, generation_) : nullptr;
    return e ? e->mixDuration : 0.0f;
}

TrackEntry& TrackEntry::OnComplete(Callback callback) {
    // The callback is stored in the entry, not in the handle, so it stays in place when this
    // handle or a copy of it goes away.
    if (auto* e = state_ ? state_->Find(slot_, generation_) : nullptr)
        e->onComplete = std::move(callback);
    return *this;
}

TrackEntry& TrackEntry::OnEnd(Callback callback) {
    if (auto* e = state_ ? state_->Find(slot_, generation_) : nullptr)
        e->onEnd = std::move(callback);
    return *this;
}

TrackEntry& TrackEntry::OnEvent(EventCallback callback) {
    if (auto* e = state_ ? state_->Find(slot_, generation_) : nullptr)
        e->onEvent = std::move(callback);
    return *this;
}

}  // namespace engine
