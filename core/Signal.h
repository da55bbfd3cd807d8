#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"

// A class-wide multicast callback: raising it calls every listener in the order they were added.
// Listeners are added when components are created and never removed one by one. Listeners
// belong to the scene they were added in: a new engine or a scene load starts the list afresh,
// so no listener outlives the objects it captured.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        Refresh();
        listeners_.push_back(std::move(listener));
    }
    // Replaces every listener with this one.
    void Set(Listener listener) {
        Clear();
        AddListener(std::move(listener));
    }
    void Clear() { listeners_.clear(); }
    bool hasListeners() {
        Refresh();
        return !listeners_.empty();
    }
    size_t listenerCount() {
        Refresh();
        return listeners_.size();
    }

    void Raise(Args... args) {
        Refresh();
        // A listener added while raising is first called on the next raise.
        size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) listeners_[i](args...);
    }

private:
    void Refresh() {
        uint64_t now = engine::Engine::HasCurrent() ? engine::Engine::Current().epoch() : 0;
        if (now != epoch_) {
            listeners_.clear();
            epoch_ = now;
        }
    }

    std::vector<Listener> listeners_;
    uint64_t epoch_ = 0;
};
