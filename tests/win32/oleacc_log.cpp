// Reads wine's oleacc log lines such as
//   0138:fixme:oleacc:AccPropServices_SetHwndPropStr (00020078 4294967292 0 {608d...} L"Webov\00e1 ...")
//   0148:fixme:oleacc:AccPropServices_SetHwndProp (00040060 4294967292 0 {cb90...} 0064F930 {VT_I4: 40})
// where the window is in hex, the object is OBJID_CLIENT (-4 unsigned) and the child 0, and a
// text is written with \xxxx for characters beyond ASCII.
#include "oleacc_log.h"

#include <cwchar>
#include <vector>

#include "console.h"

namespace tesavor::wintest {
namespace {

constexpr wchar_t kClientSelf[] = L" 4294967292 0 ";  // OBJID_CLIENT, CHILDID_SELF

// A text as wine's debug output writes it, read back.
std::wstring Unescaped(const std::wstring& written) {
  std::wstring text;
  for (std::size_t at = 0; at < written.size(); ++at) {
    if (written[at] != L'\\' || at + 1 >= written.size()) {
      text += written[at];
      continue;
    }
    const wchar_t next = written[++at];
    if (next == L'n') text += L'\n';
    else if (next == L'r') text += L'\r';
    else if (next == L't') text += L'\t';
    else if (next == L'\\' || next == L'"') text += next;
    else if (at + 4 <= written.size()) {  // \xxxx
      text += static_cast<wchar_t>(std::wcstoul(written.substr(at, 4).c_str(), nullptr, 16));
      at += 3;
    }
  }
  return text;
}

// The annotation a line makes on hwnd's client object with the property, if it makes one.
std::optional<Annotation> Parse(const std::wstring& line, const std::wstring& window,
                                const std::wstring& property) {
  for (const wchar_t* call : {L"AccPropServices_SetHwndPropStr (", L"AccPropServices_SetHwndProp ("}) {
    const std::wstring head = std::wstring(call) + window + kClientSelf + property + L" ";
    const std::size_t at = line.find(head);
    if (at == std::wstring::npos) continue;
    const std::wstring rest = line.substr(at + head.size());
    Annotation annotation;
    if (rest.rfind(L"L\"", 0) == 0) {
      const std::size_t end = rest.rfind(L"\")");
      if (end == std::wstring::npos || end < 2) return std::nullopt;
      annotation.Text = Unescaped(rest.substr(2, end - 2));
      return annotation;
    }
    const std::size_t number = rest.find(L"{VT_I4: ");
    if (number == std::wstring::npos) return std::nullopt;
    annotation.Number = std::wcstol(rest.c_str() + number + 8, nullptr, 10);
    return annotation;
  }
  return std::nullopt;
}

}  // namespace

OleaccLog::OleaccLog() {
  wchar_t path[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"TESAVOR_OLEACC_LOG", path, MAX_PATH)) path_ = path;
  StartHere();
}

void OleaccLog::StartHere() {
  if (Available()) from_ = FileLines(path_).size();
}

std::optional<Annotation> OleaccLog::Last(HWND hwnd, const wchar_t* property) const {
  if (!Available()) return std::nullopt;
  wchar_t window[16] = {};
  std::swprintf(window, 16, L"%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hwnd)));
  const std::vector<std::wstring> lines = FileLines(path_);
  std::optional<Annotation> last;
  for (std::size_t at = from_; at < lines.size(); ++at) {
    if (auto found = Parse(lines[at], window, property)) last = std::move(found);
  }
  return last;
}

}  // namespace tesavor::wintest
