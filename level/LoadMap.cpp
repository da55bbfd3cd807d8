/*
 * Runs a level as nested coroutines. Init fetches and checks the level's data, prepares the
 * spawner and starts LevelRoutine, which starts one WaveRoutine at a time and waits for it to
 * finish. The routines share _dataMap, _idWave, countEnemies and completeDelay, so a new level
 * must stop the old routines before it touches these. The last wave also ends the level: it waits
 * for an empty field, then calls Init for the next endless map or reports completion.
 */
#include "level/LoadMap.h"

#include "bosses/Boss.h"
#include "bosses/BossWarning.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "enemies/EnemyFire.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "level/EnemyManager.h"
#include "level/LevelAssets.h"

#include <string>

void LoadMap::Awake() {
    if (_listPos.empty()) {
        // Cells count from 1, which leaves (0, 0) free to mean "no cell" in GetPosStart.
        for (int y = 1; y <= start_grid::kRows; ++y)
            for (int x = 1; x <= start_grid::kColumns; ++x) {
                GridCell cell{x, y};
                std::string name = "start ";
                name += std::to_string(x);
                name += ',';
                name += std::to_string(y);
                engine::Transform& target =
                    engine().scene().CreateObject(name, &transform()).transform();
                engine::Vector2 at = start_grid::Position(cell);
                target.SetPosition({at.x, at.y, 0.0f});
                _listPos.push_back({&target, cell});
            }
    }
    PlayFieldHooks::EffectBossDie = [this](engine::Vector3 pos) { EffectBossDie(pos); };
}

// Without a GameManager the mode is Classic, so code in a non-Classic branch may use
// GameManager::Instance unchecked, as Asset does.
ModeGame LoadMap::Mode() {
    return GameManager::Instance ? GameManager::Instance->_modeGame : ModeGame::Classic;
}

int LoadMap::EndlessCount() {
    return GameManager::Instance ? static_cast<int>(GameManager::Instance->dataMaps.size()) : 0;
}

DataMap LoadMap::Asset() const {
    if (Mode() != ModeGame::Classic) {
        const std::vector<DataMap>& maps = GameManager::Instance->dataMaps;
        // Ids are 1-based: with three maps, ids 1 to 3 read entries 0 to 2, while 0 and 4 throw.
        if (_idMap < 1 || _idMap > static_cast<int>(maps.size()))
            throw LevelAssetError("MapsEndLess", "",
                                  "no playable endless level " + std::to_string(_idMap));
        return maps[static_cast<size_t>(_idMap - 1)];
    }
    DataMap map = LoadClassicMap ? LoadClassicMap(_idMap)
                                 : LevelAssets(FolderSource(engine().settings().assetsDir)).LoadClassic(_idMap);
    // Checked as it is played, not only by --check-assets: a path the game does not know or a
    // kind without tuning would otherwise stop the game or leave a level that never ends. The
    // endless assets were checked when the shell loaded them.
    try {
        RequirePlayable(map, std::string(LevelAssets::kClassicPrefix) + std::to_string(_idMap) + ".json",
                        PlayCatalog());
    } catch (const engine::DataError& e) {
        // PlayCatalog may throw a plain DataError, but Init catches only LevelAssetError;
        // rethrowing under that type keeps a bad path file on the LevelFailed route.
        throw LevelAssetError(e);
    }
    return map;
}

// The running level is stopped before the new one loads, so a failed load leaves neither running.
void LoadMap::Init(int idLevel) {
    if (idLevel != -1) _idMap = idLevel;
    StopAllCoroutines();
    DataMap map;
    try {
        map = Asset();
    } catch (const LevelAssetError& e) {
        // A level that cannot be played is told to the player instead of leaving an empty
        // field that never ends.
        engine::Log::Error(e.what());
        if (LevelFailed) LevelFailed(e.what());
        return;
    }
    if (EnemyManager* spawner = EnemyManager::instance()) spawner->Prepare(map);
    // Each wave is copied into waveData as it starts: room for the level's longest now, so that
    // a wave's start copies without allocating.
    for (const WaveData& wave : map.Waves) {
        waveData.Name.reserve(wave.Name.size());
        waveData.NamePath.reserve(wave.NamePath.size());
        waveData.Items.reserve(wave.Items.size());
    }
    // The map is moved away here, so Prepare and the reserve loop must come before this line.
    StartCoroutine(LevelRoutine(std::move(map)));
}

void LoadMap::StopLoadMap() {
    // The spawner's own routines stop here; the LoadEnemy streams were started on this component
    // and stop with the next call.
    EnemyManager::instance()->StopAllCoroutines();
    StopAllCoroutines();
}

bool LoadMap::CheckNextWave() const { return completeDelay || countEnemies <= 0; }

engine::Transform* LoadMap::GetPosStart(GridCell cell) const {
    if (cell == GridCell{0, 0}) return nullptr;
    for (const PosInit& p : _listPos)
        if (p.Pos == cell) return p.Target;
    return nullptr;
}

void LoadMap::EffectBossDie(engine::Vector3 pos) {
    SoundManager::instance()->SoundBossDie();
    if (!effBossDie) return;
    effBossDie->transform().SetPosition(pos);
    effBossDie->SetActive(true);
    engine::GameObject* effect = effBossDie;
    engine().timers().After(kBossEffectSeconds, [effect] { effect->SetActive(false); });
}

// The map is taken by value so that the coroutine owns it across suspensions. The shot speed and
// rate are static on EnemyFire and must be set before the first wave spawns.
engine::Routine LoadMap::LevelRoutine(DataMap map) {
    _dataMap = std::move(map);
    EnemyFire::speed = _dataMap.ShotSpeed;
    EnemyFire::rate = _dataMap.ShotRate;
    countEnemies = 0;
    _idWave = 0;
    if (loadWave) StopCoroutine(loadWave);
    while (_idWave < static_cast<int>(_dataMap.Waves.size())) {
        loadWave = StartCoroutine(WaveRoutine());
        co_await engine::WaitForRoutine(loadWave);
        // WaveRoutine reads _idWave when it starts, so the index moves on only after the wave has
        // finished.
        _idWave += 1;
    }
}

engine::Routine LoadMap::DelayRoutine(float seconds) {
    co_await engine::WaitSeconds(seconds);
    completeDelay = true;
}

engine::Routine LoadMap::WaveRoutine() {
    waveData = _dataMap.Waves.at(static_cast<size_t>(_idWave));
    completeDelay = false;
    // A timer left from the wave before would set completeDelay during this one. If a wave with
    // Delay 10 is cleared after 4 seconds and the next starts at 6, the old timer would cut the
    // new wave off 4 seconds in.
    if (runDelay) StopCoroutine(runDelay);
    const bool last = _idWave + 1 == static_cast<int>(_dataMap.Waves.size());
    // A boss wave ignores every other field, its formation flag too.
    const bool formation = !waveData.IsBoss && waveData.isMoveDown;

    if (waveData.IsBoss) {
        co_await engine::WaitUntil([] { return countEnemies <= 0; });
        SoundManager::instance()->SoundBossWarning();
        if (bossWarning) bossWarning->Show();
        co_await engine::WaitSeconds(kBossWarningSeconds);
        if (bossWarning) bossWarning->Hide();
        Boss* boss = EnemyManager::instance()->SpawnBoss(_dataMap.Boss);
        // A boss wave starts no delay timer, so completeDelay stays false and the CheckNextWave
        // wait below passes only on an empty field.
        co_await engine::WaitUntil([boss] { return boss->_health <= 0.0f; });
        // The boss's death clears the field through the hide signal, so this passes at once
        // unless an enemy came in after it.
        co_await engine::WaitUntil([this] { return CheckNextWave(); });
    } else {
        const DataInfoEnemy info = _dataMap.lsDataInfoEnemy.at(static_cast<size_t>(waveData.TypeEnemy));
        EnemyManager* spawner = EnemyManager::instance();
        // The formation flag wins over a path, and a path over a start cell.
        if (formation)
            spawner->LoadEnemyMoveDown(waveData, info);
        else if (waveData.IsUsePath)
            StartCoroutine(spawner->LoadEnemy(waveData, info, waveData.NamePath));
        else
            StartCoroutine(spawner->LoadEnemy(waveData, info, GetPosStart(waveData.posStart)));
        runDelay = StartCoroutine(DelayRoutine(waveData.Delay));
        co_await engine::WaitUntil([this] { return CheckNextWave(); });
    }

    const bool endless = Mode() != ModeGame::Classic;
    // Only a formation wave outside Classic skips the pause, so the next wave follows it at once.
    if (!(endless && formation)) co_await engine::WaitSeconds(kWavePauseSeconds);
    if (!last) co_return;

    // The last wave may have ended by its time limit with enemies still alive, so the field must
    // empty before the level counts as done. If it was cleared instead, the end comes 2 + 3 = 5
    // seconds later.
    co_await engine::WaitUntil([] { return countEnemies <= 0; });
    co_await engine::WaitSeconds(kLevelEndSeconds);
    // With three endless maps, ids 1 and 2 lead to the next map and 3 goes to the complete panel.
    if (endless && _idMap < EndlessCount())
        Init(_idMap + 1);
    else if (ChangePanelComplete)
        ChangePanelComplete();
}
