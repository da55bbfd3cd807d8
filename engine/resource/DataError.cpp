/*
 * Builds the exception's message from its three parts and keeps each part for callers.
 */
#include "engine/resource/DataError.h"

#include <utility>

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& pointer, const std::string& fault) {
    return pointer.empty() ? file + ": " + fault : file + ": " + pointer + ": " + fault;
}
}  // namespace

// The base is initialised first, so Compose reads the strings before they are moved away.
DataError::DataError(std::string file, std::string pointer, std::string fault)
    : std::runtime_error(Compose(file, pointer, fault)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      fault_(std::move(fault)) {}

}  // namespace engine
