#pragma once

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace engine::test {

// A headless engine with one object to tween, stepped in 1/60 s frames.
class TweenTest : public testing::Test {
protected:
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) engine.Tick();
    }
    float X() const { return object.transform().position().x; }

    Engine engine;
    TweenManager& tweens = engine.tweens();
    GameObject& object = engine.scene().CreateObject("tweened");
    Transform& transform = object.transform();
};

}  // namespace engine::test
