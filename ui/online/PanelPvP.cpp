/*
 * Hides the scroll view each time the panel is enabled and rebuilds listBtn on request, with
 * friends and global sharing one path.
 */
#include "ui/online/PanelPvP.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/online/ButtonLeaderboardPvP.h"

void PanelPvP::Init() {
    if (scrollRect) scrollRect->gameObject().SetActive(false);
}

void PanelPvP::ShowLeaderboardSocial() { CollectRows(); }

void PanelPvP::ShowLeaderboardGlobal() { CollectRows(); }

void PanelPvP::CollectRows() {
    // Cleared before the early return, so listBtn is empty without content and repeated calls add
    // no duplicates.
    listBtn.clear();
    if (!scrollRect || !scrollRect->content()) return;
    for (engine::Transform* child : scrollRect->content()->transform().children()) {
        engine::GameObject& row = child->gameObject();
        row.SetActive(false);
        if (auto* button = row.GetComponent<ButtonLeaderboardPvP>()) listBtn.push_back(button);
    }
}
