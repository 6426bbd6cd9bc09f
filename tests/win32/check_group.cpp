// The driver's checks outside the user-step table, in named groups: each failed check is
// printed as "FAIL group: what", the group ends with "ok   group" or "FAIL group", and every
// check counts into the run's totals.
#include "check_group.h"

#include "console.h"

namespace tesavor::wintest {

CheckGroup::CheckGroup(std::wstring name, int& passed, int& failed)
    : name_(std::move(name)), passed_(passed), failed_(failed) {}

CheckGroup::~CheckGroup() { Print((failures_ ? L"FAIL " : L"ok   ") + name_); }

bool CheckGroup::Expect(bool holds, const std::wstring& what) {
  if (holds) {
    ++passed_;
    return true;
  }
  ++failures_;
  ++failed_;
  Print(L"FAIL " + name_ + L": " + what);
  return false;
}

}  // namespace tesavor::wintest
