#pragma once

#include "ui/PanelUI.h"

namespace engine {
class Image;
}

// The links to the publisher's other games. Each button's picture is named after the store
// identifier of the game it opens; only the identifiers built into the game are ever opened.
class PanelMore : public PanelUI {
public:
    // Opens the store page of the game `img` shows; no click cue. False (and nothing opened) for
    // a picture that is not one of the built-in games.
    bool OnClickMore(const engine::Image& img);
};
