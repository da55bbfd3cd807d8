#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "ui/PanelUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PanelMoreLive;

// The defeat panel. Outside Classic the run's coins are kept and counted up here; in Classic they
// are dropped. Only the continue offer opens it.
class PanelDeafeated : public PanelUI {
public:
    static constexpr const char* TEXT_COIN = "COIN: {0}";
    static constexpr const char* TEXT_SCORE = "SCORE: {0}";
    static constexpr const char* TEXT_BEST = "BEST: {0}";

    engine::Text* txtCoin = nullptr;
    PanelMoreLive* panelMoreLive = nullptr;
    // Set by the continue offer: closes the offer.
    std::function<void()> callback;
    engine::Button* btnHome = nullptr;
    engine::Button* btnLevel = nullptr;
    // Outside Classic: the run's score and the endless best it is measured against.
    engine::Text* txtScore = nullptr;
    engine::Text* txtBest = nullptr;
    // Reopens the continue offer; shown in Classic only, where continues exist.
    engine::Button* btnContinue = nullptr;

    void OnClickMoreLive();

protected:
    void OnEnable() override;

private:
    engine::Routine CountCoins(int coins);
};
