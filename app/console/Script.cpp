/*
 * Turns a script's text into numbered, parsed commands, line by line, and throws a ScriptError
 * naming the file and line at the first bad one.
 */
#include "app/console/Script.h"

#include "engine/platform/FileIO.h"

namespace app {

Script Script::Read(const std::string& file, const Console& console) {
    engine::FileRead read = engine::ReadFile(file);
    if (!read.ok()) {
        throw ScriptError(read.error);
    }
    return Parse(file, read.bytes, console);
}

Script Script::Parse(const std::string& file, std::string_view text, const Console& console) {
    Script script;
    script.file = file;
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    size_t start = 0;
    // With <=, text ending in a newline gets one last empty line, and empty text gets one pass;
    // both add nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string_view line = text.substr(start, end - start);
        try {
            // Blank and comment lines give no command, but they have been counted already, so the
            // numbers match the file.
            if (auto parsed = console.Parse(line))
                script.lines.push_back({number, std::move(*parsed)});
        } catch (const CommandError& e) {
            std::string reason = file;
            reason += ":";
            reason += std::to_string(number);
            reason += ": ";
            reason += e.what();
            throw ScriptError(reason);
        }
        start = end + 1;
    }
    return script;
}

}  // namespace app
