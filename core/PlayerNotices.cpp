/*
 * Keeps one list of messages, created on first use and shared by all callers.
 */
#include "core/PlayerNotices.h"

std::vector<std::string>& PlayerNotices() {
    static std::vector<std::string> notices;
    return notices;
}
