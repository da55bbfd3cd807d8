#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A sound or music file that is malformed or names something missing. The message reads
// "<file>: <JSON pointer>: <fault>"; the three parts are kept for tools that list faults.
class AudioDataError : public std::runtime_error {
public:
    AudioDataError(std::string file, std::string pointer, std::string fault);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& fault() const { return fault_; }

private:
    std::string file_;
    std::string pointer_;
    std::string fault_;
};

}  // namespace engine
