#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class AnimationCurve;
class TweenManager;

// How a tween with more than one loop carries on after each loop.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // start the next loop where the last ended: each loop adds the full change
};

// How a rotation reaches its end angle.
enum class RotateMode {
    Shortest,   // the shorter way round, never more than 180 degrees
    Beyond360,  // the full difference, so 0 to 720 turns twice
};

// Names one tween or sequence held by the TweenManager. A small value: copies name the same
// tween. Once the tween is killed or has completed, the handle is dead and every call on it does
// nothing (queries answer false or 0), also after its storage has been reused for another tween.
//
// A tween inside a sequence belongs to the sequence: Pause, Play and Kill on it do nothing, and
// its delay and loops are fixed when it is added.
class TweenRef {
public:
    TweenRef() = default;

    // Not killed and not yet finished. Stays true during the tween's own complete callback.
    bool IsActive() const;
    // Active and neither it nor the sequence holding it is paused. True during a delay.
    bool IsPlaying() const;
    // The last loop has ended: true only inside the final step-complete and complete callbacks.
    bool IsComplete() const;
    int CompletedLoops() const;
    // Seconds played since the delay ended, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless). For a sequence, its timeline.
    float Duration(bool includeLoops = true) const;

    // Paused from inside one of its own callbacks, a tween holds right there and drops the rest
    // of the frame; a sequence first plays the frame's stretch of its timeline.
    void Pause() const;
    void Play() const;
    // With complete = true the rest of the tween plays out at once, with its callbacks, before it
    // dies (an endless tween plays to the end of its current loop and never calls complete).
    void Kill(bool complete = false) const;

    bool operator==(const TweenRef&) const = default;

protected:
    TweenRef(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    void SetEaseImpl(Ease ease) const;
    void SetCurveImpl(const AnimationCurve& curve) const;
    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int count, LoopType type) const;
    void SetRealTimeImpl(bool realTime) const;
    void SetTargetImpl(const void* target) const;
    enum class Callback { Start, Update, StepComplete, Complete };
    void SetCallbackImpl(Callback which, std::function<void()> call) const;

    friend class TweenManager;
    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// The settings shared by tweens and sequences. Each returns the handle so calls chain. Settings
// that shape the start (delay, relative) are read when the tween starts; ease, loops, clock and
// callbacks may change while it runs.
template <class Self>
class TweenSettings : public TweenRef {
public:
    Self& SetEase(Ease ease) {
        SetEaseImpl(ease);
        return self();
    }
    // The curve's keys span the tween's loop: its first key's time maps to the start, its last
    // key's time to the end. The curve is copied.
    Self& SetEase(const AnimationCurve& curve) {
        SetCurveImpl(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return self();
    }
    // count 1 plays once, -1 loops forever; 0 counts as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        SetLoopsImpl(count, type);
        return self();
    }
    // Real time runs while the game is paused (time scale 0); game time, the default, stalls.
    Self& SetRealTime(bool realTime = true) {
        SetRealTimeImpl(realTime);
        return self();
    }
    // Replaces the key used by the manager's kill, pause and play by target.
    Self& SetTarget(const void* target) {
        SetTargetImpl(target);
        return self();
    }

    // Once, when the delay is over and the start values have been read.
    Self& OnStart(std::function<void()> call) { return Set(Callback::Start, std::move(call)); }
    // After every write of the value: each step, and at each loop end it crosses.
    Self& OnUpdate(std::function<void()> call) { return Set(Callback::Update, std::move(call)); }
    // At the end of each loop, the last one included.
    Self& OnStepComplete(std::function<void()> call) {
        return Set(Callback::StepComplete, std::move(call));
    }
    // Once, after the last loop; never for an endless tween.
    Self& OnComplete(std::function<void()> call) {
        return Set(Callback::Complete, std::move(call));
    }

protected:
    TweenSettings() = default;
    TweenSettings(TweenManager* manager, uint32_t index, uint32_t generation)
        : TweenRef(manager, index, generation) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(Callback which, std::function<void()> call) {
        SetCallbackImpl(which, std::move(call));
        return self();
    }
};

// A single tween: a value (a transform's position, scale or angle, a colour, a float) going from
// where it is when the tween starts to an end value.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;

    // The end value is read as an offset from the start value (for a path, every point is).
    Tween& SetRelative(bool relative = true);
    // Path tweens: the index of the given point just reached (in reverse order on the way back).
    Tween& OnWaypoint(std::function<void(int)> call);

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : TweenSettings(manager, index, generation) {}
};

// A timeline of tweens and callbacks that plays as one tween. Build it before it starts (in the
// frame it is made); a tween added to it must be fresh (not started, in no other sequence, not
// endless). The sequence owns what it holds: it drives them, and killing it kills them.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the current end of the timeline (the tween's own delay comes first).
    Sequence& Append(const TweenRef& tween);
    // At the same place as the last tween or callback appended or joined.
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);
    // Lengthens the timeline by an empty stretch.
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : TweenSettings(manager, index, generation) {}
};

}  // namespace engine
