#pragma once

#include <string>
#include <utility>

namespace engine {

// Placeholder until the resource loader lands.
class Resources {
public:
    explicit Resources(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace engine
