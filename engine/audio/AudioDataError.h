#pragma once

#include "engine/resource/DataError.h"

namespace engine {

// A sound or music file that is malformed or names something missing.
class AudioDataError : public DataError {
public:
    using DataError::DataError;
};

}  // namespace engine
