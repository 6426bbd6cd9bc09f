// The public face of the capacitor-reading core: number text, the code decoder with its
// Reading, the key filter and the value report. Standard C++ only, no windowing.
#pragma once

#include "tesavor/key_filter.h"
#include "tesavor/number_text.h"
#include "tesavor/reading.h"
#include "tesavor/report.h"
