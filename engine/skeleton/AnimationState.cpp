/*
 * Runs the playback clock of a skeleton's animations, blends a replaced animation into its
 * successor and tells callbacks what happened on the way. Entries live in reusable slots; handles
 * and queued notifications name one by slot and generation, so they go stale once the slot is
 * released. SetAnimation, ClearTrack and Update change the state and queue notifications, and
 * Dispatch hands these out in order, freeing a slot after its End. Update does not dispatch by
 * itself, so its caller must do so. Apply turns the clocks into a pose without moving them.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/math/Vector.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Game time arrives as sums of float frame durations; a time this close to a boundary counts as
// on it, so a 0.1 s mix at 1/60 s ends on the 6th frame and not, by rounding, on the 7th.
constexpr double kTimeEpsilon = 1e-5;

constexpr uint32_t kInitialEntries = 4;

// currentAnimationName returns a reference, so the empty result needs an object that outlives the
// call.
const std::string kNoName;

}  // namespace

AnimationState::AnimationState() {
    for (uint32_t i = 0; i < kInitialEntries; ++i) {
        entries_.emplace_back();
        // Pushed highest first because Acquire takes from the back: the slots go out as 0, 1, 2,
        // 3.
        free_.push_back(kInitialEntries - 1 - i);
    }
    queue_.reserve(16);
}

AnimationState::~AnimationState() = default;

// ClearTrack comes first, while the old data is still held, because the entries handed to End
// handlers point into it. Inside a delivery that Dispatch does nothing, so the old data moves to
// retired_ until the queue has drained.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTrack();
    if (dispatching_ && data_) retired_.push_back(data_);
    data_ = std::move(data);
    size_t bones = data_ ? data_->bones().size() : 0;
    size_t parts = data_ ? data_->parts().size() : 0;
    fadeBones_.assign(bones, {});
    fadeColors_.assign(parts, {});
}

// The checks come before any change, so a throw leaves the playing animation as it was.
TrackEntry AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0)
        throw std::invalid_argument("a skeleton has only track 0, not track " +
                                    std::to_string(track));
    if (!data_) throw std::logic_error("SetAnimation on a skeleton without data");
    const AnimationData* animation = data_->FindAnimation(name);
    if (!animation)
        throw std::invalid_argument(data_->sourceName() + ": no animation named '" +
                                    std::string(name) + "'");
    uint32_t slot = Acquire();
    Entry& entry = entries_[slot];
    entry.animation = animation;
    entry.loop = loop;
    entry.status = Status::Current;
    if (current_ >= 0) {
        Entry& replaced = entries_[static_cast<uint32_t>(current_)];
        // At most two entries are blended. If B is fading in over A when C is set, A ends now and
        // B becomes the one fading out under C.
        if (replaced.from >= 0) {
            EndEntry(replaced.from);
            replaced.from = -1;
        }
        replaced.status = Status::Fading;
        entry.from = current_;
        entry.mixDuration = data_->MixTime(*replaced.animation, *animation);
    }
    current_ = static_cast<int32_t>(slot);
    Queue(Kind::Start, slot);
    // Taken before Dispatch, because a Start handler may already replace this entry; the caller
    // still gets the handle of the entry it asked for.
    TrackEntry handle = Handle(slot);
    Dispatch();
    return handle;
}

// Unlike SetAnimation, another track is ignored without an exception. The fading entry ends before
// the current one, so their End notifications arrive in that order.
void AnimationState::ClearTrack(int track) {
    if (track != 0) return;
    if (current_ >= 0) {
        Entry& entry = entries_[static_cast<uint32_t>(current_)];
        if (entry.from >= 0) EndEntry(entry.from);
        entry.from = -1;
        EndEntry(current_);
        current_ = -1;
    }
    Dispatch();
}

TrackEntry AnimationState::current() {
    return current_ >= 0 ? Handle(static_cast<uint32_t>(current_)) : TrackEntry{};
}

const std::string& AnimationState::currentAnimationName() const {
    return current_ >= 0 ? entries_[static_cast<uint32_t>(current_)].animation->name : kNoName;
}

AnimationState::ListenerId AnimationState::AddStartListener(TrackEntry::Callback listener) {
    return AddListener(Kind::Start, std::move(listener), {});
}

AnimationState::ListenerId AnimationState::AddCompleteListener(TrackEntry::Callback listener) {
    return AddListener(Kind::Complete, std::move(listener), {});
}

AnimationState::ListenerId AnimationState::AddEndListener(TrackEntry::Callback listener) {
    return AddListener(Kind::End, std::move(listener), {});
}

AnimationState::ListenerId AnimationState::AddEventListener(TrackEntry::EventCallback listener) {
    return AddListener(Kind::Event, {}, std::move(listener));
}

AnimationState::ListenerId AnimationState::AddListener(Kind kind, TrackEntry::Callback entry,
                                                       TrackEntry::EventCallback event) {
    ListenerId id = nextListener_++;
    listeners_.push_back({kind, id, std::move(entry), std::move(event), false});
    return id;
}

void AnimationState::RemoveListener(ListenerId id) {
    for (Listener& l : listeners_)
        if (l.id == id) l.removed = true;
    listenersRemoved_ = true;
    // A listener may be running; its function is destroyed only once no delivery is under way.
    if (!dispatching_) CompactListeners();
}

// Erasing shifts the elements that Notify walks by index, so this must not run during a delivery.
void AnimationState::CompactListeners() {
    if (!listenersRemoved_) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.removed; }),
                     listeners_.end());
    listenersRemoved_ = false;
}

void AnimationState::Update(float delta) {
    double dt = static_cast<double>(delta) * timeScale_;
    // Written as a negated comparison so that a NaN delta is turned away along with zero and
    // negative ones.
    if (!(dt > 0.0) || current_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(current_);
    Advance(slot, dt, true);
    Entry& entry = entries_[slot];
    if (entry.from < 0) return;
    // The fading entry keeps moving so that its pose does not freeze during the mix, but it
    // reports nothing.
    Advance(static_cast<uint32_t>(entry.from), dt, false);
    entry.mixTime += dt;
    if (entry.mixTime >= entry.mixDuration - kTimeEpsilon) {
        int32_t faded = entry.from;
        entry.from = -1;
        EndEntry(faded);
    }
}

// Moves one entry's clock; with notify, queues the events and completions it passes. A loop
// owns its end instant: an entry that lands exactly on its duration completes now and starts the
// next loop (with the events at 0) in the following update.
void AnimationState::Advance(uint32_t slot, double delta, bool notify) {
    // A step may cross several loop ends. With a looping 1.0 s animation at 0 and a delta of 2.5,
    // the first pass completes and leaves 1.5, the second completes and leaves 0.5, and the third
    // stops at loopTime 0.5.
    Entry& e = entries_[slot];
    e.trackTime += delta;
    if (e.held) return;
    const double duration = e.animation->duration;
    const auto& events = e.animation->events;
    double remaining = delta;
    while (true) {
        // The rewind waits until more time has to be spent, so an entry that landed on its end is
        // still posed at its last instant.
        if (e.wrapPending) {
            e.wrapPending = false;
            e.loopTime = 0.0;
            e.nextEvent = 0;
        }
        double end = e.loopTime + remaining;
        if (end < duration - kTimeEpsilon) {
            // nextEvent only moves forward within a loop, so an event taken early through the
            // tolerance is not raised again by the next update.
            while (e.nextEvent < events.size() && events[e.nextEvent].time <= end + kTimeEpsilon) {
                if (notify) Queue(Kind::Event, slot, &events[e.nextEvent]);
                ++e.nextEvent;
            }
            e.loopTime = end;
            return;
        }
        // The end was reached, so the events still left in this loop go out before its Complete.
        for (; e.nextEvent < events.size(); ++e.nextEvent)
            if (notify) Queue(Kind::Event, slot, &events[e.nextEvent]);
        if (notify) Queue(Kind::Complete, slot);
        e.loopTime = duration;
        if (!e.loop) {
            e.held = true;
            return;
        }
        e.wrapPending = true;
        remaining = end - duration;
        if (remaining <= kTimeEpsilon) return;
    }
}

// A call made from inside a handler returns at once; the outer loop re-reads the queue size and so
// reaches what that handler queued.
void AnimationState::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    size_t i = 0;
    try {
        for (; i < queue_.size(); ++i) Deliver(queue_[i]);
    } catch (...) {
        // What the throwing handler left is still delivered later; its own entry is not stuck.
        Notification failed = queue_[i];
        // Drops the delivered notifications and the one that threw. The rest stay queued, and
        // retired_ is not cleared here because they may point into it.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (failed.kind == Kind::End && Find(failed.slot, failed.generation)) Release(failed.slot);
        dispatching_ = false;
        throw;
    }
    queue_.clear();
    retired_.clear();
    dispatching_ = false;
    CompactListeners();
}

// Takes the notification by value, since a handler can grow queue_ and move its elements.
void AnimationState::Deliver(Notification n) {
    Entry* entry = Find(n.slot, n.generation);
    if (!entry) return;
    TrackEntry handle(this, n.slot, n.generation);
    // Checked at delivery and not when queued: if a Complete handler sets a new animation, events
    // of the old entry still waiting in the queue are dropped.
    if ((n.kind == Kind::Event || n.kind == Kind::Complete) &&
        current_ != static_cast<int32_t>(n.slot))
        return;
    // The entry's own callback is moved out while it runs, so that the callback may replace
    // itself or make new entries without destroying the function that is executing.
    auto runOwn = [&](auto member, auto&&... args) {
        auto own = std::move(entry->*member);
        entry->*member = nullptr;
        if (own) own(args...);
        // The callback goes back only if it left the member empty, so a replacement it installed
        // for itself is kept.
        Entry* after = Find(n.slot, n.generation);
        if (after && !(after->*member)) after->*member = std::move(own);
    };
    switch (n.kind) {
        case Kind::Start:
            // Entry has no start callback of its own: outside a delivery, Start has gone out
            // before SetAnimation returns the handle.
            break;
        case Kind::Event:
            runOwn(&Entry::onEvent, handle, *n.event);
            break;
        case Kind::Complete:
            runOwn(&Entry::onComplete, handle);
            break;
        case Kind::End:
            runOwn(&Entry::onEnd, handle);
            break;
    }
    Notify(n.kind, handle, n.event);
    // The slot is freed last, so the handle still finds its entry in the end callback and in the
    // listeners.
    if (n.kind == Kind::End) Release(n.slot);
}

void AnimationState::Notify(Kind kind, TrackEntry entry, const SkeletonEvent* event) {
    // Listeners added by a listener hear from the next notification on.
    const size_t count = listeners_.size();
    // Holding a reference while the listener runs is sound because listeners_ is a deque, where
    // push_back leaves references valid, and removal only marks an element until the delivery is
    // over.
    for (size_t i = 0; i < count; ++i) {
        Listener& l = listeners_[i];
        if (l.removed || l.kind != kind) continue;
        if (kind == Kind::Event)
            l.event(entry, *event);
        else
            l.entry(entry);
    }
}

// The arrays must have room for each bone and part of the data. The current entry is posed
// straight into them, the fading one into the scratch buffers, and the two are then mixed.
void AnimationState::Apply(BoneLocal* bones, Color* colors) {
    if (!data_) return;
    if (current_ < 0) {
        const auto& boneData = data_->bones();
        for (size_t i = 0; i < boneData.size(); ++i) bones[i] = boneData[i].setup;
        const auto& partData = data_->parts();
        for (size_t i = 0; i < partData.size(); ++i) colors[i] = partData[i].color;
        return;
    }
    const Entry& entry = entries_[static_cast<uint32_t>(current_)];
    Pose(entry, bones, colors);
    if (entry.from < 0) return;
    // Share of the current entry: 0.05 s into a 0.2 s mix gives 0.25, so an x of 10 fading to 20
    // comes out as 12.5. A zero mix time counts as finished, which also avoids the division.
    float alpha = entry.mixDuration > 0.0f
                      ? static_cast<float>(std::min(1.0, entry.mixTime / entry.mixDuration))
                      : 1.0f;
    if (alpha >= 1.0f) return;
    Pose(entries_[static_cast<uint32_t>(entry.from)], fadeBones_.data(), fadeColors_.data());
    for (size_t i = 0; i < fadeBones_.size(); ++i) {
        const BoneLocal& a = fadeBones_[i];
        BoneLocal& b = bones[i];
        b.x = Lerp(a.x, b.x, alpha);
        b.y = Lerp(a.y, b.y, alpha);
        // Angles repeat every 360 degrees, and a plain Lerp from 350 to 10 would pass through 180,
        // so the blend adds a part of DeltaAngle instead.
        b.angle = a.angle + DeltaAngle(a.angle, b.angle) * alpha;
        b.scaleX = Lerp(a.scaleX, b.scaleX, alpha);
        b.scaleY = Lerp(a.scaleY, b.scaleY, alpha);
    }
    for (size_t i = 0; i < fadeColors_.size(); ++i)
        colors[i] = Color::Lerp(fadeColors_[i], colors[i], alpha);
}

// Starts from the setup pose so that bones and colours the animation does not write hold no
// leftovers from the previous frame.
void AnimationState::Pose(const Entry& entry, BoneLocal* bones, Color* colors) const {
    const auto& boneData = data_->bones();
    for (size_t i = 0; i < boneData.size(); ++i) bones[i] = boneData[i].setup;
    const auto& partData = data_->parts();
    for (size_t i = 0; i < partData.size(); ++i) colors[i] = partData[i].color;
    entry.animation->Apply(static_cast<float>(entry.loopTime), bones, colors);
}

// Release raises the generation, so an old handle to a reused slot gets nullptr and not the new
// occupant.
const AnimationState::Entry* AnimationState::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    return e.generation == generation && e.status != Status::Free ? &e : nullptr;
}

AnimationState::Entry* AnimationState::Find(uint32_t slot, uint32_t generation) {
    return const_cast<Entry*>(std::as_const(*this).Find(slot, generation));
}

TrackEntry AnimationState::Handle(uint32_t slot) {
    return TrackEntry(this, slot, entries_[slot].generation);
}

// The slot still has status Free when returned; the caller must set the status before Find can see
// it.
uint32_t AnimationState::Acquire() {
    if (free_.empty()) {
        entries_.emplace_back();
        return static_cast<uint32_t>(entries_.size() - 1);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

void AnimationState::Release(uint32_t slot) {
    Entry& e = entries_[slot];
    uint32_t generation = e.generation + 1;
    e = Entry{};
    // Skips 0 when the counter wraps, so no entry ever carries generation 0.
    e.generation = generation == 0 ? 1 : generation;
    free_.push_back(slot);
}

void AnimationState::Queue(Kind kind, uint32_t slot, const SkeletonEvent* event) {
    queue_.push_back({kind, slot, entries_[slot].generation, event});
}

// The slot stays occupied until its End is delivered. The caller has to clear the current_ or from
// index that named it.
void AnimationState::EndEntry(int32_t slot) {
    auto s = static_cast<uint32_t>(slot);
    entries_[s].status = Status::Ended;
    Queue(Kind::End, s);
}

}  // namespace engine
