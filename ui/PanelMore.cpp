/*
 * Looks up the pressed picture's sprite name in the built-in game list and passes it to the
 * browser only on a match; otherwise it logs a warning.
 */
#include "ui/PanelMore.h"

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "ui/MenuArt.h"

bool PanelMore::OnClickMore(const engine::Image& img) {
    const std::string& id = img.sprite();
    for (const MenuArt::OtherGame& game : MenuArt::OtherGames())
        if (id == game.id) return engine::Browser::OpenStorePage(id);
    engine::Log::Warning("the more-games panel has no game named '" + id + "'");
    return false;
}
