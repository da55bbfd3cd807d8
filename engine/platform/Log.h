#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// The engine's log. Lines go to standard error; a listener (tests, the on-screen console) may
// watch them too.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view line, const GameObject* context)>;

    static void Info(std::string_view line, const GameObject* context = nullptr);
    static void Warning(std::string_view line, const GameObject* context = nullptr);
    static void Error(std::string_view line, const GameObject* context = nullptr);
    static void Write(Level level, std::string_view line, const GameObject* context);

    // Replaces the listener; pass an empty one to remove it.
    static void SetListener(Listener listener);
    // Silences standard error (tests that provoke errors on purpose).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
