/*
 * Plays tweens and sequences held in pooled slots, which handles name by index and generation. The
 * factory methods record the end value; Tick walks order_ and gives each running top-level tween
 * its time through Advance, which waits out the delay, reads the start value in Begin and plays on
 * through Forward. Forward closes loops with EndLoop and sets values with Write, which for a
 * sequence moves a play head that drives the child tweens. Callbacks may kill or create tweens, so
 * the generation is checked again after them. Released slots are reset for reuse by Recycle, once
 * running_ is 0.
 */
#include "engine/tween/TweenManager.h"

#include "engine/math/CatmullRom.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Keeps 60 ticks of 1/60 s equal to one second despite rounding.
constexpr double kEpsilon = 1e-6;
constexpr size_t kCurveKeys = 8;
// The steps of the longest sequence the game builds (five) with one to spare.
constexpr size_t kSequenceSteps = 6;
constexpr size_t kFirstSlots = 32;
// Stands for no slot: as a parent it marks a top-level tween, as the child of a timeline entry it
// marks a callback.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The callable is moved out while it runs, so a callback that replaces itself (or is dropped
// with its tween) is not destroyed mid-call.
template <class F, class... Args>
void Call(F& member, Args... args) {
    if (!member) return;
    F call = std::move(member);
    call(args...);
    // A callable set during the call wins; otherwise the old one goes back for the next step or
    // loop. The slot must still exist here, one reason why Recycle waits until nothing is running.
    if (!member) member = std::move(call);
}

}  // namespace

// Single values use channel 0 alone, vectors 0 to 2 and colours 0 to 3. Begin calls this after the
// delay, so a tween starts from wherever the value is by then.
TweenManager::Slot::Channels TweenManager::Slot::Read() const {
    Channels c;
    auto put = [&c](Vector3 v) {
        c.v[0] = v.x;
        c.v[1] = v.y;
        c.v[2] = v.z;
    };
    switch (property) {
        case Property::Float:
            c.v[0] = getFloat();
            break;
        case Property::Vector:
            put(getVector());
            break;
        case Property::Color: {
            const Color k = getColor();
            c.v[0] = k.r;
            c.v[1] = k.g;
            c.v[2] = k.b;
            c.v[3] = k.a;
            break;
        }
        case Property::Alpha:
            c.v[0] = getColor().a;
            break;
        case Property::Position:
            put(transform->position());
            break;
        case Property::PositionX:
            c.v[0] = transform->position().x;
            break;
        case Property::PositionY:
            c.v[0] = transform->position().y;
            break;
        case Property::LocalPosition:
            put(transform->localPosition());
            break;
        case Property::LocalPositionX:
            c.v[0] = transform->localPosition().x;
            break;
        case Property::LocalPositionY:
            c.v[0] = transform->localPosition().y;
            break;
        case Property::Scale:
            put(transform->localScale());
            break;
        case Property::Angle:
            c.v[0] = transform->angle();
            break;
        case Property::LocalAngle:
            c.v[0] = transform->localAngle();
            break;
        // A path takes its start in BuildPath and a sequence has no value of its own, so neither
        // has anything to read.
        case Property::Path:
        case Property::Sequence:
            break;
    }
    return c;
}

void TweenManager::Slot::Write(const Channels& c) {
    const Vector3 v{c.v[0], c.v[1], c.v[2]};
    switch (property) {
        case Property::Float:
            setFloat(c.v[0]);
            break;
        case Property::Vector:
            setVector(v);
            break;
        case Property::Color:
            setColor({c.v[0], c.v[1], c.v[2], c.v[3]});
            break;
        case Property::Alpha:
            // Only alpha belongs to this tween. The colour is read again at each write, so changes
            // made meanwhile to red, green or blue are kept.
            setColor(getColor().WithAlpha(c.v[0]));
            break;
        case Property::Position:
            transform->SetPosition(v);
            break;
        case Property::PositionX: {
            // The position is read afresh and one axis replaced, so a MoveX and a MoveY can run on
            // the same transform without undoing each other.
            Vector3 p = transform->position();
            p.x = c.v[0];
            transform->SetPosition(p);
            break;
        }
        case Property::PositionY: {
            Vector3 p = transform->position();
            p.y = c.v[0];
            transform->SetPosition(p);
            break;
        }
        case Property::LocalPosition:
            transform->SetLocalPosition(v);
            break;
        case Property::LocalPositionX: {
            Vector3 p = transform->localPosition();
            p.x = c.v[0];
            transform->SetLocalPosition(p);
            break;
        }
        case Property::LocalPositionY: {
            Vector3 p = transform->localPosition();
            p.y = c.v[0];
            transform->SetLocalPosition(p);
            break;
        }
        case Property::Scale:
            transform->SetLocalScale(v);
            break;
        case Property::Angle:
            transform->SetAngle(c.v[0]);
            break;
        case Property::LocalAngle:
            transform->SetLocalAngle(c.v[0]);
            break;
        case Property::Path:
        case Property::Sequence:
            break;
    }
}

float TweenManager::Slot::Progress(float fraction) const {
    // The fraction is mapped onto the span of the curve's keys: with keys from 0.5 to 2.5, a
    // fraction of 0.25 reads the curve at 1.0.
    if (useCurve)
        return curve.Evaluate(curve.startTime() + fraction * (curve.endTime() - curve.startTime()));
    return Evaluate(ease, fraction);
}

// Runs from Begin, so an owned path is laid from the transform's position after the delay, while a
// shared curve is used as it was laid. The z value is kept because WritePath restores it at each
// write, whatever z the points have.
void TweenManager::Slot::BuildPath() {
    pathZ = transform->position().z;
    if (!sharedPath) ownPath.Lay(transform->position(), points, relative);
}

// Slot has a kNone of its own, and its fields are compared with the one above, so the two must
// agree.
TweenManager::TweenManager(const Time& time) : time_(time) { static_assert(kNone == Slot::kNone); }

// Defined here, where Slot is complete, because destroying the unique_ptr<Slot> elements needs the
// full type.
TweenManager::~TweenManager() = default;

void TweenManager::Grow(size_t grow) {
    free_.reserve(slots_.size() + grow);
    // Every slot may be released in one frame (a cleared field kills them all).
    released_.reserve(slots_.size() + grow);
    order_.reserve(slots_.size() + grow);
    // Taken lowest first: the free list is a stack.
    free_.insert(free_.begin(), grow, 0);
    // Counts from the old size, so it must run before the slots are added. With 32 slots and grow
    // 32, free_[0] gets 63 and free_[31] gets 32; the back is popped first, so indices already
    // free go out before 32, then 33 follows.
    for (size_t i = 0; i < grow; ++i) free_[i] = static_cast<uint32_t>(slots_.size() + grow - 1 - i);
    for (size_t i = 0; i < grow; ++i) {
        // Each slot has its own heap block, so Slot references held across a callback stay valid
        // when that callback creates tweens and slots_ reallocates.
        slots_.push_back(std::make_unique<Slot>());
        // Designer curves have a handful of keys and sequences a handful of steps: room for them
        // now, so that a reused slot never allocates to take one.
        slots_.back()->curve.ReserveKeys(kCurveKeys);
        slots_.back()->entries.reserve(kSequenceSteps);
    }
}

// Counts free slots, not all slots, so this makes room for that many tweens on top of those now
// held. Released slots count only after Recycle.
void TweenManager::Reserve(size_t tweens) {
    if (free_.size() < tweens) Grow(tweens - free_.size());
}

// Fields not set here rely on the defaults of a new slot or on those Recycle restored. The index
// goes to the end of order_, so older tweens are stepped first. If nothing was reserved, the pool
// grows to 32, 64, then 128 slots.
uint32_t TweenManager::Create(const void* target, Property property, float duration) {
    // Out of storage: as much again as there is, so that a busier moment than any before
    // allocates once, and the next ones up to twice that not at all.
    if (free_.empty()) Grow(std::max<size_t>(kFirstSlots, slots_.size()));
    const uint32_t index = free_.back();
    free_.pop_back();
    Slot& s = *slots_[index];
    s.live = true;
    s.property = property;
    s.target = target;
    s.duration = std::max(0.0f, duration);
    s.ease = property == Property::Sequence ? Ease::Linear : Ease::OutQuad;
    order_.push_back(index);
    ++live_;
    return index;
}

Tween TweenManager::Handle(uint32_t index) { return Tween(this, index, slots_[index]->generation); }

// The transform's address also serves as the target for Kill, Pause and Play. It is held as a
// plain pointer, so the tween must be killed before the transform is destroyed. The end is stored
// as given; Begin decides whether it is absolute or an offset.
Tween TweenManager::MakeTransform(Transform& transform, Property property, Vector3 end,
                                  float duration) {
    const uint32_t index = Create(&transform, property, duration);
    Slot& s = *slots_[index];
    s.transform = &transform;
    s.end.v[0] = end.x;
    s.end.v[1] = end.y;
    s.end.v[2] = end.z;
    return Handle(index);
}

Tween TweenManager::Move(Transform& transform, Vector3 end, float duration) {
    return MakeTransform(transform, Property::Position, end, duration);
}

Tween TweenManager::MoveX(Transform& transform, float endX, float duration) {
    // The 0 is filler: a one-axis property reads and writes channel 0 alone.
    return MakeTransform(transform, Property::PositionX, {endX, 0.0f}, duration);
}

Tween TweenManager::MoveY(Transform& transform, float endY, float duration) {
    return MakeTransform(transform, Property::PositionY, {endY, 0.0f}, duration);
}

Tween TweenManager::LocalMove(Transform& transform, Vector3 end, float duration) {
    return MakeTransform(transform, Property::LocalPosition, end, duration);
}

Tween TweenManager::LocalMoveX(Transform& transform, float endX, float duration) {
    return MakeTransform(transform, Property::LocalPositionX, {endX, 0.0f}, duration);
}

Tween TweenManager::LocalMoveY(Transform& transform, float endY, float duration) {
    return MakeTransform(transform, Property::LocalPositionY, {endY, 0.0f}, duration);
}

Tween TweenManager::Scale(Transform& transform, Vector3 end, float duration) {
    return MakeTransform(transform, Property::Scale, end, duration);
}

Tween TweenManager::Scale(Transform& transform, float end, float duration) {
    return MakeTransform(transform, Property::Scale, {end, end, end}, duration);
}

Tween TweenManager::Rotate(Transform& transform, float endDegrees, float duration,
                           RotateMode mode) {
    Tween tween = MakeTransform(transform, Property::Angle, {endDegrees, 0.0f}, duration);
    // Read in Begin, so it is early enough to set the mode after the slot has been made.
    slots_[tween.index_]->rotateMode = mode;
    return tween;
}

Tween TweenManager::LocalRotate(Transform& transform, float endDegrees, float duration,
                                RotateMode mode) {
    Tween tween = MakeTransform(transform, Property::LocalAngle, {endDegrees, 0.0f}, duration);
    slots_[tween.index_]->rotateMode = mode;
    return tween;
}

Tween TweenManager::Path(Transform& transform, std::span<const Vector3> points, float duration,
                         PathOptions options) {
    const uint32_t index = Create(&transform, Property::Path, duration);
    Slot& s = *slots_[index];
    s.transform = &transform;
    s.points.assign(points.begin(), points.end());
    s.pathOptions = options;
    // The curve is laid when the tween starts; its storage is taken now.
    const size_t samples = 1 + points.size() * catmull_rom::kSamplesPerSegment;
    // One node more than there are points, for the transform's own position at the front: 3 points
    // make 4 nodes and 3 segments.
    s.ownPath.nodes.reserve(points.size() + 1);
    s.ownPath.samples.reserve(samples);
    s.ownPath.distances.reserve(samples);
    s.ownPath.waypoints.reserve(points.size());
    return Handle(index);
}

Tween TweenManager::Path(Transform& transform, const PathCurve& curve, float duration,
                         PathOptions options) {
    const uint32_t index = Create(&transform, Property::Path, duration);
    Slot& s = *slots_[index];
    s.transform = &transform;
    // Held by address and not copied, so the curve must outlive the tween.
    s.sharedPath = &curve;
    s.pathOptions = options;
    return Handle(index);
}

// The target is only a key for Kill, Pause, Play and IsTweening and is never dereferenced here.
// The getter runs in Begin and the setter at each write, so what they capture must last as long as
// the tween does.
Tween TweenManager::To(const void* target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration) {
    assert(get && set);
    const uint32_t index = Create(target, Property::Float, duration);
    Slot& s = *slots_[index];
    s.getFloat = std::move(get);
    s.setFloat = std::move(set);
    s.end.v[0] = end;
    return Handle(index);
}

Tween TweenManager::VectorTo(const void* target, std::function<Vector3()> get,
                             std::function<void(Vector3)> set, Vector3 end, float duration) {
    assert(get && set);
    const uint32_t index = Create(target, Property::Vector, duration);
    Slot& s = *slots_[index];
    s.getVector = std::move(get);
    s.setVector = std::move(set);
    s.end.v[0] = end.x;
    s.end.v[1] = end.y;
    s.end.v[2] = end.z;
    return Handle(index);
}

Tween TweenManager::ColorTo(const void* target, std::function<Color()> get,
                            std::function<void(Color)> set, Color end, float duration) {
    assert(get && set);
    const uint32_t index = Create(target, Property::Color, duration);
    Slot& s = *slots_[index];
    s.getColor = std::move(get);
    s.setColor = std::move(set);
    s.end.v[0] = end.r;
    s.end.v[1] = end.g;
    s.end.v[2] = end.b;
    s.end.v[3] = end.a;
    return Handle(index);
}

Tween TweenManager::FadeTo(const void* target, std::function<Color()> get,
                           std::function<void(Color)> set, float endAlpha, float duration) {
    assert(get && set);
    const uint32_t index = Create(target, Property::Alpha, duration);
    Slot& s = *slots_[index];
    s.getColor = std::move(get);
    s.setColor = std::move(set);
    s.end.v[0] = endAlpha;
    return Handle(index);
}

// Starts with no target and a duration of 0; Add, AddCallback and AddInterval lengthen it while it
// is being built.
Sequence TweenManager::CreateSequence() {
    const uint32_t index = Create(nullptr, Property::Sequence, 0.0f);
    return Sequence(this, index, slots_[index]->generation);
}

// Turns a handle into its slot, or null when the index is out of range, the slot is dead, or its
// generation has moved on because the tween was released.
TweenManager::Slot* TweenManager::Get(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    Slot* s = slots_[index].get();
    return s->live && s->generation == generation ? s : nullptr;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    return Get(index, generation) != nullptr;
}

// Tells the playing code to stop after a callback. A pause is ignored while the tween is being
// completed by CompleteNow, since that must play through to the end.
bool TweenManager::Halted(const Slot& slot, uint32_t index, uint32_t generation) const {
    return !Alive(index, generation) || (slot.paused && !slot.completing);
}

void TweenManager::Kill(const void* target, bool complete) {
    // Tweens made by the callbacks of a completing one are not part of this kill.
    const size_t count = order_.size();
    for (size_t i = 0; i < count && i < order_.size(); ++i) {
        const uint32_t index = order_[i];
        const Slot& s = *slots_[index];
        // Tweens inside a sequence are passed over even when their own target matches: they stop
        // only with the sequence, which is found by its own target.
        if (!s.live || s.parent != kNone || s.target != target) continue;
        if (complete)
            CompleteNow(index);
        else
            Release(index);
    }
}

void TweenManager::Pause(const void* target) {
    for (uint32_t index : order_) {
        Slot& s = *slots_[index];
        if (s.live && s.parent == kNone && s.target == target) s.paused = true;
    }
}

void TweenManager::Play(const void* target) {
    for (uint32_t index : order_) {
        Slot& s = *slots_[index];
        if (s.live && s.parent == kNone && s.target == target) s.paused = false;
    }
}

// Paused tweens and those still waiting out a delay count as well; tweens inside a sequence do
// not.
bool TweenManager::IsTweening(const void* target) const {
    for (uint32_t index : order_) {
        const Slot& s = *slots_[index];
        if (s.live && s.parent == kNone && s.target == target) return true;
    }
    return false;
}

void TweenManager::Tick() {
    const double game = time_.deltaTime();
    const double real = time_.unscaledDeltaTime();
    // While this is above 0, Clear leaves order_ in place and no slot is recycled, so the walk by
    // index and the Slot references below hold through callbacks.
    ++running_;
    // Tweens made during this step wait for the next one.
    const size_t count = order_.size();
    for (size_t i = 0; i < count && i < order_.size(); ++i) {
        const uint32_t index = order_[i];
        const Slot& s = *slots_[index];
        if (!s.live || s.parent != kNone || s.paused) continue;
        const double seconds = s.realTime ? real : game;
        // With a time scale of 0 a game-time tween gets nothing, not even towards its delay, while
        // a real-time tween goes on.
        if (seconds > 0.0) Advance(index, seconds);
    }
    --running_;
    size_t kept = 0;
    for (uint32_t index : order_) {
        const Slot& s = *slots_[index];
        // Tweens that joined a sequence drop out here too, since the sequence drives them. This
        // must come before Recycle: an index that was free while still listed could be listed
        // twice after reuse, and its tween would be stepped twice a frame.
        if (s.live && s.parent == kNone) order_[kept++] = index;
    }
    order_.resize(kept);
    if (running_ == 0) Recycle();
}

// Drops everything without running a callback, complete callbacks included. Children of a sequence
// are released along with it, and Release ignores a slot that is already dead.
void TweenManager::Clear() {
    for (uint32_t index : order_) Release(index);
    if (running_ > 0) return;  // the running step tidies up after itself
    order_.clear();
    Recycle();
}

void TweenManager::Advance(uint32_t index, double seconds) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    if (!s.started) {
        s.waited += seconds;
        if (s.waited + kEpsilon < s.delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 and 0.51 waited, the tween plays
        // its first 0.01 in this same step. The clamp covers a delay that ended early within
        // kEpsilon.
        seconds = std::max(0.0, s.waited - s.delay);
        if (!Begin(index)) return;
    }
    if (Forward(index, s.position + seconds) && s.completed && Alive(index, generation))
        Release(index);
}

// Reads the start values, works out the finish and runs the start callback. started is set first,
// so a tween paused from that callback resumes without starting again. False means the caller must
// not play on.
bool TweenManager::Begin(uint32_t index) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    s.started = true;
    if (s.property == Property::Path) {
        s.BuildPath();
    } else if (s.property != Property::Sequence) {
        s.start = s.Read();
        // The getter is user code and may have killed the tween.
        if (!Alive(index, generation)) return false;
        for (int c = 0; c < s.channels(); ++c)
            s.finish.v[c] = s.relative ? s.start.v[c] + s.end.v[c] : s.end.v[c];
        const bool angle = s.property == Property::Angle || s.property == Property::LocalAngle;
        // From 350 to 10 degrees the difference is 20, so the finish is 370 and the turn does not
        // run back through 340 degrees. A relative end is already a difference and is used as it
        // is.
        if (angle && !s.relative && s.rotateMode == RotateMode::Shortest)
            s.finish.v[0] = s.start.v[0] + DeltaAngle(s.start.v[0], s.end.v[0]);
        for (int c = 0; c < s.channels(); ++c) s.change.v[c] = s.finish.v[c] - s.start.v[c];
    }
    Call(s.onStart);
    return !Halted(s, index, generation);
}

// Plays the tween on its own clock from where it is to `to`, running every callback on the way.
// False when whoever drives it must stop: it was killed, or paused from one of its callbacks
// (the rest of the time is dropped).
bool TweenManager::Forward(uint32_t index, double to) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    if (s.duration <= 0.0) {
        // All its loops end at once; an endless one ends one loop per step.
        const int count = s.loops < 0 ? 1 : s.loops - s.loopsDone;
        for (int i = 0; i < count && !s.completed; ++i)
            if (!EndLoop(index)) return false;
        return true;
    }
    bool wrote = false;
    // Closes each loop whose end lies within reach, then writes the remainder. With duration 0.5,
    // position 0.4 and to 1.2 in an endless tween, loops end at 0.5 and 1.0, and the third is
    // written at 0.2 / 0.5 = 0.4.
    while (!s.completed && (s.loops < 0 || s.loopsDone < s.loops)) {
        const double boundary = (s.loopsDone + 1) * s.duration;
        if (boundary > to + kEpsilon) break;
        s.position = boundary;
        if (!EndLoop(index)) return false;
        wrote = true;
    }
    if (s.completed) return true;
    // A boundary may be taken up to kEpsilon early, so to can lie just below position; the clock
    // must not step back.
    s.position = std::max(s.position, to);
    const double local = s.position - s.loopsDone * s.duration;
    // Landing exactly on a loop end writes nothing more, or the value would jump to the start of
    // the next loop before the end was ever seen. If no loop ended, the write happens even at 0.
    if (local > kEpsilon || !wrote) {
        const float fraction = static_cast<float>(std::min(1.0, local / s.duration));
        if (!Write(index, s.loopsDone, fraction, true)) return false;
        Call(s.onUpdate);
        if (Halted(s, index, generation)) return false;
    }
    return true;
}

// Writes the exact end of the loop, then runs update, step-complete and, after the last loop,
// complete, in that order. The loop is counted and completed set before step-complete runs, so
// that callback sees the new count. False stops Forward.
bool TweenManager::EndLoop(uint32_t index) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    if (!Write(index, s.loopsDone, 1.0f, true)) return false;
    Call(s.onUpdate);
    if (Halted(s, index, generation)) return false;
    ++s.loopsDone;
    const bool last = s.loops >= 0 && s.loopsDone >= s.loops;
    s.completed = last;
    Call(s.onStepComplete);
    // After the last loop a pause no longer holds anything back: only a kill keeps the complete
    // callback from running.
    if (!last) return !Halted(s, index, generation);
    if (!Alive(index, generation)) return false;
    Call(s.onComplete);
    return Alive(index, generation);
}

// Puts the tween at a point of its own clock without running its callbacks (except update):
// a sequence playing backwards or rewinding for its next loop.
bool TweenManager::Seek(uint32_t index, double to) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    int done = 0, loop = 0;
    float fraction = 0.0f;
    if (s.duration > 0.0) {
        done = std::max(0, static_cast<int>(std::floor((to + kEpsilon) / s.duration)));
        if (s.loops >= 0) done = std::min(done, s.loops);
        const double local = to - done * s.duration;
        // A time on a loop boundary means the end of the earlier loop, not the start of the next.
        // With duration 1 and 3 loops, 2.0 gives loop 1 at fraction 1, while 2.25 gives loop 2 at
        // fraction 0.25.
        if (done > 0 && local <= kEpsilon) {
            loop = done - 1;
            fraction = 1.0f;
        } else {
            loop = done;
            fraction = static_cast<float>(std::clamp(local / s.duration, 0.0, 1.0));
        }
    }
    s.position = std::max(0.0, to);
    s.loopsDone = done;
    s.completed = s.loops >= 0 && done >= s.loops;
    if (!Write(index, loop, fraction, false)) return false;
    Call(s.onUpdate);
    return Alive(index, generation);
}

// Sets the value for one point of one loop, where loop counts from 0 and fraction is the time
// within it before easing. events matters only to paths and sequences. False means that the tween
// was killed on the way.
bool TweenManager::Write(uint32_t index, int loop, float fraction, bool events) {
    Slot& s = *slots_[index];
    if (s.property == Property::Sequence) return WriteSequence(index, loop, fraction, events);
    if (s.property == Property::Path) return WritePath(index, loop, fraction, events);
    const uint32_t generation = s.generation;
    // Odd loops of a yoyo run the time backwards through the same ease, so the way back mirrors
    // the way out.
    const bool back = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float progress = s.Progress(back ? 1.0f - fraction : fraction);
    // Incremental loops add the full change once per finished loop: with start 0, change 10, loop
    // 2 and progress 0.5, the value is 10 * 2.5 = 25.
    const float laps = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    Slot::Channels value;
    for (int c = 0; c < s.channels(); ++c) {
        // Blended in the first loop so that both ends come out exact.
        value.v[c] = laps == 0.0f ? s.start.v[c] * (1.0f - progress) + s.finish.v[c] * progress
                                  : s.start.v[c] + s.change.v[c] * (laps + progress);
    }
    s.Write(value);
    return Alive(index, generation);
}

bool TweenManager::WritePath(uint32_t index, int loop, float fraction, bool events) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    const bool back = yoyo && loop % 2 == 1;
    // An ease that overshoots, such as OutBack, would ask for a point beyond the path, so progress
    // is held between 0 and 1.
    const float progress = Clamp01(s.Progress(back ? 1.0f - fraction : fraction));
    const PathCurve& path = s.path();
    const Vector3 here = path.PointAt(progress);
    Vector3 position = here;
    if (s.loopType == LoopType::Incremental && loop > 0)
        position += path.span() * static_cast<float>(loop);
    position.z = s.pathZ;
    s.transform->SetPosition(position);

    if (s.pathOptions.faceAlong) {
        // A lower limit on the look-ahead keeps the two sampled points apart, so a direction can
        // be formed. On the way back it is negated, to face the way of travel.
        const float ahead = std::max(s.pathOptions.lookAhead, 1e-4f);
        const float forward = back ? -ahead : ahead;
        Vector3 direction = path.PointAt(progress + forward) - here;
        // At the far end there is nothing ahead: keep the heading of the last stretch.
        if (direction.SqrMagnitude() < 1e-12f) direction = here - path.PointAt(progress - forward);
        // Angles count from straight up: direction (0, 1) gives 0 and (1, 0) gives -90. With no
        // usable direction the angle is left as it was.
        if (direction.SqrMagnitude() >= 1e-12f)
            s.transform->SetAngle(std::atan2(-direction.x, direction.y) * kRad2Deg);
    }

    if (loop != s.progressLoop) {
        // The point a loop begins on counts as reached, except where a back-and-forth turns.
        s.progressLoop = loop;
        s.lastProgress = !yoyo || loop == 0 ? -1.0f : (back ? 1.0f : 0.0f);
    }
    const float last = s.lastProgress;
    // Moved on even when no events are wanted, so a seek shifts the mark and the points it skipped
    // are not reported later.
    s.lastProgress = progress;
    if (!events || !s.onWaypoint) return true;
    const std::vector<float>& waypoints = path.waypoints;
    const int count = static_cast<int>(waypoints.size());
    if (progress > last) {
        for (int i = 0; i < count; ++i) {
            // The stretch excludes where it began and includes where it ends, so no point is
            // reported twice: going from 0.4 to 0.7 reports points at 0.5 and 0.7, not at 0.4. The
            // -1 set for a new loop lets a point at 0 count.
            if (waypoints[i] <= last || waypoints[i] > progress) continue;
            Call(s.onWaypoint, i);
            if (Halted(s, index, generation)) return false;
        }
    } else if (progress < last) {
        for (int i = count - 1; i >= 0; --i) {
            // The same rule on the way back: the end of the stretch is included and its beginning
            // left out, so a point at 1 is not reported again at the turn.
            if (waypoints[i] >= last || waypoints[i] < progress) continue;
            Call(s.onWaypoint, i);
            if (Halted(s, index, generation)) return false;
        }
    }
    return true;
}

bool TweenManager::WriteSequence(uint32_t index, int loop, float fraction, bool events) {
    Slot& s = *slots_[index];
    const bool back = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    // A new loop either rewinds the timeline or, for a yoyo, turns round where the head stands.
    // Rewinding to -1 and not 0 puts the head before callbacks placed at 0, so they run again in
    // the new loop.
    if (loop != s.headLoop) {
        // Restarting (incremental counts as restarting for a sequence): rewind what it holds.
        if (s.loopType != LoopType::Yoyo && !MoveHead(index, -1.0, false)) return false;
        s.headLoop = loop;
    }
    return MoveHead(index, s.duration * s.Progress(back ? 1.0f - fraction : fraction), events);
}

// Moves a sequence's play head along its timeline. Forwards, it runs the callbacks it passes and
// plays its tweens with theirs; backwards, it runs the callbacks it passes and only seeks its
// tweens. Entries run in timeline order of their places. Only a kill stops it midway: a pause
// from a callback takes effect once the stretch has been played, so nothing due is skipped.
bool TweenManager::MoveHead(uint32_t index, double to, bool events) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    if (to >= s.head) {
        for (size_t i = 0; i < s.entries.size(); ++i) {
            Slot::Entry& e = s.entries[i];
            // Entries are kept sorted by time, so nothing after this one is due either.
            if (e.at > to) break;
            if (e.child == kNone) {
                if (events && e.at > s.head) {
                    Call(e.call);
                    if (!Alive(index, generation)) return false;
                }
                continue;
            }
            Slot& c = *slots_[e.child];
            // The first time the head gets to a child in a loop, its clock is reset. Its start
            // value is read only once, when first reached, so it can follow on from an earlier
            // child; later loops reuse that value.
            const bool reaching = !e.reached;
            if (reaching) {
                e.reached = true;
                c.position = 0.0;
                c.loopsDone = 0;
                c.completed = false;
                if (!c.started) Begin(e.child);
                if (!Alive(index, generation)) return false;
            }
            // Capped at the child's own length: a child at 1.0 lasting 0.5 is played to its end
            // when the head jumps from 0.9 to 2.0. A child just reached is played even at target
            // 0, so its start or a zero-length child is not missed.
            const double target = std::min(to - e.at, c.span());
            if (target > c.position || reaching) {
                if (events)
                    Forward(e.child, target);
                else
                    Seek(e.child, target);
                if (!Alive(index, generation)) return false;
            }
        }
    } else {
        // Undone last to first, so where several children drive one value, the earliest has the
        // final word.
        for (size_t i = s.entries.size(); i-- > 0;) {
            Slot::Entry& e = s.entries[i];
            if (e.child == kNone) {
                // Includes the point arrived at and leaves out the one departed from: moving from
                // 2 back to 1 runs callbacks at 1.5 and 1 but not the one at 2, which ran on the
                // way there.
                if (events && e.at >= to && e.at < s.head) {
                    Call(e.call);
                    if (!Alive(index, generation)) return false;
                }
                continue;
            }
            if (!e.reached) continue;
            Slot& c = *slots_[e.child];
            if (to < e.at) {
                // Back before its start: a nested sequence's own callbacks at 0 run again when
                // it is reached again.
                e.reached = false;
                Seek(e.child, 0.0);
                if (!Alive(index, generation)) return false;
                if (c.property == Property::Sequence) {
                    MoveHead(e.child, -1.0, false);
                    c.headLoop = 0;
                    if (!Alive(index, generation)) return false;
                }
                continue;
            }
            const double target = std::min(to - e.at, c.span());
            if (target < c.position) {
                Seek(e.child, target);
                if (!Alive(index, generation)) return false;
            }
        }
    }
    // Stored only after the whole stretch, because the tests above compare each entry with the old
    // place of the head.
    s.head = to;
    return true;
}

// Plays the rest of the tween at once and then releases it, skipping what is left of the delay.
// running_ is raised so that a Clear from one of the callbacks cannot recycle this slot while it
// is in use.
void TweenManager::CompleteNow(uint32_t index) {
    Slot& s = *slots_[index];
    const uint32_t generation = s.generation;
    ++running_;
    s.completing = true;
    if (s.started || Begin(index)) {
        // An endless tween has no final end, so it plays to the end of its current loop: with
        // duration 2 and 3 loops done, that is 8.
        const double end = s.loops >= 0 ? s.span() : (s.loopsDone + 1) * s.duration;
        Forward(index, end);
    }
    if (Alive(index, generation)) Release(index);
    --running_;
}

// Kills the tween and, for a sequence, what it holds, without callbacks. Raising the generation
// makes existing handles miss. Callables stay in the slot until Recycle, as one may be running
// now. live_ counts top-level tweens only, and Add has already taken children off it.
void TweenManager::Release(uint32_t index) {
    Slot& s = *slots_[index];
    if (!s.live) return;
    s.live = false;
    if (++s.generation == 0) s.generation = 1;
    if (s.parent == kNone) --live_;
    released_.push_back(index);
    for (const Slot::Entry& e : s.entries)
        if (e.child != kNone) Release(e.child);
}

// Storage goes back to the free list with its callables dropped but its buffers kept, so a
// reused slot allocates nothing for paths, curves or timelines that fit.
void TweenManager::Recycle() {
    for (uint32_t index : released_) {
        Slot& s = *slots_[index];
        Slot fresh;
        // The generation carries over to the reset slot; back at its default, it could match a
        // handle of an earlier tween.
        fresh.generation = s.generation;
        auto keep = [](auto& from, auto& to) {
            from.clear();
            to = std::move(from);
        };
        keep(s.points, fresh.points);
        s.ownPath.Clear();
        fresh.ownPath = std::move(s.ownPath);
        keep(s.entries, fresh.entries);
        fresh.curve = std::move(s.curve);
        s = std::move(fresh);
        free_.push_back(index);
    }
    released_.clear();
}

void TweenManager::Add(uint32_t index, uint32_t generation, Place place, double at,
                       const TweenRef& tween) {
    Slot* seq = Get(index, generation);
    // A handle from another manager is refused, since its index would name an unrelated slot here.
    Slot* child = tween.manager_ == this ? Get(tween.index_, tween.generation_) : nullptr;
    if (!seq || !child) return;
    // The receiving sequence must not sit in another one yet: its length was read when it was
    // placed, so a nested sequence has to be built in full before it is added.
    const bool fresh = !seq->started && seq->parent == kNone && child != seq && !child->started &&
                       child->parent == kNone;
    assert(fresh && "only a fresh tween goes into a sequence that has not started");
    if (!fresh) return;
    assert(child->loops >= 0 && "an endless tween cannot go in a sequence");
    if (child->loops < 0) child->loops = 1;
    const double placed = place == Place::Append ? seq->duration
                          : place == Place::Join ? seq->lastPlaced
                                                 : std::max(0.0, at);
    // The child's delay becomes part of its place. Appending a tween with delay 0.5 and length 1
    // to a timeline of 2 starts it at 2.5 and lengthens the timeline to 3.5, while lastPlaced
    // stays 2, so a joined tween does not wait for that delay.
    const double start = placed + child->delay;
    child->delay = 0.0f;
    child->parent = index;
    --live_;
    // Inserts behind entries with the same time, so those run in the order they were added.
    auto after = std::upper_bound(seq->entries.begin(), seq->entries.end(), start,
                                  [](double t, const Slot::Entry& e) { return t < e.at; });
    seq->entries.insert(after, Slot::Entry{start, tween.index_, {}, false});
    seq->duration = std::max(seq->duration, start + child->span());
    seq->lastPlaced = placed;
}

void TweenManager::AddCallback(uint32_t index, uint32_t generation, Place place, double at,
                               std::function<void()> call) {
    Slot* seq = Get(index, generation);
    if (!seq) return;
    assert(!seq->started && seq->parent == kNone && "a sequence is built before it starts");
    if (seq->started || seq->parent != kNone) return;
    const double placed = place == Place::Append ? seq->duration : std::max(0.0, at);
    auto after = std::upper_bound(seq->entries.begin(), seq->entries.end(), placed,
                                  [](double t, const Slot::Entry& e) { return t < e.at; });
    seq->entries.insert(after, Slot::Entry{placed, kNone, std::move(call), false});
    // A callback placed past the end lengthens the timeline, since the head would otherwise never
    // reach it.
    seq->duration = std::max(seq->duration, placed);
    seq->lastPlaced = placed;
}

void TweenManager::AddInterval(uint32_t index, uint32_t generation, double seconds) {
    Slot* seq = Get(index, generation);
    if (!seq) return;
    assert(!seq->started && seq->parent == kNone && "a sequence is built before it starts");
    if (seq->started || seq->parent != kNone) return;
    // Only the duration grows, so the next append lands after the gap while a join still lines up
    // with the last entry. A negative length adds nothing.
    seq->duration += std::max(0.0, seconds);
}

}  // namespace engine
