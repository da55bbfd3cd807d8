#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class Scene;

// A template: a factory that builds a fresh object tree. References inside the built tree (guns,
// centre points) point into that tree. Lifecycle hooks of the tree run once it is complete.
class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    void BuildInto(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Build build_;
};

}  // namespace engine
