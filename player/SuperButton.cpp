/*
 * Runs the special-shot button: a stock of shots that refills over time and a lock after each
 * shot. Click and key both end in OnClick, which spends a shot and lets SetEnable fire the super
 * and refill the dial. Stock changes go through SetCount, since it also starts the countdown and
 * updates the texts, the badge and the button.
 */
#include "player/SuperButton.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Super.h"

#include <stdexcept>
#include <string>

// The timer's callback holds this, so it must stop before the button goes.
BulletSpecial::~BulletSpecial() { recharge_.Dispose(); }

void BulletSpecial::Awake() {
    if (btn) btn->AddListener([this] { OnClick(); });
    recharge_ = engine().timers().Interval(kRechargeTick, [this] { Recharge(); });
}

void BulletSpecial::Update() {
    if (!engine().input().WasPressed(engine::Action::Special)) return;
    if (engine().time().timeScale() <= 0.0f) return;
    if (btn && !btn->IsInteractable()) return;
    OnClick();
}

void BulletSpecial::SetCount(int value) {
    _count = value;
    AddBullet();
    if (txtCount) txtCount->SetText(value == 0 ? std::string() : std::to_string(value));
    if (badge) badge->SetActive(value != 0);
    ShowClickable();
}

void BulletSpecial::AddBullet() {
    if (txtPercent) txtPercent->SetText("");
    // A countdown starts only when none is running, so a shot fired meanwhile does not restart it.
    // Fewer shots mean a longer wait: 180 ticks with 0 left, 120 with 1.
    if (_count <= MAX_BULLET - 1 && !isAdd) {
        isAdd = true;
        per = 180 - 60 * _count;
    }
}

void BulletSpecial::SetId(int value) {
    if (value < 0) return;
    const auto index = static_cast<size_t>(value);
    // Checked before anything changes, so a throw leaves the previous character in place.
    if (index >= sprites.size() || index >= supers.size() || !supers[index])
        throw std::out_of_range("the special-shot button has no picture or super for character " +
                                std::to_string(value));
    _id = value;
    if (imgBg) imgBg->SetSprite(sprites[index]);
    if (img) img->SetSprite(sprites[index]);
    for (size_t i = 0; i < supers.size(); ++i)
        if (supers[i]) supers[i]->gameObject().SetActive(i == index);
    super = supers[index];
}

void BulletSpecial::Init(int id) {
    SetId(id);
    // A lock still refilling from the last life would otherwise draw over the full dial.
    engine().tweens().Kill(img);
    img->SetFillAmount(1.0f);
    // Set here because the tween just killed is what would have unlocked the button.
    _enable = true;
    SetCount(kStartShots);
}

void BulletSpecial::OnClick() {
    if (_count == 0 || !_enable) return;
    SetCount(_count - 1);
    SetEnable();
}

void BulletSpecial::SetEnable() {
    if (!_enable) return;
    if (super) super->Init();
    _enable = false;
    ShowClickable();
    img->SetFillAmount(0.0f);
    engine::Image* dial = img;
    engine()
        .tweens()
        .To(
            dial, [dial] { return dial->fillAmount(); },
            [dial](float v) { dial->SetFillAmount(v); }, 1.0f, kLockSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            _enable = true;
            ShowClickable();
        });
}

void BulletSpecial::Recharge() {
    if (_count >= MAX_BULLET) return;
    per -= 1;
    if (per <= 0) {
        per = 0;
        // Cleared before SetCount so that AddBullet can start the next countdown if the button is
        // still not full.
        isAdd = false;
        SetCount(_count + 1);
    }
    // A full button has nothing to count down: the text stays empty rather than showing a 0.
    if (txtPercent) txtPercent->SetText(isAdd ? std::to_string(per) : std::string());
}

void BulletSpecial::ShowClickable() {
    if (btn) btn->SetInteractable(clickable());
}
