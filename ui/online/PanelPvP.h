#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ScrollRect;
}

class ButtonLeaderboardPvP;

// The leaderboard panel: a scroll view whose content holds the rows, and the two lists a
// leaderboard service would fill, friends and everyone. Until one exists both lists show no row.
class PanelPvP : public engine::Component {
public:
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<ButtonLeaderboardPvP*> listBtn;

    // Hides the scroll view; runs each time the panel opens.
    void Init();
    void ShowLeaderboardSocial();
    void ShowLeaderboardGlobal();

protected:
    void OnEnable() override { Init(); }

private:
    // Gathers the content's rows into listBtn, each hidden.
    void CollectRows();
};
