/*
 * Plays music and sound cues through audio sources that follow two class-wide switches. A cue
 * takes a source without a clip from lsSound, PlayAudio gives it one, and a delayed call empties
 * it after the clip's length, which frees the source for a later cue. Music, the button click and
 * the engine loop have sources of their own. AddAudio ties each new source to its switch, and
 * SetAudio passes changes on to them.
 */
#include "core/SoundManager.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/GameObject.h"

namespace Extensions {

engine::AudioSource* AddAudio(engine::GameObject& object, bool loop, bool sound) {
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    engine::AudioSource* s = &source;
    Signal<bool>& follows = sound ? SoundManager::actionSound : SoundManager::actionMusic;
    follows.AddListener([s](bool on) { s->SetMute(!on); });
    // The signal reports only later changes, so a new source takes its first mute from the stored
    // switch.
    source.SetMute(!(sound ? SoundManager::stateSound : SoundManager::stateMusic));
    return s;
}

void PlayAudio(engine::AudioSource* source, const engine::AudioClip& clip, float volume) {
    source->SetClip(&clip);
    source->SetVolume(volume);
    source->Play();
    // A looping source keeps its clip. The delayed call holds the clip by reference, so the clip
    // must outlive the wait.
    if (!source->loop() && GameManager::Instance) {
        GameManager::Instance->RunDelayed(static_cast<float>(clip.duration()), [source, &clip] {
            // A newer cue may have taken the source since; only its own clip is emptied.
            if (source->clip() == &clip) source->SetClip(nullptr);
        });
    }
}

}  // namespace Extensions

void SoundManager::Awake() {
    BaseSingleton<SoundManager>::Awake();
    // With autoDestroy set, the base class destroys a second manager, which must not go on to add
    // sources and listeners.
    if (destroyed()) return;
    ClickButton = Extensions::AddAudio(gameObject(), false, true);
    // The cue sources a busy field needs, made now rather than at its loudest moment.
    while (lsSound.size() < kSourcesMadeAhead) lsSound.push_back(Extensions::AddAudio(gameObject(), false, true));
    // Every cue is synthesized now rather than at its first use, so the first kill of a run does
    // not stall a frame on it.
    for (const std::string& id : AllClipIds())
        if (id.rfind("sounds/", 0) == 0) Sound(id);
}

const engine::AudioClip& SoundManager::Sound(const std::string& id) {
    return engine().audioLibrary().GetOrSilence(id);
}

const engine::AudioClip& SoundManager::Music(const std::string& id) {
    return engine().audioLibrary().MusicOrSilence(id);
}

// The signal is raised even for an unchanged value, and before the state is stored, so a listener
// that reads the state still sees the old one. Other names are ignored.
void SoundManager::SetAudio(const std::string& name, bool value) {
    if (name == SOUND) {
        actionSound.Raise(value);
        stateSound = value;
    } else if (name == MUSIC) {
        actionMusic.Raise(value);
        stateMusic = value;
    }
}

void SoundManager::PlayAudioButton() { Extensions::PlayAudio(ClickButton, Sound(clips.audioClickButton), 1.0f); }

void SoundManager::PlayAudioBG(StateScene state) {
    if (!SoundBG) SoundBG = Extensions::AddAudio(gameObject(), true, false);
    switch (state) {
        case StateScene::GAMEPLAY: {
            int pick = engine().random().Range(0, static_cast<int>(clips.audioGamePlays.size()) - 1);
            Extensions::PlayAudio(SoundBG, Music(clips.audioGamePlays[static_cast<size_t>(pick)]), 0.2f);
            break;
        }
        case StateScene::SELECTLEVEL:
            Extensions::PlayAudio(SoundBG, Music(clips.audioSelectLevel), 0.5f);
            break;
        case StateScene::HOME:
            Extensions::PlayAudio(SoundBG, Music(clips.audioHome), 0.5f);
            break;
    }
}

void SoundManager::PlayAudioPlayer() {
    if (!SoundPlayer) SoundPlayer = Extensions::AddAudio(gameObject(), false, true);
    // AddAudio made this source non-looping. The loop must be on before PlayAudio, which would
    // otherwise schedule the emptying of the clip.
    SoundPlayer->SetLoop(true);
    Extensions::PlayAudio(SoundPlayer, Sound(clips.playerWing), 0.4f);
}

// A source is free when it has no clip, whatever isPlaying says. Play on the returned source
// before asking again, or the same one is handed out twice. With 32 sources taken, a 33rd is added
// and stays in the list.
engine::AudioSource* SoundManager::getAudioSource() {
    for (engine::AudioSource* s : lsSound)
        if (!s->clip()) return s;
    lsSound.push_back(Extensions::AddAudio(gameObject(), false, true));
    return lsSound.back();
}

void SoundManager::Cue(const std::string& id) { Extensions::PlayAudio(getAudioSource(), Sound(id), 1.0f); }

void SoundManager::PlaySoundEnemyDie(TypeEnemy kind) {
    switch (kind) {
        case TypeEnemy::enemy4: Cue(clips.e4); break;
        case TypeEnemy::enemy6: Cue(clips.e6); break;
        case TypeEnemy::enemy8: Cue(clips.e8); break;
        case TypeEnemy::enemy12: Cue(clips.e12); break;
        case TypeEnemy::enemy13: Cue(clips.e13); break;
        default: Cue(clips.ene); break;
    }
}

engine::AudioSource* SoundManager::SoundBulletSpecial1() {
    engine::AudioSource* source = getAudioSource();
    Extensions::PlayAudio(source, Sound(clips.clipBulletSpecial1_1), 1.0f);
    return source;
}

// Waits for the source's current sound to end, so repeated calls do not restart the clip.
void SoundManager::SoundBulletSpecial2_2(engine::AudioSource* source) {
    if (source && !source->isPlaying()) Extensions::PlayAudio(source, Sound(clips.clipBulletSpecial2_2), 0.2f);
}

// Awake prepares its cues from this list, so a field added to Clips must be added here too, or its
// sound is not made ahead.
std::vector<std::string> SoundManager::AllClipIds() const {
    const Clips& c = clips;
    std::vector<std::string> ids = {
        c.audioClickButton, c.audioHome, c.audioSelectLevel, c.playerWing, c.bullet1, c.bullet2,
        c.bullet3, c.playerDie, c.bulletBonus1, c.bulletBonus2, c.e4, c.e6, c.e8, c.e12, c.e13,
        c.ene, c.coin1, c.coin2, c.clipGameOver, c.clipComplete, c.effOnHit, c.ice_block3,
        c.clipUpgrade, c.clipItem, c.clipWarningBoss, c.clipShield, c.clipCreateShield,
        c.clipBossFire, c.clipBossDie, c.clipBossBlast, c.clipBulletSpecial1_1, c.clipBulletSpecial1_2,
        c.clipBulletSpecial2_1, c.clipBulletSpecial2_2, c.clipBulletSpecial3_1,
        c.clipBulletSpecial3_2};
    ids.insert(ids.end(), c.audioGamePlays.begin(), c.audioGamePlays.end());
    return ids;
}
