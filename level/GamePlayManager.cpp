/*
 * Runs one attempt on the play screen: it counts score and coins, keeps the flags the stars are
 * computed from, switches panels and lets the rest of the field spawn pickups through hooks. Awake
 * makes the pools and installs those hooks; Init ends the previous run and opens a new RunScope.
 * Coin count-ups and delayed panels are started through that scope, so they end with the run.
 */
#include "level/GamePlayManager.h"

#include "core/GameManager.h"
#include "core/RunScope.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "level/Coin.h"
#include "level/EnemyManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "level/Score.h"
#include "player/Bullet.h"
#include "player/BulletPet2Effect.h"
#include "ui/PanelUI.h"

GamePlayManager* GamePlayManager::Instance() { return Singleton<GamePlayManager>::instance(); }

// The pools are built first because the hooks spawn from them. The lambdas hold this, so they are
// valid only while this manager exists.
void GamePlayManager::Awake() {
    poolManager = Pool<Item>(itemTemplate);
    poolCoinManager = Pool<::Coin>(coinTemplate);
    poolScoreManager = Pool<::Score>(scoreTemplate);
    poolBulletPet2 = Pool<BulletPet2Effect>(bulletPet2Template);

    // The field's other parts reach the run through these; each is installed once, here.
    PlayFieldHooks::bulletHit = Bullet::HitBy;
    PlayFieldHooks::InitItem = [this](int id, engine::Vector3 pos) { InitItem(id, pos); };
    PlayFieldHooks::coinInit = [this](engine::Vector2 pos) { poolCoinManager.Spawn()->Init(pos); };
    PlayFieldHooks::coinInit1 = [this](engine::Vector2 pos) { poolCoinManager.Spawn()->Init1(pos); };
    PlayFieldHooks::scoreInit = [this](engine::Vector2 pos, int points) {
        poolScoreManager.Spawn()->Init(pos, points);
    };
    PlayFieldHooks::poolBulletPet2 = [this] { return poolBulletPet2.Spawn(); };
    // Coins and score pop-ups share one budget, coins first. With most = 10 and 6 coins made, at
    // most 4 pop-ups follow; the sum is returned.
    PlayFieldHooks::MakeKillRewardsReady = [this](int kills, int coins, int most) {
        const int made = poolCoinManager.Reserve(coins, most);
        return made + poolScoreManager.Reserve(kills, most - made);
    };
    PlayFieldHooks::GetHealthEnemy = [this](TypeEnemy kind) {
        return loadMap ? loadMap->_dataMap.GetHealthEnemy(kind) : 0;
    };
    ::Coin::AddCoin = [this](int n) { AddCoin(n); };
    ::Score::AddScore = [this](int n) { AddScore(n); };
    EnemyManager::instance()->EnemyEscaped = [this] { clearAllEnemy = false; };
    if (loadMap) loadMap->ChangePanelComplete = [this] { ChangePanel(StateGamePlay::COMPLETE); };
}

void GamePlayManager::OnDisable() { EndRun(); }

// Reached both when the screen is disabled and at the start of Init, so it must also work when no
// run has begun.
void GamePlayManager::EndRun() {
    RunScope::End();
    if (loadMap) loadMap->StopLoadMap();
    StopAllCoroutines();
    // The ship's engine loop is the run's: it stops with the fly-in, or here when the player
    // leaves before the ship has landed.
    if (SoundManager* sound = SoundManager::instance(); sound && sound->SoundPlayer) sound->SoundPlayer->Stop();
}

void GamePlayManager::OnApplicationPause(bool paused) {
    if (!paused || !gameObject().activeInHierarchy()) return;
    // An open panel stays as it is, because ChangePanel would hide it and put the pause panel in
    // its place.
    for (PanelUI* panel : panelsGamePlay)
        if (panel->gameObject().activeSelf()) return;
    ChangePanel(StateGamePlay::PAUSE);
}

void GamePlayManager::SetScore(int value) {
    score = value;
    if (txtScore) txtScore->SetText("Score: " + std::to_string(value));
}

void GamePlayManager::SetCoin(int value) {
    coin = value;
    if (txtCoin) txtCoin->SetText("Coin: " + std::to_string(value));
}

void GamePlayManager::Init() {
    // A run ends where the next begins: nothing the last attempt scheduled may act in this one.
    EndRun();
    RunScope::Begin();
    // Without a GameManager the mode counts as classic, so the level text is still shown.
    const bool classic = !GameManager::Instance || GameManager::Instance->_modeGame == ModeGame::Classic;
    if (txtLevel) txtLevel->gameObject().SetActive(classic);
    SoundManager::instance()->PlayAudioPlayer();
    if (txtLevel) {
        const Root& root = GameManager::rootData;
        txtLevel->SetText("Level: " + std::to_string(root.Challenge ? root.Challenge->current_level : 0));
    }
    clearAllEnemy = true;
    playerDie = false;
    lastPanelState = StateGamePlay::NONE;
    SetScore(0);
    SetCoin(0);
    if (goPvP)
        goPvP->SetActive(GameManager::Instance && GameManager::Instance->_modeGame == ModeGame::PvP);
}

// One star is for finishing, one for staying alive and one for letting no enemy escape: a player
// who died but cleared the field gets 1 + 1 + 0 = 2. A failed condition is printed in red, and the
// third result is always true.
int GamePlayManager::countStart(engine::Text* text, const std::function<void(bool, bool, bool)>& callback) {
    auto red = [](std::string line) {
        std::string wrapped = "<color=red>";
        wrapped += line;
        wrapped += "</color>";
        return wrapped;
    };
    std::string alive = playerDie ? red("Still Alive") : "Still Alive";
    std::string enemies = clearAllEnemy ? "Defeat all Enemies" : red("Defeat all Enemies");
    std::string summary = alive;
    summary += "\n";
    summary += enemies;
    summary += "\nMission complete";
    if (text) text->SetText(summary);
    if (callback) callback(!playerDie, clearAllEnemy, true);
    return 1 + (clearAllEnemy ? 1 : 0) + (playerDie ? 0 : 1);
}

void GamePlayManager::SetDefault() { ChangePanel(StateGamePlay::NONE); }

void GamePlayManager::AddScore(int n) { SetScore(score + n); }

void GamePlayManager::AddCoin(int n) { RunScope::StartCoroutine(*this, AddValueCoin(n)); }

// Adds one coin per step, so five coins are complete 4 * 0.3 = 1.2 seconds after the first. Each
// step raises the current total, so overlapping count-ups add together. If the run ends early, the
// remaining coins are not added.
engine::Routine GamePlayManager::AddValueCoin(int n) {
    for (int i = 0; i < n; ++i) {
        SetCoin(coin + 1);
        co_await engine::WaitSeconds(kCoinCountSeconds);
    }
}

// Hides every panel before showing one, and records the state even if no panel matches it. If two
// panels have the same state, the later in the list is chosen.
void GamePlayManager::ChangePanel(StateGamePlay state) {
    lastPanelState = state;
    PanelUI* chosen = nullptr;
    for (PanelUI* panel : panelsGamePlay) {
        panel->Hide();
        if (panel->_state == state) chosen = panel;
    }
    if (!chosen) return;
    switch (state) {
        case StateGamePlay::NONE:
            chosen->Show();
            break;
        case StateGamePlay::PAUSE:
        case StateGamePlay::COMPLETE:
            // The panel opens from the ad's callback, so nothing is shown between hiding the old
            // panel and that call.
            engine().ads()->ShowInterstitial([chosen] { chosen->Show(); });
            break;
        default:
            // Scheduled in the run's scope, so a run that ends within the delay does not open a
            // panel over the next one.
            RunScope::After(kPanelDelaySeconds, [chosen] { chosen->Show(); });
            break;
    }
}

void GamePlayManager::OnClickPause() {
    SoundManager::instance()->PlayAudioButton();
    ChangePanel(StateGamePlay::PAUSE);
}

void GamePlayManager::InitItem(int id, engine::Vector3 pos) { poolManager.Spawn()->Init(id, pos); }
