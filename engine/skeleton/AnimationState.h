#pragma once

#include "engine/math/Color.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one track of a skeleton: which animation plays, how far it is, the cross-fade from the
// entry it replaced, and the notifications that follow from time passing.
//
// Rules (docs/engine/skeletons.md gives them with examples):
// - SetAnimation replaces the current entry. The replaced entry fades out over the pair's mix
//   time and raises END in the update where the fade is over. An entry that is still fading
//   out when its successor is itself replaced is dropped and raises END at once.
// - COMPLETE each time the current entry reaches its duration: once per loop, or once for a
//   non-looping entry, which then holds its last pose until replaced.
// - EVENT when the current entry's time reaches the event's time, once per loop. Entries that
//   are fading out raise neither events nor completions.
// - Within one update: the current entry's events and completions in time order, then END of
//   the entry whose fade finished.
// - Notifications are queued and delivered after the update. A handler may call SetAnimation or
//   ClearTrack; what it causes is queued behind what is already queued. An EVENT or COMPLETE
//   whose entry is no longer current when its turn comes is not delivered; START and END always
//   are.
// - Time scale 0 (or a zero delta) freezes everything: no time passes and nothing is raised by
//   time; SetAnimation still raises START (and END of a dropped entry) at once.
class AnimationState {
  public:
    using ListenerId = uint32_t;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Ends whatever plays (as ClearTrack) and takes the new skeleton.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Track 0 is the only track. Throws std::invalid_argument for another track or an unknown
    // animation, std::logic_error without data. START of the new entry (and END of a dropped one)
    // is delivered before this returns, unless a notification is being delivered already.
    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    // Ends the current entry and the one fading out (both raise END now); back to setup pose.
    void ClearTrack(int track = 0);
    TrackEntry current();
    // Empty when nothing plays.
    const std::string& currentAnimationName() const;

    float timeScale() const { return timeScale_; }
    // Negative values count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    // Listeners for every entry of this state; they run after the entry's own callback.
    ListenerId AddStartListener(TrackEntry::Callback listener);
    ListenerId AddCompleteListener(TrackEntry::Callback listener);
    ListenerId AddEndListener(TrackEntry::Callback listener);
    ListenerId AddEventListener(TrackEntry::EventCallback listener);
    // Safe from inside a listener, including the one being removed.
    void RemoveListener(ListenerId id);

    // Advances by delta x time scale and queues what that raises; Dispatch delivers it.
    void Update(float delta);
    void Dispatch();

    // Writes the local pose of every bone and the colour of every part, cross-faded.
    void Apply(BoneLocal* bones, Color* colors);

  private:
    friend class TrackEntry;

    enum class Status : uint8_t { Free, Current, Fading, Ended };
    enum class Kind : uint8_t { Start, Event, Complete, End };

    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        Status status = Status::Free;
        uint32_t generation = 1;
        double loopTime = 0.0;
        double trackTime = 0.0;
        size_t nextEvent = 0;
        // Landed exactly on the loop's end; the next loop starts in the next update.
        bool wrapPending = false;
        bool held = false;  // a non-looping entry past its end
        int32_t from = -1;  // the entry fading out under this one
        double mixTime = 0.0;
        float mixDuration = 0.0f;
        TrackEntry::Callback onComplete;
        TrackEntry::Callback onEnd;
        TrackEntry::EventCallback onEvent;
    };

    struct Notification {
        Kind kind;
        uint32_t slot;
        uint32_t generation;
        const SkeletonEvent* event;
    };

    struct Listener {
        Kind kind;
        ListenerId id;
        TrackEntry::Callback entry;
        TrackEntry::EventCallback event;
        bool removed = false;
    };

    const Entry* Find(uint32_t slot, uint32_t generation) const;
    Entry* Find(uint32_t slot, uint32_t generation);
    TrackEntry Handle(uint32_t slot);
    uint32_t Acquire();
    void Release(uint32_t slot);
    void Queue(Kind kind, uint32_t slot, const SkeletonEvent* event = nullptr);
    void EndEntry(int32_t slot);
    void Advance(uint32_t slot, double delta, bool notify);
    void Deliver(Notification n);
    void Notify(Kind kind, TrackEntry entry, const SkeletonEvent* event);
    ListenerId AddListener(Kind kind, TrackEntry::Callback entry, TrackEntry::EventCallback event);
    void CompactListeners();
    void Pose(const Entry& entry, BoneLocal* bones, Color* colors) const;

    std::shared_ptr<const SkeletonData> data_;
    // Data replaced while notifications were being delivered; kept until the queue is empty
    // because queued entries still point into it.
    std::vector<std::shared_ptr<const SkeletonData>> retired_;
    std::deque<Entry> entries_;  // a deque: a callback may add entries while another runs
    std::vector<uint32_t> free_;
    int32_t current_ = -1;
    float timeScale_ = 1.0f;
    std::vector<Notification> queue_;
    bool dispatching_ = false;
    std::deque<Listener> listeners_;
    bool listenersRemoved_ = false;
    ListenerId nextListener_ = 1;
    std::vector<BoneLocal> fadeBones_;
    std::vector<Color> fadeColors_;
};

}  // namespace engine
