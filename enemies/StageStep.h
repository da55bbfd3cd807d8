#pragma once

#include <functional>

// The step armed by ChangeStage, shared by enemies (armed on an entry's end) and bosses (armed on
// its completion). Each notification first counts down the loops still to wait; at zero the step
// runs. A negative count never runs it.
inline void RunArmedStep(const std::function<void()>& callback, int& countLoop) {
    if (!callback) return;
    if (countLoop >= 1) {
        countLoop -= 1;
        return;
    }
    if (countLoop != 0) return;
    // A copy: the step usually calls ChangeStage, which replaces the armed step while it runs.
    std::function<void()> step = callback;
    step();
}
