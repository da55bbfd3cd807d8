#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AnimationCurve;
struct PathCurve;
class Time;
class Transform;

struct PathOptions {
    // Turn the object so that its up axis points along the path, the way it moves.
    bool faceAlong = false;
    // How far ahead (a fraction of the whole path) the facing looks.
    float lookAhead = 0.01f;
};

// Holds every tween and sequence and advances them once per frame, after the timed routines.
//
// Timing: a tween starts when its delay is over; only then are its start values read, its
// relative end resolved and its start callback run. Tweens advance in the order they were made.
// One made from a tween callback first advances in the next frame; one made earlier in the frame
// (a component's Update) advances in this frame's tween step. A duration of 0 completes at the
// tween step after it was made. Game-time tweens do nothing in a frame without game time.
//
// Targets: every tween has a key (the transform for transform tweens, the given pointer
// otherwise) for Kill, Pause, Play and IsTweening by target. These reach only tweens and
// sequences that are not inside a sequence; a sequence has no key unless given one. Tweens are
// not tied to their object's activation: an inactive object's tweens keep running.
//
// Callbacks of one step run in this order: start, the writes of the value each followed by update
// (and by waypoint before it, for paths), step complete at each loop end, then complete.
// A killed tween runs no further callback of any kind, whoever kills it and from wherever.
// Transforms and the callables given must stay valid while their tween lives; the engine clears
// every tween when a scene is loaded.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // World position; only x or only y (the other coordinates keep whatever they are then).
    Tween Move(Transform& transform, Vector3 end, float duration);
    Tween MoveX(Transform& transform, float endX, float duration);
    Tween MoveY(Transform& transform, float endY, float duration);
    // Position relative to the parent.
    Tween LocalMove(Transform& transform, Vector3 end, float duration);
    Tween LocalMoveX(Transform& transform, float endX, float duration);
    Tween LocalMoveY(Transform& transform, float endY, float duration);
    Tween Scale(Transform& transform, Vector3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    // World angle in degrees, positive anticlockwise. A relative rotation turns by exactly the
    // value given, whatever the mode.
    Tween Rotate(Transform& transform, float endDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform& transform, float endDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Moves through the points on a Catmull-Rom curve in the screen plane (z stays as it was),
    // at constant speed along the curve over the duration. The curve begins where the object is
    // when the tween starts; a first point that is already there is not doubled.
    Tween Path(Transform& transform, std::span<const Vector3> points, float duration,
               PathOptions options = {});
    Tween Path(Transform& transform, std::initializer_list<Vector3> points, float duration,
               PathOptions options = {}) {
        return Path(transform, std::span<const Vector3>(points.begin(), points.size()), duration,
                    options);
    }
    // Moves along a curve laid in advance (a waypoint path's), shared rather than copied: nothing
    // is laid or allocated for the tween. The object goes where the curve begins; the curve must
    // outlive the tween.
    Tween Path(Transform& transform, const PathCurve& curve, float duration,
               PathOptions options = {});

    // A value reached through a getter and a setter: a sprite's colour, an image's fill.
    Tween To(const void* target, std::function<float()> get, std::function<void(float)> set,
             float end, float duration);
    Tween VectorTo(const void* target, std::function<Vector3()> get,
                   std::function<void(Vector3)> set, Vector3 end, float duration);
    Tween ColorTo(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                  Color end, float duration);
    // Only the alpha of a colour; the other channels keep whatever they are at each step.
    Tween FadeTo(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                 float endAlpha, float duration);

    Sequence CreateSequence();

    // With complete = true, each one plays out at once first (see TweenRef::Kill).
    void Kill(const void* target, bool complete = false);
    void Pause(const void* target);
    void Play(const void* target);
    // A live tween or sequence has this key, playing or paused.
    bool IsTweening(const void* target) const;

    // The frame's tween step; the engine calls it once per frame.
    void Tick();
    // Kills every tween without callbacks (a scene load).
    void Clear();
    // Live tweens and sequences, a sequence's contents not counted apart.
    int count() const { return live_; }
    // Makes room for `tweens` more to start, on top of those live, without allocating (a
    // sequence and each tween in it take one each). Room only grows.
    void Reserve(size_t tweens);

private:
    friend class TweenRef;
    friend class Tween;
    friend class Sequence;
    struct Slot;
    enum class Property : uint8_t;
    enum class Place { Append, Join, Insert };

    uint32_t Create(const void* target, Property property, float duration);
    void Grow(size_t slots);
    Tween Handle(uint32_t index);
    Tween MakeTransform(Transform& transform, Property property, Vector3 end, float duration);
    Slot* Get(uint32_t index, uint32_t generation) const;
    bool Alive(uint32_t index, uint32_t generation) const;
    bool Halted(const Slot& slot, uint32_t index, uint32_t generation) const;

    void Advance(uint32_t index, double seconds);
    bool Begin(uint32_t index);
    bool Forward(uint32_t index, double position);
    bool EndLoop(uint32_t index);
    bool Seek(uint32_t index, double position);
    bool Write(uint32_t index, int loop, float fraction, bool events);
    bool WriteSequence(uint32_t index, int loop, float fraction, bool events);
    bool MoveHead(uint32_t index, double head, bool events);
    bool WritePath(uint32_t index, int loop, float fraction, bool events);
    void CompleteNow(uint32_t index);
    void Release(uint32_t index);
    void Recycle();

    void Add(uint32_t index, uint32_t generation, Place place, double at, const TweenRef& tween);
    void AddCallback(uint32_t index, uint32_t generation, Place place, double at,
                     std::function<void()> call);
    void AddInterval(uint32_t index, uint32_t generation, double seconds);

    const Time& time_;
    std::vector<std::unique_ptr<Slot>> slots_;  // stable: callbacks may make tweens mid-step
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;  // reused once no callback can be running
    std::vector<uint32_t> order_;     // top-level tweens in creation order
    int live_ = 0;
    int running_ = 0;  // depth of steps that may be running callbacks
};

}  // namespace engine
