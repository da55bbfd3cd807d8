#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

// Shows the messages the player must read at start-up (progress that could not be read and was
// kept aside) over every screen, for a while, then hides itself.
class NoticeBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 10.0f;
    // Builds the banner's widgets under the given canvas object.
    static NoticeBanner& Create(engine::GameObject& canvas);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Text* text_ = nullptr;
    double hideAt_ = 0.0;
};
