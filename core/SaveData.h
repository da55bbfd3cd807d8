#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The player's progress that is not tied to single levels, as stored in "Data.xml".

// a + b held to the 32-bit range instead of wrapping: a coin total at its top stays there.
int SaturatedAdd(int a, int64_t b);

struct Challenge {
    int high_score = 0;
    int current_level = 0;
    int max_level = 0;
};

struct Infinity {
    int high_score = 0;
};

struct Player {
    int id = 0;
    int level_damager = 0;
    int damager = 0;
    int level_unlock = 0;
    int state = 0;  // 1: owned
    int coin = 0;   // price
};

class Info {
public:
    int select = 0;
    int coin = 0;

    bool Sound() const { return sound_; }
    bool Music() const { return music_; }
    // Tell the sound manager first, then store the flag, so that reading a save applies it.
    void SetSound(bool value);
    void SetMusic(bool value);

    // Where the switches go: the sound manager installs itself here when it is created.
    static std::function<void(const std::string& kind, bool value)>& AudioSink();

private:
    bool sound_ = false;
    bool music_ = false;
};

struct Root {
    std::optional<::Challenge> Challenge;
    std::optional<::Infinity> Infinity;
    std::vector<::Player> Players;
    std::optional<::Info> Info;

    std::string GetHighScoreChallenge() const;
    std::string GetCurrentLevelChallenge() const;
    std::string GetHighScoreInfinity() const;
    void CheckMaxLevel(int level);
    void UnLock(int idPlayer);
};
