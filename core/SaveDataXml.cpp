/*
 * Converts the progress between its XML text and the Root structure. Read parses the text, checks
 * that the required records and ships are there, and only then fills the structure; a fault throws
 * SaveReadError with the source's name in the message. Write is the reverse and uses the same
 * element and attribute names, so a name changed in one must be changed in the other. Reading also
 * has a side effect: the sound and music flags go through their setters and so reach the audio
 * sink.
 */
#include "core/SaveDataXml.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>

namespace save_xml {

namespace {

// One record per ship: the level-select screen indexes them by ship.
constexpr size_t kShips = 3;

// Integers read as the serializer would: decimal, surrounding blanks allowed.
int ReadInt(const pugi::xml_node& node, const char* name, int fallback, const std::string& source) {
    pugi::xml_attribute a = node.attribute(name);
    // A missing attribute is not an error, unlike a malformed one.
    if (!a) return fallback;
    std::string text = a.value();
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // "12 " is accepted as 12 and "12a" is refused, since the scan must end at the terminator. The
    // empty text needs its own test because strtol would report a plain 0 for it. Where long has
    // 64 bits, the range test stops 3000000000 from being cut down to int.
    if (text.empty() || !end || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        throw SaveReadError(source + ": attribute \"" + name + "\" of <" + node.name() +
                            "> is not an integer: \"" + text + "\"");
    return static_cast<int>(v);
}

bool ReadBool(const pugi::xml_node& node, const std::string& source) {
    std::string text = node.child_value();
    size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
    // Blank text has no first character to keep, and substr(npos) would throw out_of_range. For "
    // true ", b is 2 and e is 5, so four characters remain.
    text = b == std::string::npos ? "" : text.substr(b, e - b + 1);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw SaveReadError(source + ": <" + node.name() + "> must be \"true\" or \"false\", not \"" +
                        text + "\"");
}

}  // namespace

Root Read(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                    pugi::encoding_auto);
    if (!parsed)
        throw SaveReadError(source + ": not well-formed XML at byte " +
                            std::to_string(parsed.offset) + ": " + parsed.description());
    pugi::xml_node rootNode = doc.child("Root");
    if (!rootNode) throw SaveReadError(source + ": the document has no <Root> element");

    // Checked before anything is applied, so a refused file changes no switch.
    for (const char* record : {"Challenge", "Infinity", "Players", "Info"})
        if (!rootNode.child(record))
            throw SaveReadError(source + ": the <" + std::string(record) + "> record is missing");
    size_t players = 0;
    for ([[maybe_unused]] pugi::xml_node n : rootNode.child("Players").children("Player")) ++players;
    // Two ships are refused; a fourth is accepted and read like the rest.
    if (players < kShips)
        throw SaveReadError(source + ": <Players> holds " + std::to_string(players) +
                            " ships, the game needs " + std::to_string(kShips));

    Root root;
    if (pugi::xml_node n = rootNode.child("Challenge")) {
        root.Challenge = Challenge{ReadInt(n, "high_score", 0, source),
                                   ReadInt(n, "current_level", 0, source),
                                   ReadInt(n, "max_level", 0, source)};
    }
    if (pugi::xml_node n = rootNode.child("Infinity"))
        root.Infinity = Infinity{ReadInt(n, "high_score", 0, source)};
    if (pugi::xml_node players = rootNode.child("Players")) {
        for (pugi::xml_node n : players.children("Player")) {
            // The values fill Player by position and all are int, so a changed order would compile
            // and silently swap fields; keep it as in the struct.
            root.Players.push_back(Player{ReadInt(n, "id", 0, source),
                                          ReadInt(n, "level_damager", 0, source),
                                          ReadInt(n, "damager", 0, source),
                                          ReadInt(n, "level_unlock", 0, source),
                                          ReadInt(n, "state", 0, source),
                                          ReadInt(n, "coin", 0, source)});
        }
    }
    // Read last because the switches take effect as they are read: a bad number in an earlier
    // record throws before the sink is called.
    if (pugi::xml_node n = rootNode.child("Info")) {
        Info info;
        info.select = ReadInt(n, "select", 0, source);
        info.coin = ReadInt(n, "coin", 0, source);
        // Without this element the flag stays false and the sink is not called.
        if (pugi::xml_node s = n.child("Sound")) info.SetSound(ReadBool(s, source));
        if (pugi::xml_node m = n.child("Music")) info.SetMusic(ReadBool(m, source));
        root.Info = info;
    }
    return root;
}

std::string Write(const Root& root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node r = doc.append_child("Root");
    // An absent record is left out, and Read refuses a file without it, so the records must all be
    // set for the text to load again.
    if (root.Challenge) {
        pugi::xml_node n = r.append_child("Challenge");
        n.append_attribute("high_score") = root.Challenge->high_score;
        n.append_attribute("current_level") = root.Challenge->current_level;
        n.append_attribute("max_level") = root.Challenge->max_level;
    }
    if (root.Infinity) r.append_child("Infinity").append_attribute("high_score") = root.Infinity->high_score;
    pugi::xml_node players = r.append_child("Players");
    for (const Player& p : root.Players) {
        pugi::xml_node n = players.append_child("Player");
        n.append_attribute("id") = p.id;
        n.append_attribute("level_damager") = p.level_damager;
        n.append_attribute("damager") = p.damager;
        n.append_attribute("level_unlock") = p.level_unlock;
        n.append_attribute("state") = p.state;
        n.append_attribute("coin") = p.coin;
    }
    if (root.Info) {
        pugi::xml_node n = r.append_child("Info");
        n.append_attribute("select") = root.Info->select;
        n.append_attribute("coin") = root.Info->coin;
        n.append_child("Sound").text() = root.Info->Sound() ? "true" : "false";
        n.append_child("Music").text() = root.Info->Music() ? "true" : "false";
    }
    std::ostringstream out;
    // UTF-8 matches the encoding named in the declaration above.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace save_xml
