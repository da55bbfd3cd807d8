#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "ui/SelectLevelRecords.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class ButtonLevel;

// The level progress store: per-level stars, scores and locks of the six worlds in "Map.xml".
class SelectLevelData : public engine::Component {
public:
    static inline SelectLevelData* Instance = nullptr;

    std::string path;
    std::optional<SelectLevel::Root> root;
    SelectLevel::Level* level = nullptr;  // the selected level; points into root

    // The level-select screen's strip, set when the screen is built (none in tests of the store).
    engine::ScrollRect* ScrollView = nullptr;
    engine::Text* txtMapName = nullptr;
    engine::Transform* trnEffSelect = nullptr;
    // One marker per world edge, left to right: marker i is the left edge of world i + 1.
    std::vector<engine::Transform*> arrTrnLimitMap;
    // The strip's reference point: where a selected button is scrolled to, from the view's left.
    static constexpr float kSelectPoint = 360.0f;

    ~SelectLevelData() override;

    void Load();
    // The level with that number in that world, or nullptr.
    SelectLevel::Level* GetLevel(int idMap, int idLevel);
    // The level with that number in whichever world holds it, or nullptr.
    SelectLevel::Level* FindLevel(int idLevel);
    // The selected level (the one whose button pulses, which PLAY leads to), or nullptr when
    // none is (after the last level is won).
    const SelectLevel::Level* Selected();
    // Makes the level that was played the selected one before its result is recorded: after a
    // win the selection has moved on to the next level, and REPLAY plays the old one again.
    void SelectPlayed(int idLevel);
    // The result of a completed run, written into the selected level.
    void SetData(int score, int star, int coin);
    void OpenNextLevel();
    void Save();

    // The strip: select a level's record (unselecting the one before), take a pressed button as
    // the selection, press a button and scroll it to the reference point, and name the world
    // whose edges straddle the screen's centre (the argument, the scroll position, is not used).
    void SelectButtonLevel(SelectLevel::Level* l);
    void SetSelectButton(ButtonLevel& button);
    void MoveToSelect(ButtonLevel& button);
    void ScrollMap(float position = 0.0f);

protected:
    void Awake() override;
    // Loads at start-up so that an unreadable file is reported with the save data's.
    void Start() override;
    // Progress is written whenever the store goes away with its screen. (The shell also saves
    // at every screen change and whenever a result is recorded.)
    void OnDisable() override;
    void OnApplicationQuit() override;
};
