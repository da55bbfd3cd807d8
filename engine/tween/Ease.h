#pragma once

namespace engine {

// How a tween's progress follows its time. OutQuad is the default of every tween; a sequence
// defaults to Linear so that its inserted callbacks fire at the times they were placed.
enum class Ease {
    Linear,
    OutQuad,
    InQuad,
    InOutQuad,
    OutBack,
    OutBounce,
    InOutSine,
};

// Progress at t from 0 to 1; every ease gives 0 at 0 and 1 at 1 (OutBack overshoots between).
float Evaluate(Ease ease, float t);

}  // namespace engine
