/*
 * Loads the level records from Map.xml, keeps track of the selected one and moves the level strip
 * to match. `level` and the pointers handed out by the lookups point into `root`, so replacing
 * `root` or resizing its lists would leave them dangling. Recording a result depends on order:
 * SelectPlayed chooses the record, SetData writes into it, and OpenNextLevel then moves the
 * selection on.
 */
#include "ui/SelectLevelData.h"

#include "core/GameManager.h"
#include "core/ProgressFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Text.h"
#include "level/Backgrounds.h"
#include "ui/ButtonLevel.h"
#include "ui/SelectLevelXml.h"

SelectLevelData::~SelectLevelData() {
    // Cleared only if it still names this object, so destroying an old store does not unregister a
    // newer one.
    if (Instance == this) Instance = nullptr;
    // The writer registered in Load captures `this`, so it has to be gone before the object is.
    ProgressFiles::Remove(this);
}

void SelectLevelData::Awake() { Instance = this; }

void SelectLevelData::Start() { Load(); }

void SelectLevelData::Load() {
    // The file is read once; later calls keep the records in memory, and the pointers into them,
    // and only refresh the world name.
    if (!root) {
        path = engine::DataFolder::File("Map.xml");
        ProgressOrigin origin = ProgressOrigin::Read;
        root = LoadProgressFile<SelectLevel::Root>(path, map_xml::Read, &SelectLevel::Root::DefaultContent,
                                                   origin);
        // Registered before the Save below, which writes through ProgressFiles and not directly.
        // Content that was not read from the file is written out at once.
        ProgressFiles::Add("Map.xml", [this] { return map_xml::Write(*root); }, origin, this);
        if (origin != ProgressOrigin::Read) Save();
    }
    ScrollMap();
}

SelectLevel::Level* SelectLevelData::GetLevel(int idMap, int idLevel) {
    if (!root) Load();
    // World numbers start at 1: world 1 is Maps[0], and 0 or a number past the last world gives
    // nullptr.
    if (idMap < 1 || idMap > static_cast<int>(root->Maps.size())) return nullptr;
    for (SelectLevel::Level& l : root->Maps[static_cast<size_t>(idMap - 1)].Level)
        if (l.Id == idLevel) return &l;
    return nullptr;
}

SelectLevel::Level* SelectLevelData::FindLevel(int idLevel) {
    if (!root) Load();
    for (SelectLevel::Map& map : root->Maps)
        for (SelectLevel::Level& l : map.Level)
            if (l.Id == idLevel) return &l;
    return nullptr;
}

// Goes by the stored IsOpen flags and not by `level`, which is still null after loading until
// something is selected. The first flagged level wins.
const SelectLevel::Level* SelectLevelData::Selected() {
    // Home may ask before the strip has first been shown.
    if (!root) Load();
    for (const SelectLevel::Map& map : root->Maps)
        for (const SelectLevel::Level& l : map.Level)
            if (l.IsOpen) return &l;
    return nullptr;
}

void SelectLevelData::SelectPlayed(int idLevel) {
    SelectLevel::Level* played = FindLevel(idLevel);
    // An unknown number leaves the present selection as it was.
    if (!played) return;
    // One level is selected at a time. A level flown straight from the command line was never
    // chosen on the strip, so the stored selection may be another level than `level`.
    for (SelectLevel::Map& map : root->Maps)
        for (SelectLevel::Level& l : map.Level) l.IsOpen = false;
    level = played;
    // A level won is a level open, however it was reached.
    level->IsOpen = true;
    level->Enable = true;
}

void SelectLevelData::SetData(int score, int star, int coin) {
    GameManager::AddCoin(coin);
    if (level) {
        // The stored score only rises: 900 after 1200 leaves 1200.
        if (score > level->Score) level->Score = score;
        level->Stars = star;
    }
    GameManager::CheckHiScore(score);
}

void SelectLevelData::OpenNextLevel() {
    if (!level) return;
    level->IsOpen = false;
    if (!GameManager::Instance || GameManager::Instance->_modeGame != ModeGame::Classic) return;
    std::vector<SelectLevel::Map>& maps = root->Maps;
    for (size_t w = 0; w < maps.size(); ++w) {
        std::vector<SelectLevel::Level>& levels = maps[w].Level;
        for (size_t i = 0; i < levels.size(); ++i) {
            // Compared by address, which works because `level` points into these same lists.
            if (&levels[i] != level) continue;
            // The next level is the following one in this world, or else the first of the next
            // world. After the very last level it stays null and so does `level`, and SetData then
            // has no record to write to.
            SelectLevel::Level* next = nullptr;
            if (i + 1 < levels.size())
                next = &levels[i + 1];
            else if (w + 1 < maps.size())
                next = &maps[w + 1].Level.front();
            level = next;
            if (next) {
                next->IsOpen = true;
                next->Enable = true;
            }
            return;
        }
    }
}

void SelectLevelData::Save() {
    if (!root) return;
    path = engine::DataFolder::File("Map.xml");
    // With the save data: the two files change together and are written together.
    ProgressFiles::SaveAll();
}

void SelectLevelData::OnDisable() { Save(); }

void SelectLevelData::OnApplicationQuit() { Save(); }

void SelectLevelData::SelectButtonLevel(SelectLevel::Level* l) {
    // The old record is told first, so selecting the same record again still ends with it open.
    if (level && level->SetOpen) level->SetOpen(false);
    level = l;
    if (l && l->SetOpen) l->SetOpen(true);
}

void SelectLevelData::SetSelectButton(ButtonLevel& button) {
    level = button.level;
    if (root) {
        root->CurrentLevel = button._idLevel;
        root->CurrentMap = button._idMap;
        Backgrounds::PaintAhead(engine().renderWorld().textures(), button._idMap);
    }
    if (trnEffSelect) trnEffSelect->SetPosition(button.transform().position());
}

void SelectLevelData::MoveToSelect(ButtonLevel& button) {
    button.OnClick();
    if (!ScrollView || !ScrollView->content()) return;
    engine::Transform& content = ScrollView->content()->transform();
    const engine::Transform* parent = button.transform().parent();
    // Places the content so that the button lands on the reference point. With its parent at 1000
    // and the button at 200 inside it, x is 360 - 1200 = -840, and -840 + 1200 is 360 again.
    const float x = kSelectPoint - ((parent ? parent->localPosition().x : 0.0f) + button.transform().localPosition().x);
    const engine::Vector3 at = content.localPosition();
    content.SetLocalPosition({x, at.y, at.z});
    // Without this, speed left over from a drag could carry the strip away from the button.
    ScrollView->StopMovement();
    ScrollMap();
}

void SelectLevelData::ScrollMap(float) {
    if (!root || !txtMapName) return;
    // World i needs both marker i and marker i + 1, so the loop stops one short of the last
    // marker.
    for (size_t i = 0; i + 1 < arrTrnLimitMap.size() && i < root->Maps.size(); ++i) {
        // The world shown has its left edge below x = 0 and its right edge above it. If no world
        // fits, the last name stays.
        if (arrTrnLimitMap[i + 1]->position().x > 0.0f && arrTrnLimitMap[i]->position().x < 0.0f) {
            txtMapName->SetText(root->Maps[i].Name);
            return;
        }
    }
}
