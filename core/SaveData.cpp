/*
 * Formats and updates the player's stored progress, clamping coin sums instead of letting them
 * wrap. Reading a missing record through value() throws std::bad_optional_access.
 */
#include "core/SaveData.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

int SaturatedAdd(int a, int64_t b) {
    // The sum is formed in 64 bits, so 2147483600 + 100 reaches 2147483700 unharmed and is then
    // cut to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::function<void(const std::string&, bool)>& Info::AudioSink() {
    static std::function<void(const std::string&, bool)> sink;
    return sink;
}

void Info::SetSound(bool value) {
    if (AudioSink()) AudioSink()("sound", value);
    sound_ = value;
}

void Info::SetMusic(bool value) {
    if (AudioSink()) AudioSink()("music", value);
    music_ = value;
}

std::string Root::GetHighScoreChallenge() const {
    return "Hi-score\n" + std::to_string(Challenge.value().high_score);
}

std::string Root::GetCurrentLevelChallenge() const {
    return "Current\n" + std::to_string(Challenge.value().current_level);
}

std::string Root::GetHighScoreInfinity() const {
    return "Hi-score " + std::to_string(Infinity.value().high_score);
}

void Root::CheckMaxLevel(int level) {
    if (Challenge.value().max_level < level) Challenge->max_level = level;
}

// idPlayer is an index into Players and is not compared with Player::id. One out of range makes
// at() throw before any coin is taken.
void Root::UnLock(int idPlayer) {
    ::Player& p = Players.at(static_cast<size_t>(idPlayer));
    Info.value().coin = SaturatedAdd(Info->coin, -static_cast<int64_t>(p.coin));
    p.state = 1;
}
