#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginTick() {
    // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    applied_.clear();
    // The scratch list keeps its storage from tick to tick, so a busy finger allocates nothing.
    std::vector<Event>& events = scratch_;
    events.clear();
    events.swap(deferred_);
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();

    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        // A finger that began this frame keeps its Began phase; later events wait a frame.
        if (it != touches_.end() && it->phase == TouchPhase::Began) {
            deferred_.insert(deferred_.end(), events.begin() + static_cast<long>(i), events.end());
            break;
        }
        applied_.push_back(e);
        switch (e.type) {
            case EventType::Down:
                if (it == touches_.end()) touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
                break;
            case EventType::Move:
                if (it != touches_.end()) {
                    if (!(it->position == e.position)) it->phase = TouchPhase::Moved;
                    it->position = e.position;
                }
                break;
            case EventType::Up:
            case EventType::Cancel:
                if (it != touches_.end()) {
                    it->position = e.position;
                    it->phase = e.type == EventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                break;
        }
        if (e.fingerId == 0) pointer_ = e.position;
    }

    axis_ = pendingAxis_;
    wheel_ = pendingWheel_;
    wheelAt_ = pendingWheelAt_;
    pendingWheel_ = {};
    textEdits_.clear();
    textEdits_.swap(queuedTextEdits_);
    // Asked for again by the field that still wants it, during this tick.
    textEntryWanted_ = false;
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        pressed_[i] = pendingPressed_[i];
        pendingPressed_[i] = false;
    }
}

void Input::Clear() {
    touches_.clear();
    queued_.clear();
    deferred_.clear();
    applied_.clear();
    axis_ = pendingAxis_ = {};
    wheel_ = pendingWheel_ = {};
    textEdits_.clear();
    queuedTextEdits_.clear();
    textEntryWanted_ = false;
}

void Input::QueueText(std::string_view utf8) {
    if (utf8.empty()) return;
    // Consecutive text joins one edit, so a burst of typing is one string for the field.
    if (!queuedTextEdits_.empty() && queuedTextEdits_.back().kind == TextEdit::Kind::Text)
        queuedTextEdits_.back().text += utf8;
    else
        queuedTextEdits_.push_back({TextEdit::Kind::Text, std::string(utf8)});
}

void Input::QueueTextKey(TextEdit::Kind key) {
    if (key == TextEdit::Kind::Text) return;
    queuedTextEdits_.push_back({key, {}});
}

}  // namespace engine
