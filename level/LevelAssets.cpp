/*
 * Turns JSON level documents into DataMap values and judges whether the game can run them. A
 * LevelSource supplies text by identifier, LevelAssets::Load hands it to Parse, and AssetReader
 * checks the shape of the values while the Read functions fill the map, throwing LevelAssetError
 * at the first fault. LevelCheck works afterwards on the finished map: it asks a LevelCatalog
 * about paths and bosses and gathers its findings instead of stopping. Faults make RequirePlayable
 * throw, while advice is only reported. Parsing alone therefore proves the form of a level, not
 * that its waves can be played.
 */
#include "level/LevelAssets.h"

#include "engine/resource/JsonPointer.h"

#include "engine/Engine.h"
#include "engine/path/PathLibrary.h"
#include "level/EnemyTemplates.h"

#include "engine/platform/FileIO.h"
#include "engine/resource/ParseJson.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

namespace {

using Json = nlohmann::json;


// Extends a JSON Pointer by one step. The document root is the empty string, so Child("", "Waves")
// gives "/Waves"; the key goes through JsonPointerToken so that a slash inside it is not taken for
// a further step.
std::string Child(const std::string& at, std::string_view key) {
    return at + "/" + engine::JsonPointerToken(key);
}
// Array elements use their zero-based index: the third wave is "/Waves/2".
std::string Child(const std::string& at, size_t index) { return at + "/" + std::to_string(index); }

// Joins the names of the values 0 to N-1 for an error message, so E must number its values from 0
// without gaps and N must be kept in step with it.
template <class E, int N>
std::string NameList() {
    std::string out;
    for (int i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        out += ToString(static_cast<E>(i));
    }
    return out;
}

// Reads one asset and refuses it at the first fault, naming the place.
class AssetReader {
public:
    explicit AssetReader(std::string_view file) : file_(file) {}

    // Because this never returns, the checks below can use the value right after a failed test
    // without an else branch.
    [[noreturn]] void Fail(const std::string& at, const std::string& fault) const {
        throw LevelAssetError(file_, at, fault);
    }

    // Refuses a misspelt field that would otherwise leave its default in force unnoticed. Only the
    // names are checked here; whether a field must be present is left to Required.
    void ExpectObject(const Json& j, const std::string& at,
                      std::initializer_list<std::string_view> known) const {
        if (!j.is_object()) Fail(at, std::string("must be an object, not ") + Describe(j));
        for (const auto& [key, value] : j.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::string names;
            for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
            Fail(Child(at, key), "unknown field (known here: " + names + ")");
        }
    }

    // The result refers into the object, so the parsed document must outlive it. A missing field
    // is reported at the place where it belongs, for example "/Boss/Health".
    const Json& Required(const Json& object, const std::string& at, std::string_view key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(Child(at, key), "required field is missing");
        return *it;
    }

    bool Bool(const Json& j, const std::string& at) const {
        if (!j.is_boolean()) Fail(at, "must be true or false, not " + Describe(j));
        return j.get<bool>();
    }

    std::string Text(const Json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "must be a string, not " + Describe(j));
        return j.get<std::string>();
    }

    // Accepts min and max themselves. The text in why is put straight after the limit in the
    // message, so it has to begin with a space.
    float Number(const Json& j, const std::string& at, float min,
                 float max = std::numeric_limits<float>::max(), const char* why = "") const {
        if (!j.is_number()) Fail(at, "must be a number, not " + Describe(j));
        double v = j.get<double>();
        // The range is tested while the value is still a double: 1e39 is a finite double but too
        // large for a float, and converting it first would lose that.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            Fail(at, "is out of range");
        if (v < min) Fail(at, "must be " + Format(min) + " or more, not " + Format(v));
        if (v > max) Fail(at, "must be at most " + Format(max) + why + ", not " + Format(v));
        return static_cast<float>(v);
    }

    // A whole number from min up, and at most max where a larger one would stall the game.
    int Integer(const Json& j, const std::string& at, int min,
                int max = std::numeric_limits<int>::max(), const char* why = "") const {
        // A number written with a fraction is refused even when it is whole: 3.0 is stored as a
        // float, not as an integer.
        if (!j.is_number_integer()) Fail(at, "must be a whole number, not " + Describe(j));
        // Non-negative numbers are compared as unsigned, because one above the signed 64-bit range
        // would change its value if read as int64. For example, 3000000000 is compared with
        // 2147483647 and refused before the narrowing below.
        bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                        : j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) Fail(at, "is out of range for a 32-bit integer");
        int v = static_cast<int>(j.get<std::int64_t>());
        if (v < min)
            Fail(at, "must be " + std::to_string(min) + " or more, not " + std::to_string(v));
        if (v > max)
            Fail(at, "must be at most " + std::to_string(max) + why + ", not " + std::to_string(v));
        return v;
    }

    // An enumeration value written by its name.
    template <class E>
    E Enum(const Json& j, const std::string& at, std::string_view what,
           const std::string& choices) const {
        // The type is tested first so that a number such as 3 gets a message listing the accepted
        // names; enumeration values are not accepted by number.
        if (!j.is_string())
            Fail(at, std::string("must be ") + std::string(what) + " written as a string (" +
                         choices + "), not " + Describe(j));
        std::string name = j.get<std::string>();
        std::optional<E> value = FromString<E>(name);
        if (!value) Fail(at, "\"" + name + "\" is not " + std::string(what) + " (" + choices + ")");
        return *value;
    }

    // The key of an object entry as an enemy kind.
    TypeEnemy EnemyKey(const std::string& key, const std::string& at) const {
        std::optional<TypeEnemy> kind = FromString<TypeEnemy>(key);
        if (!kind) Fail(at, "\"" + key + "\" is not an enemy kind (" + kEnemyChoices + ")");
        return *kind;
    }

    // The kinds are given as a range instead of through NameList to keep messages short, so these
    // texts must be changed by hand when kinds are added.
    static inline const std::string kEnemyChoices = "enemy1 to enemy26";
    static inline const std::string kBossChoices = "boss1 to boss7";

private:
    // Shows the offending value along with its type where it is short enough to print, such as
    // "boolean true". Objects and arrays reach the last line and are named by type only, which is
    // why "an" fits.
    static std::string Describe(const Json& j) {
        std::string type = j.type_name();
        if (j.is_number() || j.is_boolean() || j.is_null()) return type + " " + j.dump();
        if (j.is_string()) return "string " + j.dump();
        return "an " + type;
    }

    // A stream drops trailing zeros, so a limit of 0.5 reads "0.5" where std::to_string would give
    // "0.500000".
    static std::string Format(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    std::string file_;
};

// A listed kind must give all three values. Zero passes here, since whether a zero Speed or Health
// matters depends on how the waves use the kind, which LevelCheck decides.
DataInfoEnemy ReadEnemyTuning(const AssetReader& r, const Json& j, const std::string& at) {
    r.ExpectObject(j, at, {"Speed", "Delay", "Health"});
    DataInfoEnemy info;
    info.Speed = r.Number(r.Required(j, at, "Speed"), Child(at, "Speed"), 0.0f,
                          LevelAssets::kMaxSpeed, " (units per second; faster leaves the field in a frame)");
    info.Delay = r.Number(r.Required(j, at, "Delay"), Child(at, "Delay"), 0.0f);
    info.Health = r.Integer(r.Required(j, at, "Health"), Child(at, "Health"), 0);
    return info;
}

// Both fields are required once "Boss" is present. A Health of 0 is accepted here and becomes a
// fault only if the level has a boss wave.
DataInfoBoss ReadBoss(const AssetReader& r, const Json& j, const std::string& at) {
    r.ExpectObject(j, at, {"typeBoss", "Health"});
    DataInfoBoss boss;
    boss.typeBoss = r.Enum<TypeBoss>(r.Required(j, at, "typeBoss"), Child(at, "typeBoss"),
                                     "a boss kind", AssetReader::kBossChoices);
    boss.Health = r.Integer(r.Required(j, at, "Health"), Child(at, "Health"), 0);
    return boss;
}

// Fields that are absent keep the defaults of WaveData. ExpectObject has already refused unknown
// keys, so the chain needs no final else; a new field must be added both to that list and to the
// chain, or it would be accepted and dropped.
WaveData ReadWave(const AssetReader& r, const Json& j, const std::string& at) {
    r.ExpectObject(j, at,
                   {"IsBoss", "Name", "TypeEnemy", "isMoveDown", "TypeWave", "Delay", "CountEnemy",
                    "CountLoop", "IsUsePath", "posStart", "NamePath", "Items"});
    WaveData wave;
    for (const auto& [key, value] : j.items()) {
        const std::string place = Child(at, key);
        if (key == "IsBoss") {
            wave.IsBoss = r.Bool(value, place);
        } else if (key == "Name") {
            wave.Name = r.Text(value, place);
        } else if (key == "TypeEnemy") {
            // The wave stores the kind as a plain int, so a map built without Parse can hold a
            // number that is no kind; CheckEnemyWave tests for that.
            wave.TypeEnemy =
                ToInt(r.Enum<TypeEnemy>(value, place, "an enemy kind", AssetReader::kEnemyChoices));
        } else if (key == "isMoveDown") {
            wave.isMoveDown = r.Bool(value, place);
        } else if (key == "TypeWave") {
            wave.TypeWave = r.Enum<TypeWave>(value, place, "a wave tag", NameList<TypeWave, 4>());
        } else if (key == "Delay") {
            wave.Delay = r.Number(value, place, 0.0f);
        } else if (key == "CountEnemy") {
            wave.CountEnemy = r.Integer(value, place, 0, LevelAssets::kMaxCountEnemy,
                                        " (more enemies in one wave would stall the game)");
        } else if (key == "CountLoop") {
            // -1 stands for repeating the path, so it is the lowest value allowed.
            wave.CountLoop = r.Integer(value, place, -1);
        } else if (key == "IsUsePath") {
            wave.IsUsePath = r.Bool(value, place);
        } else if (key == "posStart") {
            // The size is checked before the elements are read, since indexing a constant array
            // past its end is not allowed. Any int passes as a coordinate; a cell outside the
            // start grid only brings advice later.
            if (!value.is_array() || value.size() != 2)
                r.Fail(place, "must be [x, y], an array of two whole numbers");
            wave.posStart.x = r.Integer(value[0], Child(place, 0), std::numeric_limits<int>::min());
            wave.posStart.y = r.Integer(value[1], Child(place, 1), std::numeric_limits<int>::min());
        } else if (key == "NamePath") {
            wave.NamePath = r.Text(value, place);
        } else if (key == "Items") {
            if (!value.is_array()) r.Fail(place, "must be an array of pickup names");
            for (size_t i = 0; i < value.size(); ++i)
                wave.Items.push_back(r.Enum<TypeBonus>(value[i], Child(place, i), "a pickup",
                                                       NameList<TypeBonus, kBonusKinds>()));
        }
    }
    return wave;
}

// These arrays have static storage, so the spans that LaunchedKinds hands out stay valid after it
// returns.
constexpr std::array<TypeEnemy, 1> kLaunchedByEnemy14 = {TypeEnemy::enemy2};
constexpr std::array<TypeEnemy, 1> kLaunchedByEnemy23 = {TypeEnemy::enemy1};

}  // namespace

// Both functions share one Resources object through the shared pointer they capture, so the source
// can be copied or moved and outlive this call.
LevelSource FolderSource(std::string root) {
    auto resources = std::make_shared<engine::Resources>(std::move(root));
    LevelSource source;
    source.readText = [resources](const std::string& identifier) -> std::optional<std::string> {
        if (!engine::Resources::IsIdentifier(identifier))
            throw LevelAssetError(identifier, "", "not an asset identifier");
        // Only a missing file becomes an empty result, which Load reports as "no such level
        // asset". A file that exists but cannot be read throws with its own cause, so the two
        // cases stay apart.
        engine::FileRead read = engine::ReadFile(resources->FileOf(identifier, ".json"));
        if (read.status == engine::FileRead::Status::Missing) return std::nullopt;
        if (!read.ok()) throw LevelAssetError(identifier + ".json", "", read.error);
        return std::move(read.bytes);
    };
    // A folder that does not exist counts as an empty one, so a game without endless levels lists
    // none instead of failing.
    source.listFolder = [resources](const std::string& folder) {
        if (!engine::Resources::IsIdentifier(folder) ||
            !std::filesystem::is_directory(resources->root() + "/" + folder))
            return std::vector<std::string>{};
        return resources->ListFolder(folder, ".json");
    };
    return source;
}

LevelAssets::LevelAssets(LevelSource source) : source_(std::move(source)) {}

// Reads and parses anew on each call, as nothing is cached. It does not check playability; callers
// that need that use RequirePlayable on the result.
DataMap LevelAssets::Load(const std::string& identifier) const {
    std::optional<std::string> text = source_.readText(identifier);
    if (!text) throw LevelAssetError(identifier + ".json", "", "no such level asset");
    return Parse(*text, identifier + ".json");
}

// The number is not checked against a range: one without a matching asset fails in Load like any
// other missing identifier.
DataMap LevelAssets::LoadClassic(int n) const {
    return Load(std::string(kClassicPrefix) + std::to_string(n));
}

// The strict variant: one bad asset throws out of the loop and the levels already read are lost.
// Use the overload with a refused list to keep the good ones.
std::vector<LevelAsset> LevelAssets::LoadEndless() const {
    std::vector<LevelAsset> assets;
    for (const std::string& identifier : source_.listFolder(std::string(kEndlessFolder))) {
        // Keeps what follows the last slash, so "a/b/c" gives "c". Without a slash, rfind returns
        // npos and adding 1 wraps to 0, which keeps the whole identifier.
        std::string name = identifier.substr(identifier.rfind('/') + 1);
        assets.push_back({identifier, std::move(name), Load(identifier)});
    }
    return assets;
}

// The tolerant variant: each level that cannot be read, parsed or, given a catalog, played adds
// its message to refused and is left out. Messages are appended, so the caller's earlier entries
// remain. With a null catalog a level that parses is returned even if its waves have faults.
std::vector<LevelAsset> LevelAssets::LoadEndless(std::vector<std::string>& refused,
                                                 const LevelCatalog* catalog) const {
    std::vector<LevelAsset> assets;
    for (const std::string& identifier : source_.listFolder(std::string(kEndlessFolder))) {
        try {
            DataMap map = Load(identifier);
            // This must come before the push, because a throw here is what keeps an unplayable
            // level out of the result.
            if (catalog) RequirePlayable(map, identifier + ".json", *catalog);
            assets.push_back({identifier, identifier.substr(identifier.rfind('/') + 1), std::move(map)});
        } catch (const LevelAssetError& e) {
            refused.push_back(e.what());
        }
    }
    return assets;
}

// Classic levels come before endless ones, which also sets the order of the reports in
// CheckLevelAssets.
std::vector<std::string> LevelAssets::ListAll() const {
    std::vector<std::string> all = source_.listFolder(std::string(kClassicFolder));
    for (std::string& id : source_.listFolder(std::string(kEndlessFolder)))
        all.push_back(std::move(id));
    return all;
}

// Fills the map from the root down and throws at the first fault, so a caller never sees a
// half-read level. Optional fields that are absent keep the defaults of DataMap; "version" and
// "Waves" are required.
DataMap LevelAssets::Parse(std::string_view text, std::string_view file) {
    AssetReader r(file);
    Json root;
    try {
        // Syntax errors are turned into LevelAssetError, so that callers such as the tolerant
        // LoadEndless have one type to catch for a bad asset.
        root = engine::ParseJson(text, std::string(file));
    } catch (const engine::DataError& e) {
        throw LevelAssetError(e);
    }
    if (!root.is_object()) r.Fail("", "the document must be a JSON object");
    r.ExpectObject(root, "", {"version", "Name", "ShotSpeed", "ShotRate", "lsDataInfoEnemy", "Boss", "Waves"});

    // The lowest int as minimum lets a negative version reach the test below, where it gets the
    // message about versions instead of one about range.
    int version =
        r.Integer(r.Required(root, "", "version"), "/version", std::numeric_limits<int>::min());
    if (version != kVersion)
        r.Fail("/version", "version " + std::to_string(version) +
                               " is not one this game reads (it reads " + std::to_string(kVersion) +
                               ")");

    DataMap map;
    // Kinds the designer did not list stay all zero, which the validator reads as "no entry".
    map.lsDataInfoEnemy.assign(kEnemyKinds, DataInfoEnemy{});
    if (auto it = root.find("Name"); it != root.end()) map.Name = r.Text(*it, "/Name");
    if (auto it = root.find("ShotSpeed"); it != root.end())
        map.ShotSpeed = r.Number(*it, "/ShotSpeed", LevelAssets::kMinShotSpeed,
                                 LevelAssets::kMaxShotSpeed, " (faster cannot be dodged)");
    if (auto it = root.find("ShotRate"); it != root.end())
        map.ShotRate = r.Number(*it, "/ShotRate", LevelAssets::kMinShotRate,
                                LevelAssets::kMaxShotRate, " (more often is a wall of shots)");
    if (auto it = root.find("lsDataInfoEnemy"); it != root.end()) {
        if (!it->is_object())
            r.Fail("/lsDataInfoEnemy", "must be an object keyed by enemy kind (\"enemy3\": {...})");
        for (const auto& [key, value] : it->items()) {
            std::string at = Child("/lsDataInfoEnemy", key);
            TypeEnemy kind = r.EnemyKey(key, at);
            // The list is indexed by the kind's value, not by the order in the document. EnemyKey
            // has already refused unknown names, and the list was sized to kEnemyKinds above.
            map.lsDataInfoEnemy[static_cast<size_t>(ToInt(kind))] = ReadEnemyTuning(r, value, at);
        }
    }
    if (auto it = root.find("Boss"); it != root.end()) map.Boss = ReadBoss(r, *it, "/Boss");
    const Json& waves = r.Required(root, "", "Waves");
    if (!waves.is_array()) r.Fail("/Waves", "must be an array of waves");
    // The waves keep their document order, so an index in the map matches the one in "/Waves/i"
    // messages. An empty array passes here and is a fault in LevelCheck.
    for (size_t i = 0; i < waves.size(); ++i)
        map.Waves.push_back(ReadWave(r, waves[i], Child("/Waves", i)));
    return map;
}

// The kinds that a launcher puts on the field besides itself; an empty span means it launches
// none. LevelCheck relies on this to demand tuning for enemies that no wave names, so it has to
// agree with what the launchers really spawn.
std::span<const TypeEnemy> LaunchedKinds(TypeEnemy launcher) {
    switch (launcher) {
        case TypeEnemy::enemy14:
            return kLaunchedByEnemy14;
        case TypeEnemy::enemy23:
            return kLaunchedByEnemy23;
        default:
            return {};
    }
}

namespace {

// Collects the faults of one level; each kind's tuning is judged once, at the first wave that
// needs it, so one missing entry gives one line.
class LevelCheck {
public:
    // The map and the catalog are held by reference and must outlive the check; the file name is
    // copied.
    LevelCheck(const DataMap& map, std::string_view file, const LevelCatalog& catalog)
        : map_(map), file_(file), catalog_(catalog) {}

    struct Findings {
        std::vector<std::string> faults;
        std::vector<std::string> advice;
    };

    // Sets wave_ and waveLabel_ before each check, because the methods below read them. Labels
    // count from 1 and pointers from 0, so the first wave is "wave 1 (/Waves/0)". The lists are
    // moved out at the end, so an object serves for one run.
    Findings Run() {
        if (map_.Waves.empty()) faults_.push_back(file_ + ": the level has no waves");
        for (size_t i = 0; i < map_.Waves.size(); ++i) {
            wave_ = &map_.Waves[i];
            waveLabel_ = "wave " + std::to_string(i + 1) + " (/Waves/" + std::to_string(i) + ")";
            if (wave_->IsBoss)
                CheckBossWave();
            else
                CheckEnemyWave();
        }
        return {std::move(faults_), std::move(advice_)};
    }

private:
    // For what keeps a level from being played; RequirePlayable refuses a level with even one of
    // these.
    void Fault(const std::string& what) {
        faults_.push_back(file_ + ": " + waveLabel_ + ": " + what);
    }
    // For settings that have no effect or a surprising one. These do not stop a level from
    // loading.
    void Advise(const std::string& what) {
        advice_.push_back(file_ + ": " + waveLabel_ + ": " + what);
    }

    // The boss is set once for the level, so two boss waves with a bad Boss report the same fault
    // twice, each under its own label.
    void CheckBossWave() {
        TypeBoss kind = map_.Boss.typeBoss;
        std::string name(ToString(kind));
        // An unset hook counts as "no template", so a catalog must supply it for a boss level to
        // pass. The path hook works the same way, whereas without bossMinions the minions are
        // simply not judged.
        if (!catalog_.hasBossTemplate || !catalog_.hasBossTemplate(kind))
            Fault("boss wave: " + name + " has no template");
        if (map_.Boss.Health <= 0)
            Fault("boss wave: Boss.Health is " + std::to_string(map_.Boss.Health) +
                  "; give the level's boss its hit points under \"Boss\"");
        ReportIgnored("boss wave", {"TypeEnemy", "isMoveDown", "Delay", "CountEnemy", "CountLoop",
                                    "IsUsePath", "posStart", "NamePath", "Items"});
        if (catalog_.bossMinions)
            for (TypeEnemy minion : catalog_.bossMinions(kind))
                RequireHealth(minion, ", which " + name + " calls in,");
    }

    // Decides the kind of wave in a fixed order: isMoveDown wins over IsUsePath, and a wave with
    // neither starts from a grid cell. A wave that sets both is a falling row, and its IsUsePath
    // is reported as ignored.
    void CheckEnemyWave() {
        // This test guards the branch below, where the kind becomes an index into the bitsets. The
        // other checks still run after a bad kind, so the designer sees more than one fault at a
        // time.
        if (wave_->TypeEnemy < 0 || wave_->TypeEnemy >= kEnemyKinds) {
            Fault("TypeEnemy " + std::to_string(wave_->TypeEnemy) + " is not an enemy kind");
        } else {
            RequireTuning(static_cast<TypeEnemy>(wave_->TypeEnemy));
        }
        if (wave_->isMoveDown) {
            ReportIgnored("falling row", {"CountLoop", "IsUsePath", "posStart", "NamePath"});
        } else if (wave_->IsUsePath) {
            if (wave_->NamePath.empty())
                Fault("path wave without NamePath");
            else if (!catalog_.isPathKnown || !catalog_.isPathKnown(wave_->NamePath))
                Fault("path \"" + wave_->NamePath + "\" is not known");
            if (wave_->CountLoop == 0)
                Advise("CountLoop is 0, which runs the path once: write 1, or -1 to repeat it");
            RequireEnemies();
            ReportIgnored("path wave", {"posStart"});
        } else {
            // An omitted posStart and one written with the default cell look the same in the map,
            // so both get this advice. It is tested first to keep that case apart from a cell that
            // is merely outside the grid.
            if (wave_->posStart == GridCell{})
                Advise(
                    "start-cell wave without posStart: its enemies appear wherever they last "
                    "were");
            else if (!start_grid::Contains(wave_->posStart))
                Advise("posStart [" + std::to_string(wave_->posStart.x) + ", " +
                      std::to_string(wave_->posStart.y) + "] is outside the start grid (x 1 to " +
                      std::to_string(start_grid::kColumns) + ", y 1 to " +
                      std::to_string(start_grid::kRows) + "): its enemies appear wherever they "
                      "last were");
            RequireEnemies();
            ReportIgnored("start-cell wave", {"CountLoop", "NamePath"});
        }
        if (wave_->Items.size() > 1)
            Advise("Items lists " + std::to_string(wave_->Items.size()) +
                  " pickups; only the first is carried");
    }

    void RequireEnemies() {
        if (wave_->CountEnemy == 0) Advise("CountEnemy is 0: the wave spawns nothing");
    }

    // Returns null for a kind without tuning: one past the end of the list, or one whose values
    // are all zero. Speed 2 with Health 0 still counts as an entry, so it is reported for its
    // Health and not as missing.
    const DataInfoEnemy* Entry(TypeEnemy kind) const {
        size_t index = static_cast<size_t>(ToInt(kind));
        if (index >= map_.lsDataInfoEnemy.size()) return nullptr;
        const DataInfoEnemy& e = map_.lsDataInfoEnemy[index];
        if (e.Speed == 0.0f && e.Delay == 0.0f && e.Health == 0) return nullptr;
        return &e;
    }

    // A kind that waves spawn moves at its Speed and needs hit points.
    void RequireTuning(TypeEnemy kind) {
        size_t index = static_cast<size_t>(ToInt(kind));
        // Speed and Health have separate marks because a kind may first turn up as a launched
        // enemy, judged on Health alone, and be spawned by a later wave, when its Speed still has
        // to be judged.
        if (!speedJudged_[index]) {
            speedJudged_[index] = true;
            const DataInfoEnemy* e = Entry(kind);
            // Written as a negation so that a NaN Speed fails too. A missing entry is passed over
            // here because RequireHealth reports it, which keeps it to one line.
            if (e && !(e->Speed > 0.0f))
                Fault(std::string(ToString(kind)) + " has Speed " + Number(e->Speed) +
                      " in lsDataInfoEnemy; it must be above 0");
        }
        RequireHealth(kind, "");
    }

    // Launched and called-in enemies read nothing of their tuning but the Health.
    void RequireHealth(TypeEnemy kind, const std::string& why) {
        size_t index = static_cast<size_t>(ToInt(kind));
        // The text in why comes from whichever wave or launcher reaches the kind first, and later
        // uses add nothing.
        if (!healthJudged_[index]) {
            healthJudged_[index] = true;
            std::string name = std::string(ToString(kind)) + why;
            if (const DataInfoEnemy* e = Entry(kind)) {
                if (e->Health <= 0)
                    Fault(name + " has Health " + std::to_string(e->Health) +
                          " in lsDataInfoEnemy; it must be above 0");
            } else {
                Fault(name + " has no entry in lsDataInfoEnemy");
            }
        }
        RequireLaunched(kind);
    }

    // Calls back into RequireHealth, so launchers that launch other launchers are followed to the
    // end. For a wave of enemy14 this leads to the Health of enemy2, even if no wave spawns
    // enemy2.
    void RequireLaunched(TypeEnemy launcher) {
        size_t index = static_cast<size_t>(ToInt(launcher));
        if (launchesJudged_[index]) return;
        // Marked before the loop, so kinds that launch each other cannot recurse without end.
        launchesJudged_[index] = true;
        for (TypeEnemy launched : LaunchedKinds(launcher))
            RequireHealth(launched, ", which " + std::string(ToString(launcher)) + " launches,");
    }

    // Names the fields, set away from their defaults, that this kind of wave never reads.
    void ReportIgnored(const std::string& kind, std::initializer_list<std::string_view> fields) {
        // A field written with its default value cannot be told from an omitted one and is not
        // reported. A name in fields that has no line in the test below would never be reported
        // either.
        const WaveData defaults;
        std::string set;
        for (std::string_view f : fields) {
            bool differs = (f == "TypeEnemy" && wave_->TypeEnemy != defaults.TypeEnemy) ||
                           (f == "isMoveDown" && wave_->isMoveDown) ||
                           (f == "Delay" && wave_->Delay != defaults.Delay) ||
                           (f == "CountEnemy" && wave_->CountEnemy != defaults.CountEnemy) ||
                           (f == "CountLoop" && wave_->CountLoop != defaults.CountLoop) ||
                           (f == "IsUsePath" && wave_->IsUsePath) ||
                           (f == "posStart" && wave_->posStart != defaults.posStart) ||
                           (f == "NamePath" && !wave_->NamePath.empty()) ||
                           (f == "Items" && !wave_->Items.empty());
            if (differs) set += (set.empty() ? "" : ", ") + std::string(f);
        }
        if (!set.empty()) Advise(kind + " ignores " + set + "; leave them out");
    }

    static std::string Number(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    // Findings accumulate over all waves of the run, and so do the three sets of marks, which is
    // what limits a kind's tuning to one report per level.
    const DataMap& map_;
    std::string file_;
    const LevelCatalog& catalog_;
    const WaveData* wave_ = nullptr;
    std::string waveLabel_;
    std::bitset<kEnemyKinds> speedJudged_, healthJudged_, launchesJudged_;
    std::vector<std::string> faults_;
    std::vector<std::string> advice_;
};

}  // namespace

// Runs the whole check and keeps only the faults; an empty list means none were found. AdviseLevel
// repeats the same work for the other half, so code that needs both should use one Run, as
// CheckLevelAssets does.
std::vector<std::string> ValidateLevel(const DataMap& map, std::string_view file,
                                       const LevelCatalog& catalog) {
    return LevelCheck(map, file, catalog).Run().faults;
}

std::vector<std::string> AdviseLevel(const DataMap& map, std::string_view file,
                                     const LevelCatalog& catalog) {
    return LevelCheck(map, file, catalog).Run().advice;
}

// Joins all the faults into one exception, one per line, so the designer can mend them together.
// Advice is left out and never causes a throw.
void RequirePlayable(const DataMap& map, std::string_view file, const LevelCatalog& catalog) {
    std::vector<std::string> faults = ValidateLevel(map, file, catalog);
    if (faults.empty()) return;
    std::string message;
    for (const std::string& f : faults) message += (message.empty() ? "" : "\n") + f;
    // Each line begins with the file; the error names it once in front of them all.
    const std::string prefix = std::string(file) + ": ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    throw LevelAssetError(std::string(file), "", message);
}

// The path hook keeps a reference to the current engine's library, so the engine must exist before
// this call and the library must live as long as the catalog is used. Names are looked up at the
// time of each check, not when the catalog is made.
LevelCatalog PlayCatalog() {
    engine::PathLibrary& paths = engine::Engine::Current().paths();
    LevelCatalog catalog;
    catalog.isPathKnown = [&paths](std::string_view name) { return paths.Find(name) != nullptr; };
    catalog.hasBossTemplate = [](TypeBoss kind) { return EnemyTemplates::HasBossTemplate(kind); };
    return catalog;
}

// Checks the classic and endless levels and carries on after a bad one: a level that cannot be
// loaded gives a single fault with the error's text. Pass null for advice to drop it.
std::vector<std::string> CheckLevelAssets(const LevelAssets& assets, const LevelCatalog& catalog,
                                          std::vector<std::string>* advice) {
    std::vector<std::string> faults;
    for (const std::string& identifier : assets.ListAll()) {
        try {
            // The loaded map is a temporary that LevelCheck holds by reference, so Run has to stay
            // in this same expression; a LevelCheck kept in a variable would refer to a destroyed
            // map.
            LevelCheck::Findings found =
                LevelCheck(assets.Load(identifier), identifier + ".json", catalog).Run();
            for (std::string& f : found.faults) faults.push_back(std::move(f));
            if (advice)
                for (std::string& a : found.advice) advice->push_back(std::move(a));
        } catch (const LevelAssetError& e) {
            faults.push_back(e.what());
        }
    }
    return faults;
}
