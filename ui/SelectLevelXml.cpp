/*
 * Converts the level progress between XML text and SelectLevel::Root. Read parses the buffer,
 * checks the document's frame, then fills worlds and levels through small typed helpers, which
 * turn an absent value into 0 or false and throw MapReadError on a malformed one. The source
 * argument only labels those errors. Write emits the same element and attribute names that Read
 * looks up, so the two must change together.
 */
#include "ui/SelectLevelXml.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>

namespace map_xml {

namespace {

std::string Trim(const char* s) {
    std::string t = s;
    size_t b = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
    // Text of only blanks has no first non-blank and becomes empty. Otherwise both ends are
    // inclusive, hence the + 1: " 12 " gives b = 1, e = 2 and length 2.
    return b == std::string::npos ? "" : t.substr(b, e - b + 1);
}

int ParseInt(const std::string& text, const std::string& what, const std::string& source) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12a" leaves end on the 'a' and is
    // refused. Empty text needs its own test, because end then already points at the terminator.
    // The range test comes before the narrowing cast, for platforms where long has 64 bits.
    if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        throw MapReadError(source + ": " + what + " is not an integer: \"" + text + "\"");
    return static_cast<int>(v);
}

int IntAttribute(const pugi::xml_node& n, const char* name, const std::string& source) {
    pugi::xml_attribute a = n.attribute(name);
    // Only absence gives 0; an attribute that is present but blank reaches ParseInt as empty text
    // and throws.
    if (!a) return 0;
    std::string what = "attribute \"";
    what += name;
    what += "\" of <";
    what += n.name();
    what += ">";
    return ParseInt(Trim(a.value()), what, source);
}

int IntChild(const pugi::xml_node& n, const char* name, const std::string& source) {
    pugi::xml_node c = n.child(name);
    if (!c) return 0;
    std::string what = "<";
    what += name;
    what += ">";
    return ParseInt(Trim(c.child_value()), what, source);
}

bool BoolChild(const pugi::xml_node& n, const char* name, const std::string& source) {
    pugi::xml_node c = n.child(name);
    if (!c) return false;
    std::string t = Trim(c.child_value());
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    throw MapReadError(source + ": <" + name + "> must be \"true\" or \"false\", not \"" + t + "\"");
}

}  // namespace

SelectLevel::Root Read(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        throw MapReadError(source + ": not well-formed XML at byte " + std::to_string(parsed.offset) +
                           ": " + parsed.description());
    pugi::xml_node r = doc.child("Root");
    if (!r) throw MapReadError(source + ": the document has no <Root> element");
    pugi::xml_node maps = r.child("Maps");
    if (!maps) throw MapReadError(source + ": the <Maps> record is missing");

    SelectLevel::Root root;
    root.CurrentMap = IntAttribute(r, "current_map", source);
    root.CurrentLevel = IntAttribute(r, "current_level", source);
    for (pugi::xml_node m : maps.children("Map")) {
        SelectLevel::Map map;
        map.Id = IntAttribute(m, "id", source);
        map.Name = m.attribute("name").value();
        // The outer Level element is the list, the inner ones its entries. Without a list, pugixml
        // returns a null node with no children, so the world stays empty and is refused below.
        for (pugi::xml_node l : m.child("Level").children("Level")) {
            SelectLevel::Level level;
            level.Id = IntAttribute(l, "id", source);
            level.IsOpen = BoolChild(l, "IsOpen", source);
            level.Enable = BoolChild(l, "Enable", source);
            level.Stars = IntChild(l, "Stars", source);
            level.Score = IntChild(l, "Score", source);
            map.Level.push_back(std::move(level));
        }
        if (map.Level.empty())
            throw MapReadError(source + ": world " + std::to_string(root.Maps.size() + 1) + " has no levels");
        root.Maps.push_back(std::move(map));
    }
    // Worlds keep their document order and are not checked against their ids, yet
    // Root::SelectLevel finds them by position: world 3 has to be the third Map element.
    if (root.Maps.size() != SelectLevel::kWorldCount)
        throw MapReadError(source + ": <Maps> holds " + std::to_string(root.Maps.size()) +
                           " worlds, the game has " + std::to_string(SelectLevel::kWorldCount));
    return root;
}

std::string Write(const SelectLevel::Root& root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node r = doc.append_child("Root");
    r.append_attribute("current_map") = root.CurrentMap;
    r.append_attribute("current_level") = root.CurrentLevel;
    pugi::xml_node maps = r.append_child("Maps");
    for (const SelectLevel::Map& map : root.Maps) {
        pugi::xml_node m = maps.append_child("Map");
        m.append_attribute("id") = map.Id;
        m.append_attribute("name") = map.Name.c_str();
        pugi::xml_node list = m.append_child("Level");
        for (const SelectLevel::Level& level : map.Level) {
            pugi::xml_node l = list.append_child("Level");
            l.append_attribute("id") = level.Id;
            // Flags are written as the words BoolChild accepts. SetOpen is left out, so a level
            // that was read back has no callback until one is assigned.
            l.append_child("IsOpen").text() = level.IsOpen ? "true" : "false";
            l.append_child("Enable").text() = level.Enable ? "true" : "false";
            l.append_child("Stars").text() = level.Stars;
            l.append_child("Score").text() = level.Score;
        }
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace map_xml
