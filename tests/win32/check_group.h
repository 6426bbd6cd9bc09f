// The driver's checks outside the user-step table, in named groups: each failed check is
// printed as "FAIL group: what", the group ends with "ok   group" or "FAIL group", and every
// check counts into the run's totals.
#pragma once

#include <string>

namespace tesavor::wintest {

class CheckGroup {
 public:
  CheckGroup(std::wstring name, int& passed, int& failed);
  ~CheckGroup();
  CheckGroup(const CheckGroup&) = delete;
  CheckGroup& operator=(const CheckGroup&) = delete;

  // One check: true when it holds; printed with what when it does not.
  bool Expect(bool holds, const std::wstring& what);

 private:
  std::wstring name_;
  int& passed_;
  int& failed_;
  int failures_ = 0;
};

}  // namespace tesavor::wintest
