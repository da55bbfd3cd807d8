/*
 * Turns a kind's JSON template into checked values: a getter opens its section, fetches the field,
 * validates it and fails with that field's pointer. The settings, points and bullets sections stay
 * open between calls, while the move section is opened, read and finished in one go. Finish has to
 * come last, once the kind has read all its fields. The skeleton, the bullet templates and the
 * root object are held by reference and must outlive the reader.
 */
#include "enemies/EnemyTemplateReader.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyBullets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonData.h"

EnemyTemplateReader::EnemyTemplateReader(std::string file, const nlohmann::json& document,
                                         engine::GameObject& root, const engine::SkeletonData& skeleton,
                                         const EnemyBullets& bullets)
    : file_(std::move(file)), root_(root), skeleton_(skeleton), bullets_(bullets), top_(file_, document, "") {}

engine::JsonFields& EnemyTemplateReader::Section(std::optional<engine::JsonFields>& section, const char* key) {
    // Opened once and kept: a fresh section for every getter would forget the fields read earlier,
    // and Finish would refuse them.
    if (!section) section.emplace(top_.Object(key));
    return *section;
}

std::string EnemyTemplateReader::Animation(const char* setting) {
    engine::JsonFields& s = Section(settings_, "settings");
    const std::string name = s.RequireString(setting);
    if (!skeleton_.FindAnimation(name))
        s.Fail(s.PointerTo(setting), "the skeleton " + skeleton_.sourceName() + " has no animation '" + name + "'");
    return name;
}

std::string EnemyTemplateReader::Event(const char* setting) {
    engine::JsonFields& s = Section(settings_, "settings");
    const std::string name = s.RequireString(setting);
    // Any animation may fire the event, not just the attack one; the first match is enough, as
    // only the name is returned.
    for (const engine::AnimationData& a : skeleton_.animations())
        for (const engine::SkeletonEvent& e : a.events)
            if (e.name == name) return name;
    // Fail throws, so no return is needed after it.
    s.Fail(s.PointerTo(setting), "no animation of the skeleton " + skeleton_.sourceName() + " fires '" + name + "'");
}

engine::Transform& EnemyTemplateReader::Point(const char* name) {
    engine::JsonFields& p = Section(points_, "points");
    const nlohmann::json& at = p.Require(name);
    const std::string pointer = p.PointerTo(name);
    // The shape is checked first because indexing at[0] and at[1] is only valid on an array that
    // long.
    if (!at.is_array() || at.size() != 2) p.Fail(pointer, "expected [x, y]");
    const float x = p.CheckNumber(at[0], pointer + "/0", -10.0f, 10.0f);
    const float y = p.CheckNumber(at[1], pointer + "/1", -10.0f, 10.0f);
    // Created only after both numbers pass, so a bad entry leaves no stray child on the body.
    engine::GameObject& point = root_.scene().CreateObject(name, &root_.transform());
    point.transform().SetLocalPosition({x, y, 0.0f});
    return point.transform();
}

engine::Prefab EnemyTemplateReader::Bullet(const char* field) {
    engine::JsonFields& b = Section(bulletFields_, "bullets");
    const std::string name = b.RequireString(field);
    if (!bullets_.Has(name)) b.Fail(b.PointerTo(field), "no bullet template is called '" + name + "'");
    return bullets_.Template(name);
}

void EnemyTemplateReader::ReadRange(engine::JsonFields& fields, const char* key, float min, float max, float& a,
                                    float& b) {
    const nlohmann::json& v = fields.Require(key);
    const std::string pointer = fields.PointerTo(key);
    if (!v.is_array() || v.size() != 2) fields.Fail(pointer, "expected [from, to]");
    a = fields.CheckNumber(v[0], pointer + "/0", min, max);
    b = fields.CheckNumber(v[1], pointer + "/1", min, max);
    // Equal ends pass, so [3, 3] pins the value to 3.
    if (a > b) fields.Fail(pointer, "the range runs backwards");
}

MoveBox EnemyTemplateReader::Move() {
    engine::JsonFields m = top_.Object("move");
    MoveBox box;
    ReadRange(m, "x", -4.2f, 4.2f, box.x0, box.x1);
    ReadRange(m, "y", -7.5f, 7.5f, box.y0, box.y1);
    ReadRange(m, "seconds", 0.05f, 30.0f, box.t0, box.t1);
    m.Finish();
    return box;
}

engine::Color EnemyTemplateReader::ReadColor(engine::JsonFields& fields, const char* key) {
    const std::string text = fields.RequireString(key);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // Each pass reads two digits into one channel: in "#ff8000" the pass with i = 2 reads "80", 8
    // * 16 + 0 = 128, and stores 128 / 255, about 0.5, as green. Seven characters end the loop
    // after blue, so alpha keeps its 1.
    for (size_t i = 0; shaped && i + 1 < text.size(); i += 2) {
        const int hi = hex(text[i + 1]), lo = i + 2 < text.size() ? hex(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) fields.Fail(fields.PointerTo(key), "expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!shaped) fields.Fail(fields.PointerTo(key), "expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    return {channels[0], channels[1], channels[2], channels[3]};
}

void EnemyTemplateReader::Finish() {
    // Sections that were never opened are skipped here; the top level's own check, run last,
    // covers them as fields nobody asked for.
    if (settings_) settings_->Finish();
    if (points_) points_->Finish();
    if (bulletFields_) bulletFields_->Finish();
    top_.Finish();
}
