#pragma once

#include <functional>
#include <utility>
#include <vector>

// A class-wide multicast callback: raising it calls every listener in the order they were added.
// Listeners are added when components are created and never removed one by one.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Replaces every listener with this one.
    void Set(Listener listener) {
        listeners_.clear();
        listeners_.push_back(std::move(listener));
    }
    void Clear() { listeners_.clear(); }
    bool hasListeners() const { return !listeners_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Raise(Args... args) const {
        // A listener added while raising is first called on the next raise.
        size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) listeners_[i](args...);
    }

private:
    std::vector<Listener> listeners_;
};
