/*
 * Parses JSON text with nlohmann's parser and turns the parser's exceptions into DataError with a
 * place. As it reads, the parser calls a Watch, which keeps a stack of the open containers and can
 * render it as a JSON pointer. Syntax errors are placed by line and column from the parser's byte
 * count, other failures by that pointer.
 */
#include "engine/resource/ParseJson.h"

#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Follows the parse so that a fault can be named by JSON pointer: for every open object or
// array, the child being read. Refuses repeated keys and deep nesting as they come.
class Watch {
public:
    Watch(const std::string& file) : file_(file) {}

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // The outermost container arrives with depth 0, so 128 levels pass and the 129th
                // is refused. Throwing before the push makes the pointer end at the container that
                // goes too deep.
                if (depth >= kMaxJsonDepth)
                    throw DataError(
                        file_, Pointer(),
                        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                frames_.push_back({event == Event::array_start});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                // Stored before the duplicate test, so that Pointer() already names the repeated
                // key.
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    throw DataError(file_, Pointer(), "duplicate key '" + top.key + "'");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                // A closed container is itself an element of its parent, whose frame is on top
                // only after the pop.
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    }

    // The place of the value being read.
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& f : frames_)
            pointer =
                f.array ? JsonPointerAppend(pointer, f.index) : JsonPointerAppend(pointer, f.key);
        return pointer;
    }

private:
    struct Frame {
        bool array = false;
        // Elements finished so far, hence the index of the one being read: 1 while the 8 of [7, 8]
        // is read.
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    void ElementDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's messages start with their own code and, for syntax errors, the position:
// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...".
std::string Reason(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    const size_t at = text.find(" at line ");
    if (at != std::string::npos) {
        const size_t colon = text.find(": ", at);
        if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& file) {
    Watch watch(file);
    try {
        // Passed by reference because the parser would otherwise work on a copy, and the handlers
        // below would find this Watch without frames. A DataError thrown by the Watch is no
        // Json::exception and passes them unchanged.
        return Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Json::parse_error& e) {
        throw DataError(file, LineAndColumn(text, e.byte), "malformed JSON: " + Reason(e.what()));
    } catch (const Json::out_of_range& e) {
        // 406: a number the parser cannot hold, e.g. 1e400.
        if (e.id == 406) {
            const std::string fault = Reason(e.what());
            const size_t open = fault.find('\'');
            const size_t close = fault.rfind('\'');
            // With no quotes both positions are npos and with one they are equal, so the number is
            // then left empty.
            std::string number = open < close ? fault.substr(open + 1, close - open - 1) : "";
            if (number.size() > 32) number = number.substr(0, 29) + "...";
            throw DataError(file, watch.Pointer(),
                            "the number " + number + " is beyond the range of a double");
        }
        throw DataError(file, watch.Pointer(), "malformed JSON: " + Reason(e.what()));
    } catch (const Json::exception& e) {
        throw DataError(file, watch.Pointer(), "malformed JSON: " + Reason(e.what()));
    }
}

}  // namespace engine
