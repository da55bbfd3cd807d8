#pragma once

#include "core/Enums.h"
#include "engine/scene/Component.h"

// Base of every pop-up. An open panel freezes the game and silences the looping weapon sounds;
// closing it lets both run again. A panel marked NONE is not managed: the clear-field signal
// leaves it alone and Hide leaves it on screen.
class PanelUI : public engine::Component {
public:
    static constexpr const char* url = "https://play.google.com/store/apps/details?id=";

    StateGamePlay _state = StateGamePlay::NONE;

    virtual void Hide();
    virtual void Show();

protected:
    // Registers on the clear-field signal unless the panel is NONE; a subclass with its own
    // creation step replaces this one.
    void Awake() override;
};
