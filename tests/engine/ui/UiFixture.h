#pragma once

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

// A headless engine with one canvas and its event system; elements are placed by their
// rectangle inside the parent, in reference units from the parent's bottom-left corner.
class UiFixture : public testing::Test {
  public:
    Engine engine;
    GameObject& root = engine.scene().CreateObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    EventSystem& events = root.AddComponent<EventSystem>();

    GameObject& Element(const std::string& name, Rect place, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, &(parent ? *parent : root).transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(place.size());
        rt.SetAnchoredPosition(place.min());
        return o;
    }
    Button& AddButton(const std::string& name, Rect place, GameObject* parent = nullptr,
                      int* clicks = nullptr) {
        GameObject& o = Element(name, place, parent);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        if (clicks) b.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Queues a finger event at a canvas point, through the engine's viewport like the platform.
    void Finger(Input::EventType type, Vector2 canvasPoint, int finger = 0) {
        engine.input().Queue(
            {type, finger, Canvas::CanvasToScreen(canvasPoint, engine.viewport())});
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    // Down, a tick, Up, a tick.
    void Tap(Vector2 canvasPoint) {
        Finger(Input::EventType::Down, canvasPoint);
        Tick();
        Finger(Input::EventType::Up, canvasPoint);
        Tick();
    }
};

}  // namespace engine::test
