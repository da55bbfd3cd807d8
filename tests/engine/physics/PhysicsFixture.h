#pragma once

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Writes each contact hook its object hears as "self<kind other", e.g. "bullet<trigger enemy".
class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : log_(log) {}

    // Runs after the hook is logged; lets a test react inside the callback.
    std::function<void(engine::Collider& other)> react;

protected:
    void OnTriggerEnter2D(engine::Collider& other) override { Hear("trigger", other); }
    void OnCollisionEnter2D(engine::Collider& other) override { Hear("collision", other); }

private:
    void Hear(const char* kind, engine::Collider& other) {
        log_.push_back(gameObject().name() + "<" + kind + " " + other.gameObject().name());
        if (react) react(other);
    }

    std::vector<std::string>& log_;
};

// "enemy" and 2 make "enemy2". Built by appending: GCC 12 at -O3 warns falsely on
// "literal" + std::string.
inline std::string Numbered(std::string prefix, size_t number) {
    prefix += std::to_string(number);
    return prefix;
}

class PhysicsTest : public ::testing::Test {
protected:
    engine::Physics& physics() { return engine.physics(); }

    int Layer(const char* name) {
        int layer = engine::Physics::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        return layer;
    }

    engine::GameObject& Object(const std::string& name, const char* layer, engine::Vector2 at) {
        engine::GameObject& o = engine.scene().CreateObject(name);
        o.layer = Layer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<ContactRecorder>(log);
        return o;
    }

    engine::BoxCollider2D& Box(const std::string& name, const char* layer, engine::Vector2 at,
                               engine::Vector2 size = {1, 1}) {
        return Object(name, layer, at).AddComponent<engine::BoxCollider2D>(size);
    }

    engine::CircleCollider2D& Circle(const std::string& name, const char* layer, engine::Vector2 at,
                                     float radius = 0.5f) {
        return Object(name, layer, at).AddComponent<engine::CircleCollider2D>(radius);
    }

    ContactRecorder& Recorder(engine::GameObject& o) { return *o.GetComponent<ContactRecorder>(); }

    // Enough colliders on a layer, far from everything and apart from each other, for physics
    // to treat the layer as a crowd from the next step on.
    void Crowd(const char* layer, int count, engine::Vector2 origin) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = engine.scene().CreateObject(layer);
            o.layer = Layer(layer);
            o.transform().SetPosition(origin + engine::Vector2{3.0f * static_cast<float>(i % 32),
                                                               3.0f * static_cast<float>(i / 32)});
            o.AddComponent<engine::CircleCollider2D>(0.5f);
        }
    }

    // Names of the colliders, in the order given.
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> names;
        for (const engine::Collider* c : colliders) names.push_back(c->gameObject().name());
        return names;
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    engine::Engine engine;
    std::vector<std::string> log;
};

}  // namespace physics_test
