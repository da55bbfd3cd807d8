#pragma once

#include "engine/scene/Component.h"
#include "engine/timer/TimerManager.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class Super;

// The special-shot button on the play screen's heads-up display (class BulletSpecial): up to 3
// supers of the flying character, recharged one at a time (60 s with 2 left, 120 s with 1, 180 s
// with none), and a 5 s lock after each use while its picture refills round the dial. Pickups add
// shots beyond 3; no recharge runs while 3 or more are held.
//
// The lock holds its full 5 s: a shot that comes back or is picked up during it shows in the
// count, and the button becomes pressable again when the dial is full. A press while locked does
// nothing, however it arrives (a finger, the desktop key, the bot).
//
// Lifetime: one per play screen, on its button; the ship reaches it as _bulletSpecial. The
// recharge clock runs from its creation for the screen's life.
class BulletSpecial : public engine::Component {
public:
    static constexpr int MAX_BULLET = 3;
    static constexpr int kStartShots = MAX_BULLET;
    static constexpr float kLockSeconds = 5.0f;
    static constexpr float kRechargeTick = 1.0f;
    static constexpr int kCharacters = 3;

    engine::Button* btn = nullptr;
    // The picture, filled round the dial during the lock, over the same picture dimmed.
    engine::Image* img = nullptr;
    engine::Image* imgBg = nullptr;
    // One picture per character, by TypeCharacter.
    std::vector<std::string> sprites;
    // One super per character, by TypeCharacter.
    std::array<Super*, kCharacters> supers{};
    engine::Text* txtCount = nullptr;
    // The badge the count sits on, hidden with the count at 0; may be null.
    engine::GameObject* badge = nullptr;
    // Seconds until the next shot is back.
    engine::Text* txtPercent = nullptr;
    int _id = 0;
    int _count = 0;
    // Not locked.
    bool _enable = true;
    // Seconds left of the running recharge.
    int per = 0;
    Super* super = nullptr;
    // A recharge is running.
    bool isAdd = false;

    ~BulletSpecial() override;

    int Count() const { return _count; }
    // The count, its text, a recharge if one should start, and whether the button can be pressed.
    void SetCount(int value);
    // The character whose super the button fires.
    int Id() const { return _id; }
    // Arms that character's super and shows its picture; negative values are ignored.
    void SetId(int value);
    // Starts a recharge when 2 or fewer shots are left and none runs.
    void AddBullet();
    // The ship's start and revive: this character's super with a full, unlocked button. A
    // recharge that was running goes on.
    void Init(int id);
    // A press: one shot spent and the super fired, unless the button is empty or locked.
    void OnClick();
    // Fires the armed super and locks the button for kLockSeconds.
    void SetEnable();
    // Can be pressed: a shot is held and the lock is off.
    bool clickable() const { return _count > 0 && _enable; }

protected:
    // Once, when the button is first shown: the press listener and the recharge clock.
    void Awake() override;
    // Every frame: the desktop Special action (a key, a gamepad button, the bot) presses the
    // button as a finger would, only while it can be pressed and the game runs.
    void Update() override;

private:
    void Recharge();
    void ShowClickable();

    engine::TimerHandle recharge_;
};
