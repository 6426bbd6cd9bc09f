// The About window driven by the keyboard alone, and the result heard while typing, as a
// screen reader meets them through MSAA.
#pragma once

#include "support.h"

namespace tesavor::wintest {

// Plays both runs against a fresh program each; adds to passed and failed per step.
void PlayKeyboardAndScreenReaderRuns(const Options& options, int& passed, int& failed);

}  // namespace tesavor::wintest
