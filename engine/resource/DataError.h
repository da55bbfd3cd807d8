#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file the game refuses: it names the file, the place in it (a JSON pointer, empty for the
// file as a whole) and what is wrong, so a designer can go straight to the fault. The message reads
// "<file>: <pointer>: <fault>". Every loader of the engine throws it or a kind of it.
class DataError : public std::runtime_error {
  public:
    DataError(std::string file, std::string pointer, std::string fault);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& fault() const { return fault_; }

  private:
    std::string file_;
    std::string pointer_;
    std::string fault_;
};

}  // namespace engine
