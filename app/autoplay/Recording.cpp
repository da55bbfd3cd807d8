/*
 * Turns a played run into JSON and back, gathers one from a live engine, and feeds one into an
 * engine again. The recorder needs its BeforeTick and AfterTick calls on either side of an engine
 * tick: what arrives in between collects in one pending entry, which is stored under that tick's
 * frame number. The replayer's BeforeTick walks the stored entries with a forward-only cursor and
 * applies the one whose number is about to run. Loading goes through a reader that throws at the
 * first fault, so a Recording is returned only when the whole document was accepted. The end state
 * kept with the run can be held against another one with FirstDifference, which reports the first
 * place where two JSON trees part.
 */
#include "app/autoplay/Recording.h"

#include "app/DirectStart.h"
#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/platform/FileIO.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/ParseJson.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using engine::Input;

// Serves both directions: ToJson looks up the name by type, Reader::Touch the type by name. A type
// without a row here would be written as "down", the starting value in ToJson, so a new event type
// needs a row and a larger array size.
constexpr std::array<std::pair<Input::EventType, const char*>, 4> kTouchNames = {{
    {Input::EventType::Down, "down"},
    {Input::EventType::Move, "move"},
    {Input::EventType::Up, "up"},
    {Input::EventType::Cancel, "cancel"},
}};
// Besides naming actions in the file, this is the list AfterTick polls for presses. An action
// without a row is neither recorded nor readable.
constexpr std::array<std::pair<engine::Action, const char*>, 5> kActionNames = {{
    {engine::Action::Pause, "Pause"},
    {engine::Action::Special, "Special"},
    {engine::Action::Console, "Console"},
    {engine::Action::Fullscreen, "Fullscreen"},
    {engine::Action::Back, "Back"},
}};

// The keys must match those Reader::Start asks for. The same shape is used for the launch and for
// a level started in mid-run.
Json StartJson(const LaunchStart& s) {
    Json j;
    j["mode"] = ToString(s.mode);
    j["level"] = s.level;
    j["ship"] = ToString(s.ship);
    return j;
}

// Six bare numbers without keys, so the order is the format: Reader::Viewport takes them back by
// index, and both must change together.
Json ViewportJson(const engine::Viewport& v) {
    return Json::array({v.outputWidth, v.outputHeight, v.x, v.y, v.width, v.height});
}

// Reads one recording, every fault naming the file and the place.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets the checks below run on without an else, and lets Action end in a
    // call to it without returning a value.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const {
        throw engine::DataError(file_, pointer, fault);
    }

    // Gives a reference into the given object, so the parsed document must outlive its use. When
    // the key is absent the fault points at the enclosing object, since the field itself has no
    // place to name.
    const nlohmann::json& Field(const nlohmann::json& object, const std::string& pointer,
                                std::string_view key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(pointer, "missing field '" + std::string(key) + "'");
        return *it;
    }

    template <class T>
    T Integer(const nlohmann::json& j, const std::string& pointer, T low, T high) const {
        // A number written with a fraction, even 3.0, is parsed as a float and refused here.
        if (!j.is_number_integer()) Fail(pointer, "not an integer");
        // The parser stores non-negative integers as unsigned. Taking them as uint64_t keeps a
        // seed above the int64_t maximum whole, where the signed path below would wrap it.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(high)) Fail(pointer, "out of range");
            return static_cast<T>(v);
        }
        const auto v = j.get<int64_t>();
        // The v > 0 test guards the unsigned comparison: -5 cast to uint64_t would be a huge
        // number and fail against any high. With bounds of -100000 and 100000, -5 passes the low
        // test, skips the second one and is returned as it is.
        if (v < static_cast<int64_t>(low) || (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(high)))
            Fail(pointer, "out of range");
        return static_cast<T>(v);
    }

    float Number(const nlohmann::json& j, const std::string& pointer) const {
        if (!j.is_number()) Fail(pointer, "not a number");
        const double v = j.get<double>();
        if (!std::isfinite(v)) Fail(pointer, "not a finite number");
        // Kept as a float: a larger number would turn into infinity and be written as nothing.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            Fail(pointer, "beyond the range of a float");
        return static_cast<float>(v);
    }

    // Null and an empty text stay apart: null gives no value, "" gives a value that is empty.
    // ToJson writes null for an absent save, so the difference survives a round trip.
    std::optional<std::string> Text(const nlohmann::json& j, const std::string& pointer) const {
        if (j.is_null()) return std::nullopt;
        if (!j.is_string()) Fail(pointer, "not a text or null");
        return j.get<std::string>();
    }

    // The way back from ToString in StartJson; a name that FromString does not know is a fault,
    // not a default.
    template <class E>
    E Named(const nlohmann::json& j, const std::string& pointer) const {
        if (!j.is_string()) Fail(pointer, "not a name");
        auto value = FromString<E>(j.get<std::string>());
        if (!value) Fail(pointer, "unknown name '" + j.get<std::string>() + "'");
        return *value;
    }

    LaunchStart Start(const nlohmann::json& j, const std::string& pointer) const {
        if (!j.is_object()) Fail(pointer, "not an object");
        LaunchStart s;
        s.mode = Named<ModeGame>(Field(j, pointer, "mode"), pointer + "/mode");
        s.level = Integer<int>(Field(j, pointer, "level"), pointer + "/level", 1, 1000);
        s.ship = Named<TypeCharacter>(Field(j, pointer, "ship"), pointer + "/ship");
        return s;
    }

    engine::Viewport Viewport(const nlohmann::json& j, const std::string& pointer) const {
        if (!j.is_array() || j.size() != 6) Fail(pointer, "not a list of six integers");
        int v[6];
        for (size_t i = 0; i < 6; ++i)
            v[i] = Integer<int>(j[i], engine::JsonPointerAppend(pointer, i), -100000, 100000);
        engine::Viewport out;
        out.outputWidth = v[0];
        out.outputHeight = v[1];
        out.x = v[2];
        out.y = v[3];
        out.width = v[4];
        out.height = v[5];
        // Only the picture's own width and height must be positive; x and y may be negative
        // offsets.
        if (out.width <= 0 || out.height <= 0) Fail(pointer, "the picture has no size");
        return out;
    }

    // Reads one touch in the form ToJson writes, such as ["down", 0, 1.5, -3.0]. The phase is
    // checked before the numbers, so a wrong phase is the fault reported when several are present.
    Input::Event Touch(const nlohmann::json& j, const std::string& pointer) const {
        if (!j.is_array() || j.size() != 4) Fail(pointer, "not [phase, finger, x, y]");
        Input::Event e;
        const std::string at0 = engine::JsonPointerAppend(pointer, size_t{0});
        if (!j[0].is_string()) Fail(at0, "not a phase");
        bool known = false;
        for (const auto& [type, name] : kTouchNames)
            if (j[0].get<std::string>() == name) {
                e.type = type;
                known = true;
            }
        if (!known) Fail(at0, "unknown phase '" + j[0].get<std::string>() + "' (down, move, up, cancel)");
        e.fingerId = Integer<int>(j[1], engine::JsonPointerAppend(pointer, size_t{1}), 0, 1000);
        e.position = {Number(j[2], engine::JsonPointerAppend(pointer, size_t{2})),
                      Number(j[3], engine::JsonPointerAppend(pointer, size_t{3}))};
        return e;
    }

    // Anything that is not a text skips the loop and meets the same fault as an unknown name.
    engine::Action Action(const nlohmann::json& j, const std::string& pointer) const {
        if (j.is_string())
            for (const auto& [action, name] : kActionNames)
                if (j.get<std::string>() == name) return action;
        Fail(pointer, "not an action (Pause, Special, Console, Fullscreen)");
    }

    // Only "tick" is required. A field left out keeps its empty default, which the replayer takes
    // as nothing to apply, matching ToJson, which leaves such fields out. `after` is the tick of
    // the entry before, or 0 for the first.
    TickEvents Tick(const nlohmann::json& j, const std::string& pointer, uint64_t after) const {
        if (!j.is_object()) Fail(pointer, "not an object");
        TickEvents t;
        t.tick = Integer<uint64_t>(Field(j, pointer, "tick"), pointer + "/tick", 1, UINT64_MAX);
        // The replayer's cursor only moves forward, so an entry out of order would be passed over
        // and a second one for the same tick never applied. Against the initial 0 this also
        // refuses tick 0.
        if (t.tick <= after) Fail(pointer + "/tick", "ticks must rise from entry to entry");
        if (auto it = j.find("viewport"); it != j.end())
            t.viewport = Viewport(*it, pointer + "/viewport");
        // Kept as a list, not one flag, because several pauses and resumes can fall before one
        // tick and are replayed in their order.
        if (auto it = j.find("pauses"); it != j.end()) {
            if (!it->is_array()) Fail(pointer + "/pauses", "not a list");
            for (size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_boolean())
                    Fail(engine::JsonPointerAppend(pointer + "/pauses", i), "not true or false");
                t.pauses.push_back((*it)[i].get<bool>());
            }
        }
        if (auto it = j.find("start"); it != j.end()) t.start = Start(*it, pointer + "/start");
        if (auto it = j.find("touches"); it != j.end()) {
            if (!it->is_array()) Fail(pointer + "/touches", "not a list");
            for (size_t i = 0; i < it->size(); ++i)
                t.touches.push_back(
                    Touch((*it)[i], engine::JsonPointerAppend(pointer + "/touches", i)));
        }
        if (auto it = j.find("axis"); it != j.end()) {
            if (!it->is_array() || it->size() != 2) Fail(pointer + "/axis", "not [x, y]");
            t.axis = engine::Vector2{Number((*it)[0], pointer + "/axis/0"),
                                     Number((*it)[1], pointer + "/axis/1")};
        }
        if (auto it = j.find("actions"); it != j.end()) {
            if (!it->is_array()) Fail(pointer + "/actions", "not a list");
            for (size_t i = 0; i < it->size(); ++i)
                t.actions.push_back(
                    Action((*it)[i], engine::JsonPointerAppend(pointer + "/actions", i)));
        }
        return t;
    }

private:
    std::string file_;
};

}  // namespace

// The ordered JSON type writes keys in the order they are set here. The top-level fields are
// always written, with null for an absent launch or save, because FromJson demands each of them;
// within an event, empty parts are left out.
Json Recording::ToJson() const {
    Json j;
    j["version"] = kRecordingVersion;
    j["seed"] = seed;
    j["launch"] = launch ? StartJson(*launch) : Json(nullptr);
    j["saves"]["Data.xml"] = dataXml ? Json(*dataXml) : Json(nullptr);
    j["saves"]["Map.xml"] = mapXml ? Json(*mapXml) : Json(nullptr);
    j["ticks"] = ticks;
    Json list = Json::array();
    for (const TickEvents& t : events) {
        Json e;
        e["tick"] = t.tick;
        if (t.viewport) e["viewport"] = ViewportJson(*t.viewport);
        if (!t.pauses.empty()) e["pauses"] = t.pauses;
        if (t.start) e["start"] = StartJson(*t.start);
        if (!t.touches.empty()) {
            Json touches = Json::array();
            for (const Input::Event& ev : t.touches) {
                const char* name = "down";
                for (const auto& [type, n] : kTouchNames)
                    if (type == ev.type) name = n;
                // Floats go out as the doubles they are, which read back to the same floats.
                touches.push_back(Json::array({name, ev.fingerId, static_cast<double>(ev.position.x),
                                               static_cast<double>(ev.position.y)}));
            }
            e["touches"] = std::move(touches);
        }
        // Tested for presence, not for zero: an axis of [0, 0] is a change back to rest and must
        // be written.
        if (t.axis)
            e["axis"] = Json::array({static_cast<double>(t.axis->x), static_cast<double>(t.axis->y)});
        if (!t.actions.empty()) {
            Json actions = Json::array();
            for (engine::Action a : t.actions)
                for (const auto& [action, n] : kActionNames)
                    if (action == a) actions.push_back(n);
            e["actions"] = std::move(actions);
        }
        list.push_back(std::move(e));
    }
    j["events"] = std::move(list);
    j["final"] = final;
    return j;
}

Recording Recording::FromJson(const nlohmann::json& json, const std::string& file) {
    const Reader read(file);
    if (!json.is_object()) read.Fail("", "not a JSON object");
    // The version is settled before anything else is read, so a file of another layout is reported
    // as such and not as some missing field.
    const int version = read.Integer<int>(read.Field(json, "", "version"), "/version", 0, 1000000);
    if (version != kRecordingVersion)
        read.Fail("/version", "version " + std::to_string(version) + " is not the " +
                                  std::to_string(kRecordingVersion) + " this game reads");
    Recording r;
    r.seed = read.Integer<uint64_t>(read.Field(json, "", "seed"), "/seed", 0, UINT64_MAX);
    const nlohmann::json& launch = read.Field(json, "", "launch");
    if (!launch.is_null()) r.launch = read.Start(launch, "/launch");
    const nlohmann::json& saves = read.Field(json, "", "saves");
    if (!saves.is_object()) read.Fail("/saves", "not an object");
    r.dataXml = read.Text(read.Field(saves, "/saves", "Data.xml"), "/saves/Data.xml");
    r.mapXml = read.Text(read.Field(saves, "/saves", "Map.xml"), "/saves/Map.xml");
    r.ticks = read.Integer<uint64_t>(read.Field(json, "", "ticks"), "/ticks", 0, UINT64_MAX);
    const nlohmann::json& events = read.Field(json, "", "events");
    if (!events.is_array()) read.Fail("/events", "not a list");
    uint64_t last = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        r.events.push_back(read.Tick(events[i], engine::JsonPointerAppend("/events", i), last));
        last = r.events.back().tick;
    }
    // Replayer::done turns true at `ticks`, so a later event would not be reached. With ticks at
    // 100, a last event at 100 is accepted and one at 101 refused; with no events, last stays 0
    // and passes.
    if (last > r.ticks) read.Fail("/ticks", "the run ends before its last event");
    // A replay is only as good as the state it is checked against.
    auto final = json.find("final");
    if (final == json.end() || !final->is_object())
        read.Fail("/final", "no end state: the recording cannot tell whether a replay ends the same");
    // The parsed type sorts its keys, so the order they had in the file is not kept. That does no
    // harm to FirstDifference, which matches object fields by key.
    r.final = Json(*final);
    return r;
}

// A file that cannot be read is reported as a DataError with an empty pointer, the same type the
// reader throws for bad content.
Recording Recording::Read(const std::string& path) {
    engine::FileRead file = engine::ReadFile(path);
    if (!file.ok()) throw engine::DataError(path, "", file.error);
    return FromJson(engine::ParseJson(file.bytes, path), path);
}

// Only the seed, launch and saves of the header survive. Events, tick count and end state are
// cleared, so an already finished recording can serve as the header of a new one.
Recorder::Recorder(engine::Engine& engine, Recording header)
    : engine_(engine), recording_(std::move(header)) {
    recording_.events.clear();
    recording_.ticks = 0;
    recording_.final = nullptr;
}

void Recorder::BeforeTick() {
    next_.tick = engine_.time().frameCount() + 1;
    const engine::Viewport& now = engine_.viewport();
    // The first call finds no remembered viewport and so always notes one, which gives a replay
    // its starting picture size. After that only a change in one of the six numbers is noted.
    const bool changed = !viewport_ || now.outputWidth != viewport_->outputWidth ||
                         now.outputHeight != viewport_->outputHeight || now.x != viewport_->x ||
                         now.y != viewport_->y || now.width != viewport_->width ||
                         now.height != viewport_->height;
    if (changed) {
        viewport_ = now;
        next_.viewport = now;
    }
}

// Goes into the pending entry. A pause reported after AfterTick has closed tick 40 is therefore
// stored with the next tick and replayed just before it.
void Recorder::ApplicationPause(bool paused) { next_.pauses.push_back(paused); }

// A second start before the next AfterTick replaces the first, unlike pauses, which pile up.
void Recorder::LevelStarted(const LaunchStart& start) { next_.start = start; }

// Must run after the engine's tick and before the next one, while the input still shows what this
// tick applied. The tick number is taken anew from the frame count the engine has now reached.
void Recorder::AfterTick() {
    const Input& input = engine_.input();
    next_.tick = engine_.time().frameCount();
    next_.touches = input.appliedEvents();
    // Only changes are stored, so a stick held still adds nothing; the replay relies on the last
    // axis set staying in force.
    if (!(input.moveAxis() == axis_)) {
        axis_ = input.moveAxis();
        next_.axis = axis_;
    }
    for (const auto& [action, name] : kActionNames)
        if (input.WasPressed(action)) next_.actions.push_back(action);
    // Quiet ticks leave no entry, so the stored numbers rise with gaps. The pending entry is
    // replaced in either case, since a moved-from one must not collect the next tick's events.
    if (!next_.empty()) recording_.events.push_back(std::move(next_));
    next_ = TickEvents{};
}

// Works on a copy, so the recorder can carry on afterwards. Whatever was noted since the last
// AfterTick is still pending and not part of the result.
Recording Recorder::Finish(nlohmann::ordered_json finalState) {
    Recording out = recording_;
    out.ticks = engine_.time().frameCount();
    out.final = std::move(finalState);
    return out;
}

Replayer::Replayer(engine::Engine& engine, Recording recording)
    : engine_(engine), recording_(std::move(recording)) {}

void Replayer::BeforeTick() {
    // The frame count is that of the last finished tick, hence the + 1: at count 0 the entry for
    // tick 1 is due. Entries already behind the engine are dropped by the loop, not applied late.
    const uint64_t tick = engine_.time().frameCount() + 1;
    while (next_ < recording_.events.size() && recording_.events[next_].tick < tick) ++next_;
    if (next_ >= recording_.events.size() || recording_.events[next_].tick != tick) return;
    // Stepping the cursor here means that a second call before the same tick finds no matching
    // entry and applies nothing twice.
    const TickEvents& t = recording_.events[next_++];
    if (t.viewport) engine_.SetViewport(*t.viewport);
    for (bool paused : t.pauses) engine_.ApplicationPause(paused);
    if (t.start) StartLevel(t.start->mode, t.start->level, t.start->ship);
    Input& input = engine_.input();
    for (const Input::Event& e : t.touches) input.Queue(e);
    if (t.axis) input.SetMoveAxis(*t.axis);
    for (engine::Action a : t.actions) input.PressAction(a);
}

// Compares the engine's own frame count, not the ticks replayed, so the replay must begin at the
// same count as the recording did.
bool Replayer::done() const { return engine_.time().frameCount() >= recording_.ticks; }

namespace {

// "<pointer>: <left> != <right>", the root written "/".
std::string Mismatch(const std::string& pointer, const std::string& left, const std::string& right) {
    std::string out = pointer.empty() ? "/" : pointer;
    out += ": ";
    out += left;
    out += " != ";
    out += right;
    return out;
}

}  // namespace

// Walks both trees depth first, in the key order of `a`, and returns an empty string when they
// agree; `pointer` is the path so far.
std::string FirstDifference(const Json& a, const Json& b, const std::string& pointer) {
    // Numbers of different kinds go on to be compared by value: a signed 5 set in memory comes
    // back from a file as unsigned, and that alone is no difference.
    if (a.type() != b.type() && !(a.is_number() && b.is_number())) return Mismatch(pointer, a.dump(), b.dump());
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string at = engine::JsonPointerAppend(pointer, it.key());
            auto other = b.find(it.key());
            if (other == b.end()) return at + ": missing on the right";
            std::string d = FirstDifference(*it, *other, at);
            if (!d.empty()) return d;
        }
        // Shared keys were compared above, so this pass only looks for keys that `b` alone has.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()))
                return engine::JsonPointerAppend(pointer, it.key()) + ": missing on the left";
        return {};
    }
    if (a.is_array()) {
        // The common part comes first, so a differing entry is reported ahead of a differing
        // length: [1, 2, 3] against [1, 5] gives "/1: 2 != 5", while against [1, 2] it gives "/: 3
        // entries != 2".
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            std::string d = FirstDifference(a[i], b[i], engine::JsonPointerAppend(pointer, i));
            if (!d.empty()) return d;
        }
        if (a.size() != b.size())
            return Mismatch(pointer, std::to_string(a.size()) + " entries", std::to_string(b.size()));
        return {};
    }
    // Leaves must be exactly equal; there is no tolerance for floats, so the smallest drift in a
    // replay shows up.
    return a == b ? std::string() : Mismatch(pointer, a.dump(), b.dump());
}

}  // namespace app
