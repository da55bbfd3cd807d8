#pragma once

#include "core/Enums.h"
#include "enemies/Enemy.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/DataMap.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BossWarning;

// One cell of the start grid: where enemies of a wave naming that cell start.
struct PosInit {
    engine::Transform* Target = nullptr;
    GridCell Pos;
};

// Plays one level: its waves strictly one after another, each ending by its time limit or when
// the field is clear, a boss wave when its boss dies; then the complete panel, or in Endless and
// PvP the next endless asset.
class LoadMap : public engine::Component {
public:
    static constexpr float kBossWarningSeconds = 4.0f;
    static constexpr float kWavePauseSeconds = 2.0f;
    static constexpr float kLevelEndSeconds = 3.0f;
    static constexpr float kBossEffectSeconds = 2.0f;

    DataMap _dataMap;
    // Laid out from start_grid when the director wakes, unless the scene filled it already.
    std::vector<PosInit> _listPos;
    WaveData waveData;
    BossWarning* bossWarning = nullptr;
    engine::GameObject* effBossDie = nullptr;
    int _idWave = 0;
    int _idMap = 0;
    engine::RoutineHandle loadWave;
    // Every enemy start and death moves the enemy base's count; the director only resets it and
    // waits on it.
    static inline int& countEnemies = Enemy::countEnemies;
    bool completeDelay = false;
    engine::RoutineHandle runDelay;

    // The play screen installs GamePlayManager.ChangePanel(COMPLETE) here; a level that ends with
    // it empty just ends.
    std::function<void()> ChangePanelComplete;
    // The play screen installs its notice here: the level asset could not be loaded (the
    // message names the file and the fault) and nothing was started.
    std::function<void(const std::string& message)> LevelFailed;
    // Where a classic level comes from; empty reads "Maps/Map<n>" from the assets folder.
    std::function<DataMap(int idMap)> LoadClassicMap;

    // -1 replays the level last started.
    void Init(int idLevel);
    // Ends the level, the wave, its time limit and every spawn stream.
    void StopLoadMap();
    void EffectBossDie(engine::Vector3 pos);
    bool CheckNextWave() const;
    // Nothing for (0, 0) or a cell the grid does not have.
    engine::Transform* GetPosStart(GridCell cell) const;

protected:
    void Awake() override;

private:
    engine::Routine LevelRoutine(DataMap map);
    engine::Routine WaveRoutine();
    engine::Routine DelayRoutine(float seconds);
    static ModeGame Mode();
    static int EndlessCount();
    DataMap Asset() const;
};
