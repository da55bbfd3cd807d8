#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SceneGame.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PanelUI;
class PanelUnlock;

// The level-select screen: in Classic the strip of the six worlds' levels (SelectLevelData runs
// it), in Endless and PvP the endless panel instead; in every mode the ship picker, where ships
// are bought and the fight button leads to play.
class SelectLevelManager : public SceneGame {
public:
    static inline SelectLevelManager* Instance = nullptr;
    // Set by the play button: the next fly-in starts the chosen level.
    static inline bool isSelect = false;
    // The ship shown, which the play button flies.
    static inline TypeCharacter typeCharacter = TypeCharacter::Character1;
    // Opens the online lobby from the PvP panel; the lobby's button shows only while it is set.
    static inline std::function<void()> openOnline;

    engine::Button* btnSound = nullptr;
    engine::Button* btnMusic = nullptr;
    std::vector<std::string> _spritesButtonLevel;  // [0] unlocked, [1] locked
    std::vector<std::string> _spritesStar;         // [0] lit, [1] unlit
    std::vector<std::string> _spritesDot;          // [0] the ship shown, [1] the others
    std::vector<engine::Image*> damagerLevels;
    engine::Button* btnFight = nullptr;
    engine::Button* btnUnlock = nullptr;
    std::vector<engine::GameObject*> character;
    std::vector<engine::Image*> dots;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtHighScore = nullptr;
    engine::Text* txtUnlockLevel = nullptr;
    engine::Text* txtCoinUnlock = nullptr;
    engine::GameObject* goMap = nullptr;
    engine::GameObject* goEndless = nullptr;

    // Beyond the fields the picker is built on: the ship's name, the endless panel's title, best
    // score and words, its lobby button, and the purchase question.
    engine::Text* txtShipName = nullptr;
    engine::Text* txtEndlessTitle = nullptr;
    engine::Text* txtEndlessBest = nullptr;
    engine::Text* txtEndlessAbout = nullptr;
    engine::Image* imgEndlessEmblem = nullptr;  // the infinity of Endless, PvP's crossed blades
    engine::Button* btnOnline = nullptr;
    PanelUnlock* panelUnlock = nullptr;

    void Init() override;
    void GetCharacter(int id);
    void OnClickNext();
    void OnClickPrev();
    void OnClickUnlock();
    // The buy button: asks first (PanelUnlock), whose yes buys.
    void OnClickBuy();
    const std::string& GetSprite(bool isOpen) const;
    const std::string& GetStar(bool isTrue) const;
    // The back key: closes the purchase question, else back to the home screen.
    void OnBack();

    static const char* ShipName(int id);

protected:
    // Binds the switches and the buy button.
    void Awake() override;
    // Each time the screen is shown: switches, ship picker, strip or endless panel by mode.
    void OnEnable() override;
};
