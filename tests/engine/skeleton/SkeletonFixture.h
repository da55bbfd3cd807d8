#pragma once

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless engine with the sample skeleton on one object, and a log of every notification as
// "<frame> <kind> <animation>[ <event>]". The frame is the number of ticks run so far, so what a
// tick raises carries that tick's number and what SetAnimation raises between ticks carries the
// number of the tick before.
//
// The sample (tests/data/skeletons/test_dummy.json): idle 1 s looping with "blink" at 0.5; attack
// 0.5 s with "start" at 0, "shot" at 0.25, "end" at 0.5; move 0.5 s; hurt 0.25 s. Mixes: idle to
// attack 0.2 s, attack to hurt 0 s, every other pair the default 0.1 s.
class SkeletonFixture : public ::testing::Test {
  protected:
    engine::Engine engine;
    std::shared_ptr<const engine::SkeletonData> data =
        engine::SkeletonLibrary(WS_TEST_DATA_DIR).Get("skeletons/test_dummy");
    engine::GameObject& object = engine.scene().CreateObject("dummy");
    engine::SkeletonAnimation& skeleton = object.AddComponent<engine::SkeletonAnimation>(data);
    engine::AnimationState& state = skeleton.state();
    std::vector<std::string> log;
    int frame = 0;

    void Record(engine::AnimationState& target, const std::string& prefix = "") {
        auto line = [this, prefix](const char* kind, engine::TrackEntry e) {
            return prefix + std::to_string(frame) + " " + kind + " " + e.animationName();
        };
        target.AddStartListener(
            [this, line](engine::TrackEntry e) { log.push_back(line("start", e)); });
        target.AddCompleteListener(
            [this, line](engine::TrackEntry e) { log.push_back(line("complete", e)); });
        target.AddEndListener(
            [this, line](engine::TrackEntry e) { log.push_back(line("end", e)); });
        target.AddEventListener(
            [this, line](engine::TrackEntry e, const engine::SkeletonEvent& ev) {
                log.push_back(line("event", e) + " " + ev.name);
            });
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            engine.Tick();
        }
    }

    // Lines of the log that contain the text.
    std::vector<std::string> Only(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
};
