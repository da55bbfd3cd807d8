#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Pool.h"
#include "core/SceneGame.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class BulletPet2Effect;
class Coin;
class Item;
class LoadMap;
class MoveBackground;
class PanelUI;
class Score;

// The play screen and one run of play: the run's score and coins, the two facts the stars are
// decided by, the pickup, coin and pop-up pools, the in-play panels and the wave director.
class GamePlayManager : public SceneGame {
public:
    static constexpr float kCoinCountSeconds = 0.3f;
    static constexpr float kPanelDelaySeconds = 0.3f;

    engine::Text* txtLevel = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtCoin = nullptr;
    int score = 0;
    int coin = 0;
    std::vector<PanelUI*> panelsGamePlay;
    LoadMap* loadMap = nullptr;
    engine::Prefab itemTemplate;
    Pool<Item> poolManager;
    MoveBackground* background = nullptr;
    engine::Prefab coinTemplate;
    engine::Prefab scoreTemplate;
    Pool<Coin> poolCoinManager;
    Pool<Score> poolScoreManager;
    // The ice the second pet's shot leaves on an enemy.
    engine::Prefab bulletPet2Template;
    Pool<BulletPet2Effect> poolBulletPet2;
    engine::GameObject* goPvP = nullptr;
    bool clearAllEnemy = true;
    bool playerDie = false;
    // The state last asked of ChangePanel this run (NONE before any), for inspection tools.
    StateGamePlay lastPanelState = StateGamePlay::NONE;

    static GamePlayManager* Instance();

    // The Score and Coin properties: setting one also refreshes its text.
    void SetScore(int value);
    void SetCoin(int value);

    void Init() override;
    // Writes the mission summary, reports the three results in order (alive, all enemies,
    // complete) and returns the stars, 1 to 3.
    int countStart(engine::Text* text, const std::function<void(bool, bool, bool)>& callback);
    void SetDefault();
    void AddScore(int n);
    void AddCoin(int n);
    engine::Routine AddValueCoin(int n);
    void ChangePanel(StateGamePlay state);
    void OnClickPause();
    void InitItem(int id, engine::Vector3 pos);

    // Ends the run: the director and its streams, the count-ups, every timer and routine started
    // for the run (RunScope), the ship's engine loop. Leaving the screen ends it; so does the
    // start of the next run.
    void EndRun();

protected:
    void Awake() override;
    void OnDisable() override;
    // Going to the background during play opens the pause panel, so the player comes back to a
    // paused game rather than a lost life.
    void OnApplicationPause(bool paused) override;
};
