// The autoplay bot against each boss with each ship, over several seeds, on the boss's own level
// tuning: the first shipped level that brings the boss (classic levels by number, then the endless
// ones) gives the boss's health, the enemies' tuning and the pickups met before its boss wave. A
// boss that no shipped level brings yet is fought on the tuning of the last boss level found, its
// health raised by 150 per boss kind after that level's boss. Each fight is a level of its own in
// a copy of the assets: the pickups come first, each carried by one weak enemy, then the boss.
// Every fight is a fresh headless run of the game; the table gives, per boss and ship, the wins
// (and the wins without a death), the mean time to the result and the deaths.
//
//   boss_trials [--seeds N] [--bosses 1-7] [--ships 1-3] [--keep DIR]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kBossKinds = 7;
constexpr int kHealthStep = 150;

struct Tuning {
    std::string source;  // the level it comes from, and how
    Json enemies = Json::object();
    int health = 0;
    std::vector<std::string> pickups;
};

Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

std::optional<Tuning> FromLevel(const fs::path& file, const std::string& boss) {
    const Json level = Read(file);
    if (!level.contains("Boss") || level["Boss"].value("typeBoss", "") != boss) return std::nullopt;
    Tuning t;
    t.source = file.parent_path().filename().string() + "/" + file.filename().string();
    t.enemies = level.value("lsDataInfoEnemy", Json::object());
    t.health = level["Boss"].value("Health", 0);
    for (const Json& wave : level["Waves"]) {
        if (wave.value("IsBoss", false)) break;
        for (const Json& item : wave.value("Items", Json::array())) t.pickups.push_back(item.get<std::string>());
    }
    return t;
}

// The levels in the order the game numbers them.
std::vector<fs::path> Levels(const fs::path& assets) {
    std::vector<fs::path> classic, endless;
    for (const auto& e : fs::directory_iterator(assets / "Maps")) classic.push_back(e.path());
    for (const auto& e : fs::directory_iterator(assets / "MapsEndLess")) endless.push_back(e.path());
    auto byNumber = [](const fs::path& a, const fs::path& b) {
        auto n = [](const fs::path& p) {
            std::string s = p.stem().string();
            s.erase(0, s.find_first_of("0123456789"));
            return s.empty() ? 0 : std::stoi(s);
        };
        return n(a) < n(b);
    };
    std::sort(classic.begin(), classic.end(), byNumber);
    std::sort(endless.begin(), endless.end(), byNumber);
    classic.insert(classic.end(), endless.begin(), endless.end());
    return classic;
}

std::vector<Tuning> Tunings(const fs::path& assets) {
    std::vector<std::optional<Tuning>> found(kBossKinds);
    const std::vector<fs::path> levels = Levels(assets);
    for (int k = 0; k < kBossKinds; ++k) {
        const std::string boss = "boss" + std::to_string(k + 1);
        for (const fs::path& level : levels)
            if ((found[static_cast<size_t>(k)] = FromLevel(level, boss))) break;
    }
    std::vector<Tuning> tunings(kBossKinds);
    std::optional<Tuning> last;
    int lastKind = 0;
    for (int k = 0; k < kBossKinds; ++k) {
        if (found[static_cast<size_t>(k)]) {
            tunings[static_cast<size_t>(k)] = *found[static_cast<size_t>(k)];
            last = found[static_cast<size_t>(k)];
            lastKind = k;
            continue;
        }
        if (!last) {
            std::fprintf(stderr, "no shipped level brings a boss: nothing to tune the trials by\n");
            std::exit(2);
        }
        Tuning t = *last;
        t.health = last->health + kHealthStep * (k - lastKind);
        t.source = last->source + " (boss health +" + std::to_string(kHealthStep * (k - lastKind)) + ")";
        tunings[static_cast<size_t>(k)] = t;
    }
    return tunings;
}

Json TrialLevel(int kind, const Tuning& t) {
    Json level;
    level["version"] = 1;
    level["Name"] = "Trial: boss" + std::to_string(kind + 1);
    Json enemies = t.enemies;
    // The pickups ride single weak carriers of the first kind, whatever the level tunes it.
    enemies["enemy1"] = {{"Speed", 3.0}, {"Delay", 0.5}, {"Health", 1}};
    level["lsDataInfoEnemy"] = enemies;
    level["Boss"] = {{"typeBoss", "boss" + std::to_string(kind + 1)}, {"Health", t.health}};
    Json waves = Json::array();
    for (const std::string& item : t.pickups)
        waves.push_back({{"Name", "carrier of " + item}, {"TypeEnemy", "enemy1"}, {"TypeWave", "Free"},
                         {"posStart", {4, 2}}, {"CountEnemy", 1}, {"Delay", 3}, {"Items", {item}}});
    waves.push_back({{"Name", "the boss"}, {"IsBoss", true}});
    level["Waves"] = waves;
    return level;
}

bool ParseRange(const char* text, int& from, int& to) {
    return std::sscanf(text, "%d-%d", &from, &to) == 2 || (std::sscanf(text, "%d", &from) == 1 && (to = from));
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 5, bossFrom = 1, bossTo = kBossKinds, shipFrom = 1, shipTo = 3;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--bosses") == 0) ParseRange(argv[i + 1], bossFrom, bossTo);
        else if (std::strcmp(argv[i], "--ships") == 0) ParseRange(argv[i + 1], shipFrom, shipTo);
        else if (std::strcmp(argv[i], "--keep") == 0) keep = argv[i + 1];
    }
    const fs::path assets = WS_ASSETS_DIR;
    const fs::path work = keep.empty() ? fs::temp_directory_path() / "wingstorm_boss_trials" : fs::path(keep);
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path trialAssets = work / "assets";
    fs::copy(assets, trialAssets, fs::copy_options::recursive);

    const std::vector<Tuning> tunings = Tunings(assets);
    for (int k = 0; k < kBossKinds; ++k) {
        std::ofstream out(trialAssets / "Maps" / ("Map" + std::to_string(k + 1) + ".json"));
        out << TrialLevel(k, tunings[static_cast<size_t>(k)]).dump(2);
    }

    std::printf("boss trials: the bot against each boss, %d seeds per ship\n", seeds);
    std::printf("%-6s %-44s %-11s %8s %8s %9s %7s\n", "boss", "tuning (health)", "ship", "wins", "clean", "seconds", "deaths");
    int failures = 0;
    for (int k = bossFrom - 1; k < bossTo; ++k) {
        const Tuning& t = tunings[static_cast<size_t>(k)];
        for (int ship = shipFrom; ship <= shipTo; ++ship) {
            int wins = 0, clean = 0, deaths = 0;
            double seconds = 0.0;
            for (int seed = 1; seed <= seeds; ++seed) {
                const fs::path data = work / ("data_" + std::to_string(k) + "_" + std::to_string(ship) + "_" + std::to_string(seed));
                const fs::path report = data / "report.json";
                fs::create_directories(data);
                std::ostringstream command;
                command << '"' << WS_GAME_BINARY << "\" --headless --no-render --assets \"" << trialAssets.string()
                        << "\" --data-dir \"" << data.string() << "\" --autoplay --levels " << k + 1 << " --ship "
                        << ship << " --seed " << seed << " --report \"" << report.string() << "\" > \""
                        << (data / "log.txt").string() << "\" 2>&1";
                const int status = std::system(command.str().c_str());
                if (status != 0 || !fs::exists(report)) {
                    std::fprintf(stderr, "boss%d ship %d seed %d: the run failed (status %d), see %s\n", k + 1, ship,
                                 seed, status, (data / "log.txt").string().c_str());
                    ++failures;
                    continue;
                }
                const Json r = Read(report);
                if (r["levels"].empty()) continue;
                const Json& level = r["levels"][0];
                const bool won = level.value("won", false);
                const int died = level.value("deaths", 0);
                wins += won;
                clean += won && died == 0;
                deaths += died;
                seconds += level.value("seconds", 0.0);
                if (keep.empty()) fs::remove_all(data);
            }
            const std::string tuning = t.source + " (" + std::to_string(t.health) + ")";
            std::printf("boss%-2d %-44s Character%-2d %5d/%d %6d/%d %9.1f %7.1f\n", k + 1, tuning.c_str(), ship, wins,
                        seeds, clean, seeds, seconds / seeds, static_cast<double>(deaths) / seeds);
            std::fflush(stdout);
        }
    }
    if (keep.empty()) fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
