// The annotations the program made through oleacc's property services, read from wine's log:
// wine 8's IAccPropServices keeps nothing, so no MSAA client can read an annotation back, but
// with WINEDEBUG=fixme+oleacc it writes every call with the window, the property and the value.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tesavor::wintest {

// oleacc's property identifiers as wine writes them.
inline constexpr wchar_t kNameProperty[] = L"{608d3df8-8128-4aa7-a428-f55e49267291}";
inline constexpr wchar_t kRoleProperty[] = L"{cb905ff2-7bd1-4c05-b3c8-e6c241364d70}";
inline constexpr wchar_t kLiveSettingProperty[] = L"{c12bcd8e-2a8e-4950-8ae7-3625111d58eb}";

struct Annotation {
  std::wstring Text;  // a text's value
  std::optional<long> Number;  // a VT_I4 value
};

class OleaccLog {
 public:
  // The log named by TESAVOR_OLEACC_LOG (a Windows path), if there is one, from its end now.
  OleaccLog();

  bool Available() const { return !path_.empty(); }
  // From now on only what is logged later counts: window handles of a program that has ended
  // may come back for another one's windows.
  void StartHere();
  // The last annotation of a window's client object with the property, since StartHere.
  std::optional<Annotation> Last(HWND hwnd, const wchar_t* property) const;

 private:
  std::wstring path_;
  std::size_t from_ = 0;  // lines before this one are older
};

}  // namespace tesavor::wintest
