#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Signal.h"
#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// The menu and play-screen music, the button click, the ship's engine loop and every short sound
// cue, and the two player switches (effects on/off, music on/off).
class SoundManager : public BaseSingleton<SoundManager> {
public:
    static constexpr const char* SOUND = "sound";
    static constexpr const char* MUSIC = "music";
    static inline Signal<bool> actionSound;
    static inline Signal<bool> actionMusic;
    static inline bool stateSound = false;
    static inline bool stateMusic = false;

    // The clips, by asset identifier; the designer may change them before the manager wakes.
    struct Clips {
        std::string audioClickButton = "sounds/click";
        std::string audioHome = "music/home";
        std::string audioSelectLevel = "music/select";
        std::vector<std::string> audioGamePlays = {"music/play1", "music/play2", "music/play3"};
        std::string playerWing = "sounds/engine";
        std::string bullet1 = "sounds/shot_player";
        std::string bullet2 = "sounds/shot_player2";
        std::string bullet3 = "sounds/shot_player3";
        std::string playerDie = "sounds/player_die";
        std::string bulletBonus1 = "sounds/shot_bonus1";
        std::string bulletBonus2 = "sounds/shot_bonus2";
        std::string e4 = "sounds/enemy_die4";
        std::string e6 = "sounds/enemy_die6";
        std::string e8 = "sounds/enemy_die8";
        std::string e12 = "sounds/enemy_die12";
        std::string e13 = "sounds/enemy_die13";
        std::string ene = "sounds/explosion_small";
        std::string coin1 = "sounds/coin";
        std::string coin2 = "sounds/coin_bonus";
        std::string clipGameOver = "sounds/defeat";
        std::string clipComplete = "sounds/complete";
        std::string effOnHit = "sounds/hit";
        std::string ice_block3 = "sounds/ice";
        std::string clipUpgrade = "sounds/powerup";
        std::string clipItem = "sounds/item";
        std::string clipWarningBoss = "sounds/warning";
        std::string clipShield = "sounds/shield";
        std::string clipCreateShield = "sounds/shield_create";
        std::string clipBossFire = "sounds/boss_fire";
        std::string clipBossDie = "sounds/explosion_boss";
        std::string clipBossBlast = "sounds/explosion_large";
        std::string clipBulletSpecial1_1 = "sounds/super_charge";
        std::string clipBulletSpecial1_2 = "sounds/super_blast";
        std::string clipBulletSpecial2_1 = "sounds/super_zap";
        std::string clipBulletSpecial2_2 = "sounds/bonus_zap";
        std::string clipBulletSpecial3_1 = "sounds/super_swarm";
        std::string clipBulletSpecial3_2 = "sounds/super_swarm_hit";
    };
    Clips clips;

    engine::AudioSource* ClickButton = nullptr;
    engine::AudioSource* SoundBG = nullptr;
    engine::AudioSource* SoundPlayer = nullptr;
    std::vector<engine::AudioSource*> lsSound;
    // Cue sources made when the manager is: as many cues as the mixer plays at once (32
    // channels); a cue beyond them still adds one more source.
    static constexpr size_t kSourcesMadeAhead = 32;

    // Touches only the class-wide switches, so the save data can apply them while it loads,
    // before the manager's sources exist.
    static void SetAudio(const std::string& name, bool value);
    void PlayAudioButton();
    void PlayAudioBG(StateScene state);
    void PlayAudioPlayer();
    engine::AudioSource* getAudioSource();
    void PlaySoundEnemyDie(TypeEnemy kind);
    engine::AudioSource* SoundBulletSpecial1();
    void SoundBulletSpecial2_2(engine::AudioSource* source);

    void PlayerShooter1() { Cue(clips.bullet1); }
    void PlayerShooter3() { Cue(clips.bullet3); }
    void PlayerBullet1Bonus() { Cue(clips.bulletBonus1); }
    void PlayerBullet2Bonus() { Cue(clips.bulletBonus2); }
    void PlayerDie() { Cue(clips.playerDie); }
    void PlaySoundCoin1() { Cue(clips.coin1); }
    void PlaySoundCoin2() { Cue(clips.coin2); }
    void PlaySoundGameOver() { Cue(clips.clipGameOver); }
    void PlaySoundComplete() { Cue(clips.clipComplete); }
    void PlaySoundOnHit() { Cue(clips.effOnHit); }
    void PlaySoundIceBlock() { Cue(clips.ice_block3); }
    void SoundItem() { Cue(clips.clipItem); }
    void SoundUpgrade() { Cue(clips.clipUpgrade); }
    void SoundBossWarning() { Cue(clips.clipWarningBoss); }
    void SoundBossShield() { Cue(clips.clipShield); }
    void SoundBossCreateShield() { Cue(clips.clipCreateShield); }
    void SoundBossFire() { Cue(clips.clipBossFire); }
    void SoundBossDie() { Cue(clips.clipBossDie); }
    // The last blast of a boss's wreck.
    void SoundBossBlast() { Cue(clips.clipBossBlast); }
    void SoundBulletSpecial1_2() { Cue(clips.clipBulletSpecial1_2); }
    void SoundBulletSpecial2_1() { Cue(clips.clipBulletSpecial2_1); }
    void SoundBulletSpecial3_1() { Cue(clips.clipBulletSpecial3_1); }
    void SoundBulletSpecial3_2() { Cue(clips.clipBulletSpecial3_2); }

    // Every clip the manager names, for checks that they all exist.
    std::vector<std::string> AllClipIds() const;

protected:
    // The main scene makes the manager after the shell, so its sources are made after the save
    // data is loaded and the listener lists are emptied, and follow the switches.
    void Awake() override;

private:
    const engine::AudioClip& Sound(const std::string& id);
    const engine::AudioClip& Music(const std::string& id);
    void Cue(const std::string& id);
};

// The two audio helpers shared by every component that owns a source.
namespace Extensions {
// A new source on the object that follows the effects switch (sound) or the music switch.
engine::AudioSource* AddAudio(engine::GameObject& object, bool loop, bool sound);
// Plays the clip; a source that does not loop is freed (its clip emptied) after the clip's length
// of game time.
void PlayAudio(engine::AudioSource* source, const engine::AudioClip& clip, float volume);
}  // namespace Extensions
