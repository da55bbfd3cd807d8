#pragma once

#include "core/Enums.h"
#include "engine/platform/Browser.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

// Base of every pop-up. An open panel freezes the game and silences the looping weapon sounds;
// closing it lets both run again. A panel marked NONE is not managed: the clear-field signal
// leaves it alone and Hide leaves it on screen.
class PanelUI : public engine::Component {
public:
    // The store host is a setting of the platform layer; the page and its query are fixed there.
    static constexpr std::string_view url = engine::Browser::kStorePage;
    static constexpr float kCountStepSeconds = 0.1f;
    static constexpr float kRestartLevelSeconds = 2.0f;

    StateGamePlay _state = StateGamePlay::NONE;

    virtual void Hide();
    virtual void Show();

    // The buttons' handlers. A handler given a panel also closes it.
    void OnClickHome(PanelUI* panel);
    void OnClickLevel(PanelUI* panel);
    // Back to play with the same ship from the start of the level.
    void OnClickRestart(PanelUI* panel);
    void OnClickResume();
    // The chosen level with the chosen ship (SelectLevelManager): the ship's fly-in starts it.
    void OnClickPlay();
    // OnClickPlay without the click cue, for starts that press no button.
    static void Play();
    void OnClickSelectMode(ModeGame mode);
    void OnClickSetting(PanelUI& panelSetting);
    // The close button of a pop-up on the menus: click cue, Hide(), and off the screen also when
    // the panel is NONE (which Hide alone leaves showing).
    void OnClickClose();
    // A count from min up to max in ten steps of 0.1 s of real time (it runs while the panel has
    // stopped the game), each step writing `format` with the value; nothing when max <= min.
    static engine::Routine CountValue(int min, int max, engine::Text* text, std::string format);
    // "{0}" in `format` replaced by `value`.
    static std::string Format(const std::string& format, int value);

    // Both open this application's page in the store.
    void OnClickMore();
    void OnClickRate();

protected:
    // Registers on the clear-field signal unless the panel is NONE; a subclass with its own
    // creation step replaces this one.
    void Awake() override;
};
