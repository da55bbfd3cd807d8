#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shows the messages the player must read (PlayerNotices: a save file that could not be read,
// progress that could not be saved, a second copy that saves nothing, a broken endless level
// left out) over every screen, as they come, for a while each time, then hides itself. It lives on an object that stays active
// so it sees messages that come later; the banner itself is its child "notice", and a tap on it
// closes it.
class NoticeBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 10.0f;
    static constexpr float kHintHeight = 28.0f;
    // Builds the banner's widgets under the given canvas object.
    static NoticeBanner& Create(engine::GameObject& canvas);
    // Puts the banner away before its time; a later message shows it again.
    void Dismiss();

protected:
    void Update() override;

private:
    engine::GameObject* banner_ = nullptr;
    engine::Text* text_ = nullptr;
    double hideAt_ = 0.0;
};
