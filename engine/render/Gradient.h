#pragma once

#include "engine/math/Color.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

// Colour along 0..1 through keys sorted by position, blended linearly between them and held
// beyond the first and last. Keys are set at creation; evaluating never allocates.
class Gradient {
  public:
    struct Key {
        float position = 0.0f;
        Color color;
    };

    Gradient() : Gradient(Color::White(), Color::White()) {}
    Gradient(Color from, Color to) : keys_{{0.0f, from}, {1.0f, to}} {}
    Gradient(std::initializer_list<Key> keys) : keys_(keys) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Key& a, const Key& b) { return a.position < b.position; });
    }

    Color Evaluate(float t) const {
        if (keys_.empty()) return Color::White();
        if (t <= keys_.front().position) return keys_.front().color;
        for (size_t i = 1; i < keys_.size(); ++i) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            if (t <= b.position) {
                float span = b.position - a.position;
                return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.position) / span : 1.0f);
            }
        }
        return keys_.back().color;
    }
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

}  // namespace engine
