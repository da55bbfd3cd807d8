#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "ui/SelectLevelRecords.h"

// The level progress store: per-level stars, scores and locks of the six worlds in "Map.xml".
class SelectLevelData : public engine::Component {
public:
    static inline SelectLevelData* Instance = nullptr;

    std::string path;
    std::optional<SelectLevel::Root> root;
    SelectLevel::Level* level = nullptr;  // the selected level; points into root
    // Refreshes the world name label of the level-select screen once the store is loaded.
    std::function<void()> ScrollMap;

    ~SelectLevelData() override;

    void Load();
    // The level with that number in that world, or nullptr.
    SelectLevel::Level* GetLevel(int idMap, int idLevel);
    // The level with that number in whichever world holds it, or nullptr.
    SelectLevel::Level* FindLevel(int idLevel);
    // Makes the level that was played the selected one before its result is recorded: after a
    // win the selection has moved on to the next level, and REPLAY plays the old one again.
    void SelectPlayed(int idLevel);
    // The result of a completed run, written into the selected level.
    void SetData(int score, int star, int coin);
    void OpenNextLevel();
    void Save();

protected:
    void Awake() override;
    // Loads at start-up so that an unreadable file is reported with the save data's.
    void Start() override;
    // Progress is written whenever the store goes away with its screen. (The shell also saves
    // at every screen change and whenever a result is recorded.)
    void OnDisable() override;
    void OnApplicationQuit() override;
};
