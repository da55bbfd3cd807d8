#include "ui/PanelComplete.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "level/LoadMap.h"
#include "ui/EffectComplete.h"
#include "ui/SelectLevelData.h"

void PanelComplete::OnEnable() {
    SoundManager::instance()->PlaySoundComplete();
    for (engine::Image* box : boxs) {
        if (auto* button = box->gameObject().GetComponent<engine::Button>()) button->SetInteractable(true);
        box->SetSprite(spritesBoxs[0]);
        box->SetNativeSize();
        box->SetColor(engine::Color::White());
    }
    if (openBox) openBox->SetActive(false);
    // A new completion starts with closed boxes only: no reward of the last one over them.
    if (txtValue) txtValue->gameObject().SetActive(false);
    if (txtPickBox) txtPickBox->gameObject().SetActive(true);
    OnComplete();
}

void PanelComplete::OnComplete() {
    GamePlayManager* play = GamePlayManager::Instance();
    const bool classic = !GameManager::Instance || GameManager::Instance->_modeGame == ModeGame::Classic;
    // The level the director played, not whatever is selected now: REPLAY after a win plays a
    // level the selection has already left.
    const int played = play->loadMap ? play->loadMap->_idMap : 0;
    if (classic) GameManager::rootData.CheckMaxLevel(played + 1);
    coin = play->coin;
    score = play->score;
    const int count = play->countStart(txtStars, [this](bool alive, bool all, bool complete) {
        const bool met[] = {alive, all, complete};
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) stars[i]->SetSprite(spriteStars[met[i] ? 1 : 0]);
    });
    if (effectComplete) {
        effectComplete->ea = count;
        effectComplete->Init();
    }
    SelectLevelData* store = SelectLevelData::Instance;
    if (classic && store) {
        store->SelectPlayed(played);
        store->SetData(score, count, coin);
        store->OpenNextLevel();
    } else if (!classic) {
        // An endless or PvP run is no classic level: its coins and its score, for the endless
        // high score, are all it records.
        GameManager::AddCoin(coin);
        GameManager::CheckHiScore(score);
    }
    // The result is on disk before the player sees it counted.
    GameManager::SaveProgress();
    // The counts start from 0 on every opening: a run with nothing to count must not show the
    // last run's figures (a count up to 0 writes nothing).
    if (txtCoin) txtCoin->SetText(Format(TEXT_COIN, 0));
    if (txtScore) txtScore->SetText(Format(TEXT_SCORE, 0));
    StartCoroutine(CountValue(0, coin, txtCoin, TEXT_COIN));
    StartCoroutine(CountValue(0, score, txtScore, TEXT_SCORE));
}

void PanelComplete::OpenBox(engine::Image* img) {
    SoundManager::instance()->PlaySoundCoin2();
    for (engine::Image* box : boxs) {
        if (auto* button = box->gameObject().GetComponent<engine::Button>()) button->SetInteractable(false);
        if (box == img) continue;
        engine()
            .tweens()
            .ColorTo(
                box, [box] { return box->color(); }, [box](engine::Color c) { box->SetColor(c); },
                engine::Color::White().WithAlpha(0.0f), kBoxFadeSeconds)
            .SetRealTime(true);
    }
    const int reward = kRewardStep * engine().random().Range(1, 10);
    if (txtValue) txtValue->SetText("+ " + std::to_string(reward));
    if (openBox) {
        // The opening effect is the boxes' sibling, laid out the same way.
        auto* from = img->gameObject().GetComponent<engine::RectTransform>();
        auto* to = openBox->GetComponent<engine::RectTransform>();
        if (from && to) {
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetAnchoredPosition(from->anchoredPosition());
        }
        openBox->SetActive(true);
    }
    if (txtValue) txtValue->gameObject().SetActive(true);
    if (txtPickBox) txtPickBox->gameObject().SetActive(false);
    img->SetSprite(spritesBoxs[1]);
    img->SetNativeSize();
    if (txtValue) {
        engine().tweens().Kill(txtValue);
        txtValue->SetFontSize(kRewardFontSize);
    }
    coin += reward;
    if (txtCoin) txtCoin->SetText(Format(TEXT_COIN, coin));
    GameManager::AddCoin(reward);
    GameManager::SaveProgress();
}
