/*
 * Writes the state of the running game as JSON, and reduces that state to a short hash for
 * comparing runs. DumpState looks up the main objects in the engine's scene and hands them to one
 * function per section, each returning null or an empty list when its subject is absent. The JSON
 * type keeps keys in the order they are added, so the order of the assignments is the order in the
 * output. StateHash builds on the same dump and adds the random generator's state.
 */
#include "app/console/StateDump.h"

#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossWarning.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "enemies/BulletEnemy.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "level/Coin.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "player/AttackBulletBonus.h"
#include "player/Bullet.h"
#include "player/BulletPet2Effect.h"
#include "player/Pet.h"
#include "player/SuperButton.h"
#include "player/PlayerController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/HomeManager.h"
#include "ui/PanelUI.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Four decimals: steady enough to compare between runs, and free of float noise in the file.
double Rounded(double v) { return std::round(v * 1e4) / 1e4; }

// The z value is dropped. Scales and velocities pass through here as well, so they get the same
// rounding: 1.23456 becomes 1.2346.
Json Point(engine::Vector3 p) {
    Json j;
    j["x"] = Rounded(p.x);
    j["y"] = Rounded(p.y);
    return j;
}

// Active objects only, so pooled ones that are waiting for use do not show up in the lists.
template <class T>
std::vector<T*> Live(engine::Engine& engine) {
    std::vector<T*> found;
    engine.scene().FindObjectsOfType(found, /*includeInactive=*/false);
    return found;
}

// Unlike Live, this also finds inactive objects, so a ship that is switched off or a hidden screen
// can still be reported. Callers that want only what is shown test that themselves.
template <class T>
T* First(engine::Engine& engine) {
    std::vector<T*> found;
    engine.scene().FindObjectsOfType(found, /*includeInactive=*/true);
    return found.empty() ? nullptr : found.front();
}

// The class a projectile was made as ("Bullet", "BulletPlayer1", ...).
Json Panels(engine::Engine& engine) {
    Json list = Json::array();
    for (PanelUI* panel : Live<PanelUI>(engine)) {
        Json p;
        p["path"] = engine::ElementPath(panel->gameObject());
        p["state"] = ToString(panel->_state);
        list.push_back(std::move(p));
    }
    return list;
}

// The play screen is found even while hidden, so these values can be those of a run that is no
// longer on the screen. Without a play screen the section is null.
Json Run(const GamePlayManager* play) {
    if (!play) return nullptr;
    Json j;
    j["score"] = play->score;
    j["coin"] = play->coin;
    j["clearAllEnemy"] = play->clearAllEnemy;
    j["playerDie"] = play->playerDie;
    return j;
}

// A ship that is switched off is still written out, with alive set to false; null means the scene
// has no ship at all.
Json Ship(const PlayerController* ship) {
    if (!ship) return nullptr;
    Json j;
    j["position"] = Point(ship->transform().position());
    j["character"] = ToString(ship->_typeCharacter);
    j["_countBullet"] = ship->_countBullet;
    j["shield"] = ship->_shield;
    j["shieldTimeLeft"] = Rounded(ship->_timeEffectShield);
    j["pickupFlash"] = ship->_setBonus;
    j["pickupFlashTimeLeft"] = Rounded(ship->_timeEffectBonus);
    // This flag belongs to the class, not to this ship.
    j["attacking"] = PlayerController::_isAttack;
    j["steerable"] = ship->_init;
    j["alive"] = ship->gameObject().activeSelf();
    j["pets"] = Json::array();
    for (const Pet* pet : ship->pets) {
        // Empty slots are skipped, so a pet's place in the list need not be its slot on the ship.
        if (!pet) continue;
        Json p;
        p["type"] = ToString(pet->_typePet);
        p["on"] = pet->_isEnable;
        p["timeLeft"] = Rounded(pet->timeLeft());
        j["pets"].push_back(std::move(p));
    }
    const AttackBulletBonus* bonus = ship->_playerAttackBulletBonus;
    // The bonus object may exist while no bonus is running, so its attack flag decides between an
    // object and null.
    if (bonus && bonus->attack) {
        j["bonus"]["kind"] = ToString(bonus->typeBonus);
        j["bonus"]["timeLeft"] = Rounded(bonus->timeLeft());
    } else {
        j["bonus"] = nullptr;
    }
    return j;
}

// Null when there is no ship or the ship has no special button.
Json Special(const PlayerController* ship) {
    if (!ship || !ship->_bulletSpecial) return nullptr;
    const BulletSpecial& button = *ship->_bulletSpecial;
    Json j;
    j["count"] = button.Count();
    j["locked"] = !button._enable;
    j["clickable"] = button.clickable();
    j["recharging"] = button.isAdd;
    // The counter is written only while a recharge is running; otherwise 0 is given, so a leftover
    // value does not show up as a difference between dumps.
    j["rechargeSeconds"] = button.isAdd ? button.per : 0;
    return j;
}

Json Enemies(engine::Engine& engine) {
    // An enemy held by two ices thaws with the first.
    std::map<const Enemy*, float> thaws;
    // The time left is kept by the ice, not by the enemy, so it is gathered first and looked up
    // for each enemy below. The map is ordered by address but never listed, so addresses do not
    // affect the output.
    for (BulletPet2Effect* ice : Live<BulletPet2Effect>(engine)) {
        if (!ice->enemy) continue;
        // emplace leaves an existing entry alone and says so through added. If one ice has 1.5 s
        // left and a second on the same enemy has 0.8 s, the entry goes from 1.5 to 0.8.
        auto [it, added] = thaws.emplace(ice->enemy, ice->timeLeft());
        if (!added) it->second = std::min(it->second, ice->timeLeft());
    }
    Json list = Json::array();
    for (Enemy* e : Live<Enemy>(engine)) {
        Json j;
        j["kind"] = ToString(e->_settings.Type);
        j["position"] = Point(e->transform().position());
        j["scale"] = Point(e->transform().lossyScale());
        j["health"] = Rounded(e->_health);
        j["isAttack"] = e->isAttack;
        j["_idItem"] = e->_idItem;
        j["miniBoss"] = e->isMiniBoss;
        j["frozen"] = e->_isPause;
        auto thaw = thaws.find(e);
        // Needs both the paused flag and an ice that holds the enemy. An enemy paused without an
        // ice is written as frozen with 0 seconds left.
        j["frozenTimeLeft"] = e->_isPause && thaw != thaws.end() ? Rounded(thaw->second) : 0.0;
        list.push_back(std::move(j));
    }
    return list;
}

// Groups positions by the class each bullet really is, since typeid on the dereferenced pointer
// gives the derived type. The map sorts the class names, so their order does not depend on which
// bullet is found first.
Json Bullets(engine::Engine& engine) {
    std::map<std::string, Json> byClass;
    for (Bullet* b : Live<Bullet>(engine)) {
        Json& list = byClass[TypeName(typeid(*b))];
        // The first bullet of a class creates a null entry, which has to become an array before
        // anything is added.
        if (list.is_null()) list = Json::array();
        list.push_back(Point(b->transform().position()));
    }
    // Begun as an object, so that a field without bullets gives {} and not null. Only classes with
    // a live bullet appear as keys.
    Json j = Json::object();
    for (auto& [name, list] : byClass) j[name] = std::move(list);
    return j;
}

// Each enemy projectile in the scene's order: its class, where it is and how fast it goes.
Json EnemyBullets(engine::Engine& engine) {
    Json list = Json::array();
    for (BulletEnemy* b : Live<BulletEnemy>(engine)) {
        Json j;
        j["class"] = TypeName(typeid(*b));
        j["position"] = Point(b->transform().position());
        const engine::Vector2 v = b->velocity();
        // The flat velocity is widened with a zero z only to pass through Point.
        j["velocity"] = Point({v.x, v.y, 0.0f});
        list.push_back(std::move(j));
    }
    return list;
}

Json Pickups(engine::Engine& engine) {
    Json list = Json::array();
    for (Item* item : Live<Item>(engine)) {
        Json j;
        j["kind"] = ToString(item->_settings.TypeBonus);
        j["position"] = Point(item->transform().position());
        list.push_back(std::move(j));
    }
    return list;
}

Json Coins(engine::Engine& engine) {
    Json list = Json::array();
    for (Coin* coin : Live<Coin>(engine)) list.push_back(Point(coin->transform().position()));
    return list;
}

// The director is the play screen's LoadMap, so this is null as long as there is no play screen or
// it has no LoadMap.
Json Level(const LoadMap* director) {
    if (!director) return nullptr;
    Json j;
    j["number"] = director->_idMap;
    j["asset"] = director->_dataMap.Name;
    j["wave"] = director->_idWave;
    return j;
}

// Describes the first active boss only; any further one is not written. Null means that no boss is
// active.
Json BossState(engine::Engine& engine) {
    std::vector<Boss*> live = Live<Boss>(engine);
    if (live.empty()) return nullptr;
    const Boss& boss = *live.front();
    Json j;
    j["kind"] = ToString(boss._settings.Type);
    j["position"] = Point(boss.transform().position());
    j["health"] = Rounded(boss._health);
    j["maxHealth"] = boss._settings.Health;
    // A boss without a skeleton gives an empty animation name, so the key is present for every
    // boss.
    j["animation"] = boss._settings.skeAni ? boss._settings.skeAni->state().currentAnimationName() : "";
    j["attack"] = boss.currentAttack;
    j["shield"] = boss.Shielded();
    return j;
}

Json BossProjectiles(engine::Engine& engine) {
    Json list = Json::array();
    for (BossProjectile* p : Live<BossProjectile>(engine)) {
        // A BossProjectile is not used as a scene component directly, so the cast reaches the
        // component side of the same object, which has the transform. One that is no component is
        // left out of the list.
        const auto* component = dynamic_cast<const engine::Component*>(p);
        if (!component) continue;
        Json j;
        j["class"] = TypeName(typeid(*component));
        j["position"] = Point(component->transform().position());
        const engine::Vector2 v = p->velocity();
        j["velocity"] = Point({v.x, v.y, 0.0f});
        list.push_back(std::move(j));
    }
    return list;
}

// A warning that exists but is hidden is still written, with visible false. Null means that the
// director or its warning is missing.
Json Warning(const LoadMap* director) {
    if (!director || !director->bossWarning) return nullptr;
    const BossWarning& warning = *director->bossWarning;
    Json j;
    j["visible"] = warning.gameObject().activeInHierarchy();
    // Without a canvas group nothing fades the warning, so it counts as fully opaque.
    j["opacity"] = Rounded(warning.canvasGroup ? warning.canvasGroup->alpha() : 1.0);
    return j;
}

// Taken from the save data in memory, not from the file, so it includes changes that may not be
// written yet. Each missing record becomes null, while Players is an array even when empty.
Json SaveData() {
    const Root& root = GameManager::rootData;
    Json j;
    if (root.Challenge) {
        j["Challenge"]["high_score"] = root.Challenge->high_score;
        j["Challenge"]["current_level"] = root.Challenge->current_level;
        j["Challenge"]["max_level"] = root.Challenge->max_level;
    } else {
        j["Challenge"] = nullptr;
    }
    if (root.Infinity)
        j["Infinity"]["high_score"] = root.Infinity->high_score;
    else
        j["Infinity"] = nullptr;
    j["Players"] = Json::array();
    for (const Player& p : root.Players) {
        Json player;
        player["id"] = p.id;
        player["level_damager"] = p.level_damager;
        player["damager"] = p.damager;
        player["level_unlock"] = p.level_unlock;
        player["state"] = p.state;
        player["coin"] = p.coin;
        j["Players"].push_back(std::move(player));
    }
    if (root.Info) {
        j["Info"]["select"] = root.Info->select;
        j["Info"]["coin"] = root.Info->coin;
        j["Info"]["Sound"] = root.Info->Sound();
        j["Info"]["Music"] = root.Info->Music();
    } else {
        j["Info"] = nullptr;
    }
    return j;
}

// A missing text object gives null, which keeps it apart from one that shows an empty string.
Json TextOf(const engine::Text* text) { return text ? Json(text->text()) : Json(nullptr); }

// A button as the player finds it: null when it is not on the screen, else whether it can be
// pressed.
Json Pressable(const engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return nullptr;
    return button->IsInteractable();
}

// What the two menu screens show, while they are shown.
Json Menus(engine::Engine& engine) {
    Json j;
    // Both screens are found even when hidden, so each is tested for being shown; a hidden one is
    // written as null.
    const HomeManager* home = First<HomeManager>(engine);
    if (home && home->gameObject().activeInHierarchy()) {
        Json h;
        h["hiScore"] = TextOf(home->txtHiScoreChallenge);
        h["current"] = TextOf(home->txtCurrentMapChallenge);
        h["hiScoreEndless"] = TextOf(home->txtHiScoreInfinity);
        h["coin"] = TextOf(home->txtCoin);
        j["home"] = std::move(h);
    } else {
        j["home"] = nullptr;
    }
    const SelectLevelManager* select = First<SelectLevelManager>(engine);
    const SelectLevelData* store = First<SelectLevelData>(engine);
    if (select && select->gameObject().activeInHierarchy()) {
        Json s;
        // The world name, scroll position and high score belong to the level strip and are null
        // while it is hidden, so old texts on it are not reported as visible.
        const bool strip = select->goMap && select->goMap->activeInHierarchy();
        s["strip"] = strip;
        s["worldName"] = strip && store ? TextOf(store->txtMapName) : Json(nullptr);
        // Needs the strip, its data object and that object's scroll view; if one is missing the
        // position is null, which differs from a real 0.
        s["scroll"] = strip && store && store->ScrollView
                          ? Json(Rounded(store->ScrollView->horizontalNormalizedPosition()))
                          : Json(nullptr);
        s["highScore"] = strip ? TextOf(select->txtHighScore) : Json(nullptr);
        s["endless"] = select->goEndless && select->goEndless->activeInHierarchy();
        s["coin"] = TextOf(select->txtCoin);
        s["ship"] = ToString(SelectLevelManager::typeCharacter);
        s["fight"] = Pressable(select->btnFight);
        s["buy"] = Pressable(select->btnUnlock);
        s["unlock"] = TextOf(select->txtUnlockLevel);
        j["select"] = std::move(s);
    } else {
        j["select"] = nullptr;
    }
    return j;
}

// Null until the data object has its root. After that, every map is written with all its levels,
// in the order in which they are stored.
Json LevelProgress(const SelectLevelData* store) {
    if (!store || !store->root) return nullptr;
    const SelectLevel::Root& root = *store->root;
    Json j;
    j["CurrentMap"] = root.CurrentMap;
    j["CurrentLevel"] = root.CurrentLevel;
    j["Maps"] = Json::array();
    for (const SelectLevel::Map& map : root.Maps) {
        Json m;
        m["Id"] = map.Id;
        m["Name"] = map.Name;
        m["Level"] = Json::array();
        for (const SelectLevel::Level& level : map.Level) {
            Json l;
            l["Id"] = level.Id;
            l["IsOpen"] = level.IsOpen;
            l["Enable"] = level.Enable;
            l["Stars"] = level.Stars;
            l["Score"] = level.Score;
            m["Level"].push_back(std::move(l));
        }
        j["Maps"].push_back(std::move(m));
    }
    return j;
}

}  // namespace

nlohmann::ordered_json DumpState(engine::Engine& engine) {
    const engine::Time& time = engine.time();
    // Found in this engine's scene: the class-wide pointers may still name a scene that is gone.
    GameManager* shell = First<GameManager>(engine);
    GamePlayManager* play = First<GamePlayManager>(engine);
    // The director is reached through the play screen, so the level and boss warning sections are
    // null without one.
    const LoadMap* director = play ? play->loadMap : nullptr;
    PlayerController* ship = First<PlayerController>(engine);

    Json j;
    j["version"] = kStateDumpVersion;
    j["tick"] = time.frameCount();
    j["gameTime"] = Rounded(time.time());
    j["realTime"] = Rounded(time.realtime());
    j["scene"] = engine.sceneName();
    // The active screen is a class-wide value that outlives a scene, so it is written only when
    // this scene has a shell.
    j["screen"] = shell ? Json(ToString(GameManager::_sceneActivate)) : Json(nullptr);
    j["mode"] = shell ? Json(ToString(shell->_modeGame)) : Json(nullptr);
    j["timeScale"] = Rounded(time.timeScale());
    j["panels"] = Panels(engine);
    j["lastPanelState"] = play ? Json(ToString(play->lastPanelState)) : Json(nullptr);
    j["run"] = Run(play);
    j["ship"] = Ship(ship);
    // A counter shared by the whole class, not the length of the enemies list that follows; the
    // two can differ.
    j["countEnemies"] = Enemy::countEnemies;
    j["enemies"] = Enemies(engine);
    j["bullets"] = Bullets(engine);
    j["enemyBullets"] = EnemyBullets(engine);
    j["pickups"] = Pickups(engine);
    j["coins"] = Coins(engine);
    j["level"] = Level(director);
    j["boss"] = BossState(engine);
    j["bossProjectiles"] = BossProjectiles(engine);
    j["bossWarning"] = Warning(director);
    // The same number as count in the special section, given here as a plain value or null.
    j["specialShots"] =
        ship && ship->_bulletSpecial ? Json(ship->_bulletSpecial->Count()) : Json(nullptr);
    j["special"] = Special(ship);
    j["sound"] = SoundManager::stateSound;
    j["music"] = SoundManager::stateMusic;
    j["saveData"] = SaveData();
    j["levelProgress"] = LevelProgress(First<SelectLevelData>(engine));
    j["menus"] = Menus(engine);
    return j;
}

// A 64-bit FNV-1a hash: each byte is XORed in before the multiplication, and the product wraps
// around, which is well defined for unsigned integers.
std::string StateHash(engine::Engine& engine) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view bytes) {
        // Read as unsigned char, so that bytes above 127 in UTF-8 text are not sign-extended into
        // the upper bits of the hash.
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    // Uses the compact text of the dump. Differences that the rounding to four decimals swallows
    // do not change the hash.
    mix(DumpState(engine).dump());
    mix(std::to_string(engine.time().frameCount()));
    // Two runs can look alike and still draw different random numbers next, and the generator's
    // state tells them apart. The comma keeps the words separate: 1 and 23 give "1,23," while 12
    // and 3 give "12,3,".
    for (uint32_t word : engine.random().state()) mix(std::to_string(word) + ",");
    // Room for 16 hex digits and the closing null. The format pads with zeros, so every hash has
    // the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
