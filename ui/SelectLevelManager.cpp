/*
 * Runs the screen where the player picks a ship and, in Classic, a level. OnEnable sets the page
 * up for the current mode, and GetCharacter is the one place that shows a ship, so opening the
 * screen, the arrows and a purchase all go through it. It leaves the shown ship in typeCharacter,
 * which the arrows, the purchase and PanelUI::Play read afterwards. Buying goes from OnClickBuy to
 * the question panel, and from its yes to OnClickUnlock.
 */
#include "ui/SelectLevelManager.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/Backgrounds.h"
#include "player/PlayerController.h"
#include "ui/MenuArt.h"
#include "ui/PanelUnlock.h"
#include "ui/SelectLevelData.h"

namespace {

constexpr int kShips = PlayerController::kCharacters;
const engine::Color kBarLit = engine::Color::White();
const engine::Color kBarDark = engine::Color::Hex(0x6b6480);

}  // namespace

const char* SelectLevelManager::ShipName(int id) {
    static const char* names[] = {"INTERCEPTOR", "GUNSHIP", "FIGHTER"};
    // The range test uses kShips, so the table needs a name for each ship up to that count. Other
    // ids give an empty name.
    return id >= 0 && id < kShips ? names[id] : "";
}

void SelectLevelManager::Awake() {
    Instance = this;
    if (btnSound)
        btnSound->AddListener([this] {
            SoundManager::instance()->PlayAudioButton();
            GameManager::Instance->_settings.SetSound1(*btnSound, true);
        });
    if (btnMusic)
        btnMusic->AddListener([this] {
            SoundManager::instance()->PlayAudioButton();
            GameManager::Instance->_settings.SetMusic1(*btnMusic, true);
        });
    if (btnUnlock) btnUnlock->AddListener([this] { OnClickBuy(); });
}

void SelectLevelManager::OnEnable() {
    GameManager::Settings& settings = GameManager::Instance->_settings;
    if (btnSound) settings.SetSound1(*btnSound, false);
    if (btnMusic) settings.SetMusic1(*btnMusic, false);
    // Both buttons start hidden; GetCharacter below then shows the one that fits the ship, fight
    // if it is owned and unlock if not.
    if (btnUnlock) btnUnlock->gameObject().SetActive(false);
    if (btnFight) btnFight->gameObject().SetActive(false);
    GetCharacter(GameManager::rootData.Info.value().select);
    const ModeGame mode = GameManager::Instance->_modeGame;
    const bool classic = mode == ModeGame::Classic;
    // The map strip and the endless page share the screen, and exactly one of them is switched on:
    // the strip in Classic, the page in the other modes.
    if (goMap) goMap->SetActive(classic);
    // The chosen world's ground is painted while the player picks, not at the play button.
    if (classic && SelectLevelData::Instance && SelectLevelData::Instance->root)
        Backgrounds::PaintAhead(engine().renderWorld().textures(), SelectLevelData::Instance->root->CurrentMap);
    if (goEndless) goEndless->SetActive(!classic);
    if (txtEndlessTitle) txtEndlessTitle->SetText(mode == ModeGame::PvP ? "<b>PVP</b>" : "<b>ENDLESS</b>");
    if (txtEndlessAbout)
        txtEndlessAbout->SetText(mode == ModeGame::PvP
                                     ? "Fly the endless stages and race\nrival pilots for the best score."
                                     : "Every endless stage back to back.\nCoins you collect are kept when you fall.");
    if (imgEndlessEmblem) imgEndlessEmblem->SetSprite(mode == ModeGame::PvP ? MenuArt::kSwords : MenuArt::kInfinity);
    if (txtEndlessBest) txtEndlessBest->SetText(GameManager::rootData.GetHighScoreInfinity());
    // Needs both PvP mode and a handler in openOnline, so the button is not shown with nothing to
    // call.
    if (btnOnline) btnOnline->gameObject().SetActive(mode == ModeGame::PvP && static_cast<bool>(openOnline));
}

void SelectLevelManager::Init() {
    // Refreshes only the coin total; OnClickUnlock calls it again after a purchase.
    if (txtCoin) txtCoin->SetText(std::to_string(GameManager::rootData.Info.value().coin));
}

void SelectLevelManager::GetCharacter(int id) {
    Root& root = GameManager::rootData;
    // A save whose selection names no ship shows the first; the picker never reads past the list.
    if (id < 0 || id >= static_cast<int>(root.Players.size()) || id >= kShips) id = 0;
    const Player& ship = root.Players.at(static_cast<size_t>(id));
    const bool owned = ship.state == 1;
    if (btnFight) btnFight->gameObject().SetActive(owned);
    if (btnUnlock) btnUnlock->gameObject().SetActive(!owned);
    if (txtCoinUnlock && txtCoinUnlock->gameObject().parentObject())
        txtCoinUnlock->gameObject().parentObject()->SetActive(!owned);
    // The price is not rewritten for an owned ship because its parent object was hidden just
    // above.
    if (owned) {
        if (txtUnlockLevel) txtUnlockLevel->SetText("");
    } else {
        if (txtCoinUnlock) txtCoinUnlock->SetText(std::to_string(ship.coin));
        if (txtUnlockLevel) txtUnlockLevel->SetText("Unlock at level " + std::to_string(ship.level_unlock));
        // The level reached must be above the ship's level, not equal to it: with level_unlock 5,
        // a max_level of 5 keeps the button off and 6 allows it. Coins may equal the price
        // exactly. OnClickUnlock tests the same conditions the other way round, so change both
        // together.
        if (btnUnlock)
            btnUnlock->SetInteractable(ship.level_unlock < root.Challenge.value().max_level &&
                                       root.Info.value().coin >= ship.coin);
    }
    // Set from the corrected id, so the arrows carry on from the ship really shown.
    typeCharacter = static_cast<TypeCharacter>(id);
    for (size_t i = 0; i < character.size(); ++i)
        if (character[i]) character[i]->SetActive(static_cast<int>(i) == id);
    // Sprite 0 marks the ship shown and sprite 1 the others.
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->SetSprite(_spritesDot.at(static_cast<int>(i) == id ? 0 : 1));
    // Lights as many bars as the ship's damage level: level 3 lights bars 0 to 2 and darkens the
    // rest.
    for (size_t i = 0; i < damagerLevels.size(); ++i)
        if (damagerLevels[i])
            damagerLevels[i]->SetColor(static_cast<int>(i) < ship.level_damager ? kBarLit : kBarDark);
    if (txtShipName) txtShipName->SetText(std::string("<b>") + ShipName(id) + "</b>");
    PlayerController::instance()->_typeCharacter = typeCharacter;
    // Changes the save data in memory only; browsing ships does not write the file here.
    root.Info.value().select = id;
}

void SelectLevelManager::OnClickNext() {
    SoundManager::instance()->PlayAudioButton();
    // The remainder wraps the last ship round to the first.
    GetCharacter((static_cast<int>(typeCharacter) + 1) % kShips);
}

void SelectLevelManager::OnClickPrev() {
    SoundManager::instance()->PlayAudioButton();
    // kShips is added before the remainder because -1 % kShips is -1 in C++, which GetCharacter
    // would turn into ship 0. This way ship 0 steps back to the last one.
    GetCharacter((static_cast<int>(typeCharacter) + kShips - 1) % kShips);
}

void SelectLevelManager::OnClickBuy() {
    SoundManager::instance()->PlayAudioButton();
    const int id = static_cast<int>(typeCharacter);
    const Player& ship = GameManager::rootData.Players.at(static_cast<size_t>(id));
    // With no question panel set, the press goes straight to the purchase, which makes its own
    // checks.
    if (!panelUnlock) {
        OnClickUnlock();
        return;
    }
    panelUnlock->Show("Buy the " + std::string(ShipName(id)) + "\nfor " + std::to_string(ship.coin) + " coins?");
}

void SelectLevelManager::OnClickUnlock() {
    Root& root = GameManager::rootData;
    const int id = static_cast<int>(typeCharacter);
    const Player& ship = root.Players.at(static_cast<size_t>(id));
    // Bought once: a second press on a ship already owned takes nothing, nor does one the player
    // cannot afford or has not earned (the question may outlive a change of the ship shown).
    if (ship.state == 1 || root.Info.value().coin < ship.coin ||
        ship.level_unlock >= root.Challenge.value().max_level)
        return;
    // Unlocking comes before the save so that the file holds the purchase, and before the refresh
    // below, which reads the new state.
    root.UnLock(id);
    // Coins spent are on disk at once: a ship bought must not be lost to a crash before the
    // player leaves the screen.
    GameManager::SaveProgress();
    SoundManager::instance()->PlaySoundCoin2();
    Init();
    // Shows the same ship again so that the unlock button and price give way to the fight button.
    GetCharacter(id);
}

// Index 0 is the open picture and 1 the closed one. GetStar likewise keeps its true picture at 0,
// the reverse of PanelComplete::spriteStars.
const std::string& SelectLevelManager::GetSprite(bool isOpen) const { return _spritesButtonLevel.at(isOpen ? 0 : 1); }

const std::string& SelectLevelManager::GetStar(bool isTrue) const { return _spritesStar.at(isTrue ? 0 : 1); }

void SelectLevelManager::OnBack() {
    // An open purchase question takes the back key first, so one press closes the question and the
    // next leaves the screen. OnClickNo plays the click cue itself, hence the return before the
    // one below.
    if (panelUnlock && panelUnlock->gameObject().activeSelf()) {
        panelUnlock->OnClickNo();
        return;
    }
    SoundManager::instance()->PlayAudioButton();
    GameManager::Instance->ChangeScene(StateScene::HOME);
}
