#pragma once

#include "toolkit/task.h"

namespace Gravelmoor {

struct ToolkitExtensions {
    // A task that ends once time seconds of real (unscaled) time have passed since its first step;
    // it looks once per frame.
    static toolkit::Task WaitForRealSeconds(double time);
};

} // namespace Gravelmoor
