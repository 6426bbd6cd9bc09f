// The driver's screenshot mode: it walks the program through the states worth a picture and
// holds each until the script outside has photographed it.
#pragma once

#include <string>

namespace tesavor::wintest {

// Starts exe and poses its states, signalling through files in directory; 0 when it started.
int PoseForScreenshots(const std::wstring& exe, const std::wstring& directory);

}  // namespace tesavor::wintest
