#pragma once

#include "tools/curve/DifficultyCurve.h"

#include <string>
#include <vector>

namespace curve {

// Draws the curve as a PNG: clear rate per level, one line per ship over the six worlds' bands,
// with the median time to clear and the deaths per run below. Throws std::runtime_error when
// it cannot write.
void DrawCurve(const std::vector<CurveRow>& rows, const std::string& title,
               const std::string& pngPath);

}  // namespace curve
