/*
 * Fills the defeat panel each time it is enabled. Outside Classic the run's coins, best score and
 * save are dealt with before the coin count starts, so the animation only displays an amount
 * already handed over; in Classic the three lines are blanked.
 */
#include "ui/PanelDeafeated.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "ui/PanelMoreLive.h"

void PanelDeafeated::OnEnable() {
    const bool classic = GameManager::Instance->_modeGame == ModeGame::Classic;
    // Outside Classic the offer closes itself at once: a CONTINUE there would do nothing.
    if (btnContinue) btnContinue->gameObject().SetActive(classic);
    if (!classic) {
        GamePlayManager* play = GamePlayManager::Instance();
        GameManager::AddCoin(play->coin);
        // Read before CheckHiScore, which may raise the stored best; read afterwards it could not
        // tell a new record from an equalled one. With 500 stored, a run of 501 is a new best and
        // a run of 500 is not.
        const int before = GameManager::rootData.Infinity.value().high_score;
        GameManager::CheckHiScore(play->score);
        GameManager::SaveProgress();
        if (txtCoin) txtCoin->SetText(Format(TEXT_COIN, 0));
        StartCoroutine(CountCoins(play->coin));
        const int best = GameManager::rootData.Infinity.value().high_score;
        if (txtScore) txtScore->SetText(Format(TEXT_SCORE, play->score));
        if (txtBest)
            txtBest->SetText(play->score > before ? "<color=#ffd23f>NEW BEST!</color>" : Format(TEXT_BEST, best));
    } else {
        if (txtCoin) txtCoin->SetText("");
        if (txtScore) txtScore->SetText("");
        if (txtBest) txtBest->SetText("");
    }
    SoundManager::instance()->PlaySoundGameOver();
}

engine::Routine PanelDeafeated::CountCoins(int coins) {
    // The home button waits for the count to end. With no coins CountValue finishes without a
    // step, so the button comes straight away.
    co_await engine::WaitForRoutine(StartCoroutine(CountValue(0, coins, txtCoin, TEXT_COIN)));
    if (btnHome) btnHome->gameObject().SetActive(true);
}

void PanelDeafeated::OnClickMoreLive() {
    if (panelMoreLive) panelMoreLive->Show();
}
