// What the driver's runs share: waiting on a condition.
#include "support.h"

namespace tesavor::wintest {

bool Eventually(const std::function<bool()>& holds, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!holds()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(50);
  }
  Sleep(150);
  return holds();
}

}  // namespace tesavor::wintest
