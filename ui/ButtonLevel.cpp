/*
 * Drives one level button from its shared record. Start fetches the record and hangs a callback on
 * it, OnEnable pops the button in and paints its open or locked look, and a click hands the record
 * to the store. Selection travels through the record's SetOpen callback, which lands in SetSelect
 * and starts or stops the pulse.
 */
#include "ui/ButtonLevel.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"

void ButtonLevel::Start() {
    if (btn) btn->AddListener([this] { OnClick(); });
    if (SelectLevelData* store = SelectLevelData::Instance) {
        level = store->GetLevel(_idMap, _idLevel);
        if (level) level->SetOpen = [this](bool isSelect) { SetSelect(isSelect); };
    }
}

void ButtonLevel::OnEnable() {
    engine::TweenManager& tweens = engine().tweens();
    // A pulse left from an earlier showing would fight the pop-in over the same scale.
    tweens.Kill(&transform());
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    tweens.Scale(transform(), 1.0f, kPopSeconds)
        .SetDelay(kPopDelay)
        .OnStart([this] {
            if (!level) return;
            if (level->IsOpen && SelectLevelData::Instance) SelectLevelData::Instance->MoveToSelect(*this);
            ShowState();
        })
        .OnComplete([this] {
            if (!level || !level->IsOpen || !SelectLevelData::Instance) return;
            SelectLevelData::Instance->level = level;
            if (level->SetOpen) level->SetOpen(true);
        });
}

void ButtonLevel::ShowState() {
    const SelectLevelManager* screen = SelectLevelManager::Instance;
    const bool open = level->Enable;
    if (btn) btn->SetInteractable(open);
    if (trnStar) trnStar->SetActive(open);
    if (txtNumber) txtNumber->gameObject().SetActive(open);
    if (imgButton && screen) imgButton->SetSprite(screen->GetSprite(open));
    if (!open || !screen) return;
    // With level->Stars at 2, slots 0 and 1 ask for the lit picture and slot 2 for the other.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetSprite(screen->GetStar(static_cast<int>(i) < level->Stars));
}

void ButtonLevel::OnClick() {
    if (!level) return;
    SoundManager::instance()->PlayAudioButton();
    SelectLevelData* store = SelectLevelData::Instance;
    if (!store || !store->root) return;
    SelectLevelManager* screen = SelectLevelManager::Instance;
    store->root->SelectLevel(_idMap, _idLevel, [screen](const std::string& text) {
        if (screen && screen->txtHighScore) screen->txtHighScore->SetText(text);
    });
    GameManager::rootData.Challenge.value().current_level = _idLevel;
    store->SelectButtonLevel(level);
}

void ButtonLevel::SetSelect(bool isSelect) {
    // Resetting first means a repeated selection never stacks two pulses; it also clears IsOpen,
    // hence the assignment below.
    SetUnSelect();
    if (!isSelect || !level) return;
    level->IsOpen = true;
    pulse_ = engine().tweens()
                 .Scale(transform(), kPulseScale, kPulseSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutSine);
    if (SelectLevelData::Instance) SelectLevelData::Instance->SetSelectButton(*this);
}

void ButtonLevel::SetUnSelect() {
    if (level) level->IsOpen = false;
    pulse_.Kill();
    // The pulse may have been cut anywhere between 1.0 and 1.1, so the scale is put back to rest.
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
