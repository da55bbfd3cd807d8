/*
 * Puts tween and sequence handles in front of slots held by a manager. Queries and setters find
 * their slot by index and generation on each call, and a failed lookup ends in false, zero or no
 * effect. Setters only write to the slot, while the sequence builders hand their own index and
 * generation to the manager together with a place on the timeline. A slot with a parent is driven
 * by that parent, so pause, play, kill, delay and loop changes are accepted only where there is
 * none.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

bool TweenRef::IsActive() const { return manager_ && manager_->Get(index_, generation_); }

bool TweenRef::IsPlaying() const {
    if (!manager_) return false;
    // Climbs from the tween through the sequences that hold it. One paused level is enough for
    // false, and true needs an unpaused slot without a parent. The kNone test comes before the
    // step upwards because kNone marks the absence of a parent and is not an index to follow.
    for (const TweenManager::Slot* s = manager_->Get(index_, generation_); s;
         s = manager_->slots_[s->parent].get()) {
        if (s->paused) return false;
        if (s->parent == TweenManager::Slot::kNone) return true;
    }
    return false;
}

bool TweenRef::IsComplete() const {
    const auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    return s && s->completed;
}

int TweenRef::CompletedLoops() const {
    const auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    return s ? s->loopsDone : 0;
}

float TweenRef::Elapsed(bool includeLoops) const {
    const auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s) return 0.0f;
    if (includeLoops) return static_cast<float>(s->position);
    // position runs across all loops, so finished loops are subtracted: with loops of 2 s,
    // position 5 and two loops done, the answer is 1. A completed tween is handled first, as
    // position 6 with three loops done would give 0 instead of the full 2.
    if (s->completed) return static_cast<float>(s->duration);
    return static_cast<float>(s->position - s->loopsDone * s->duration);
}

float TweenRef::Duration(bool includeLoops) const {
    const auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s) return 0.0f;
    if (!includeLoops) return static_cast<float>(s->duration);
    // Endless tweens are stored with -1 loops, so they are answered before a total span is asked
    // for.
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(s->span());
}

void TweenRef::Pause() const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (s && s->parent == TweenManager::Slot::kNone) s->paused = true;
}

void TweenRef::Play() const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (s && s->parent == TweenManager::Slot::kNone) s->paused = false;
}

void TweenRef::Kill(bool complete) const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s || s->parent != TweenManager::Slot::kNone) return;
    if (complete)
        manager_->CompleteNow(index_);
    else
        manager_->Release(index_);
}

void TweenRef::SetEaseImpl(Ease ease) const {
    if (auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        // The setter called last wins: choosing an ease switches the curve off but leaves it
        // stored, and SetCurveImpl switches it on again.
        s->ease = ease;
        s->useCurve = false;
    }
}

void TweenRef::SetCurveImpl(const AnimationCurve& curve) const {
    if (auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        s->curve = curve;
        s->useCurve = true;
    }
}

void TweenRef::SetDelayImpl(float seconds) const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s) return;
    assert(s->parent == TweenManager::Slot::kNone && "set a delay before adding to a sequence");
    // Repeats the parent test for builds in which assert is compiled out; there the call simply
    // does nothing. A negative delay becomes 0, and a tween that has started keeps the delay it
    // had.
    if (!s->started && s->parent == TweenManager::Slot::kNone) s->delay = std::max(0.0f, seconds);
}

void TweenRef::SetLoopsImpl(int count, LoopType type) const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s) return;
    assert(s->parent == TweenManager::Slot::kNone && "set loops before adding to a sequence");
    if (s->parent != TweenManager::Slot::kNone) return;
    // Brings the count to a positive number or -1: 0 becomes 1, and -5 becomes -1.
    if (count == 0) count = 1;
    if (count < 0) count = -1;
    // A running tween keeps the loop it is in.
    if (count > 0 && s->started) count = std::max(count, s->loopsDone + 1);
    s->loops = count;
    s->loopType = type;
}

void TweenRef::SetRealTimeImpl(bool realTime) const {
    if (auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr) s->realTime = realTime;
}

void TweenRef::SetTargetImpl(const void* target) const {
    // Only the address is stored, as a key; this does not keep the target alive.
    if (auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr) s->target = target;
}

// There is room for one callable of each kind, so a second call replaces the first and an empty
// function takes it away.
void TweenRef::SetCallbackImpl(Callback which, std::function<void()> call) const {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    if (!s) return;
    switch (which) {
        case Callback::Start:
            s->onStart = std::move(call);
            break;
        case Callback::Update:
            s->onUpdate = std::move(call);
            break;
        case Callback::StepComplete:
            s->onStepComplete = std::move(call);
            break;
        case Callback::Complete:
            s->onComplete = std::move(call);
            break;
    }
}

Tween& Tween::SetRelative(bool relative) {
    auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr;
    // After the start the flag is left as it was, without notice, and the chain goes on.
    if (s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> call) {
    if (auto* s = manager_ ? manager_->Get(index_, generation_) : nullptr)
        s->onWaypoint = std::move(call);
    return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) {
    // The place says where the tween goes, so the time argument is just 0.0. A sequence handle
    // without a manager ignores the call, and the tween passed in then stays on its own.
    if (manager_) manager_->Add(index_, generation_, TweenManager::Place::Append, 0.0, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    // After appending a 2 s tween and then a 1 s tween, a joined tween starts at 2 s, together
    // with the second.
    if (manager_) manager_->Add(index_, generation_, TweenManager::Place::Join, 0.0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    // The time is passed on as given; a negative value is not caught here.
    if (manager_) manager_->Add(index_, generation_, TweenManager::Place::Insert, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (manager_)
        manager_->AddCallback(index_, generation_, TweenManager::Place::Append, 0.0,
                              std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (manager_)
        manager_->AddCallback(index_, generation_, TweenManager::Place::Insert, atSeconds,
                              std::move(call));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval adds time but no tween or callback, so it has its own manager call and takes no
    // place argument.
    if (manager_) manager_->AddInterval(index_, generation_, seconds);
    return *this;
}

}  // namespace engine
