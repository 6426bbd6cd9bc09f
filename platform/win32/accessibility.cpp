// What screen readers learn about a control beyond its class and text: its name and role,
// and the announcement of a changed name.
#include "accessibility.h"

#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "com.h"
#include "system_library.h"

namespace tesavor::platform::win32 {
namespace {

// The process's property service, made once an assistive tool has asked for a window's
// accessible object; none before that, or where oleacc cannot give one.
bool asked = false;

IAccPropServices* Services() {
  if (!asked) return nullptr;
  static IAccPropServices* services = [] {
    using CreateFn = decltype(&CoCreateInstance);
    const auto create = SystemFunction<CreateFn>(L"ole32.dll", "CoCreateInstance");
    IAccPropServices* made = nullptr;
    if (!StartCom() || !create ||
        FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&made)))) {
      made = nullptr;
    }
    return made;
  }();
  return services;
}

// The annotations made before any tool asked: applied when one first does, so that a start-up
// without one loads neither oleacc nor COM.
struct Waiting {
  HWND hwnd;
  std::function<void(IAccPropServices&)> apply;
};

std::vector<Waiting>& WaitingAnnotations() {
  static std::vector<Waiting> waiting;
  return waiting;
}

void Annotate(HWND hwnd, std::function<void(IAccPropServices&)> apply) {
  if (!hwnd) return;
  if (!asked) {
    WaitingAnnotations().push_back({hwnd, std::move(apply)});
  } else if (IAccPropServices* services = Services()) {
    apply(*services);
  }
}

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

// UI Automation's LiveSetting property, and its value Polite: read out when the reader is idle.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kLivePolite = 1;

}  // namespace

void AccessibilityAsked() {
  if (asked) return;
  asked = true;
  const std::vector<Waiting> waiting = std::move(WaitingAnnotations());
  WaitingAnnotations().clear();
  if (IAccPropServices* services = Services()) {
    for (const Waiting& annotation : waiting) annotation.apply(*services);
  }
}

void SetAccessibleName(HWND hwnd, std::wstring_view name) {
  Annotate(hwnd, [hwnd, text = std::wstring(name)](IAccPropServices& services) {
    services.SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                            text.c_str());
  });
}

void SetAccessibleDescription(HWND hwnd, std::wstring_view description) {
  if (!hwnd) return;
  Annotate(hwnd, [hwnd, text = std::wstring(description)](IAccPropServices& services) {
    services.SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_DESCRIPTION, text.c_str());
  });
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleRole(HWND hwnd, long role) {
  Annotate(hwnd, [hwnd, role](IAccPropServices& services) {
    VARIANT value{};  // what VariantInit gives, without oleaut32
    value.vt = VT_I4;
    value.lVal = role;
    services.SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                         value);
  });
}

void MarkPoliteLiveRegion(HWND hwnd) {
  Annotate(hwnd, [hwnd](IAccPropServices& services) {
    VARIANT value{};  // what VariantInit gives, without oleaut32
    value.vt = VT_I4;
    value.lVal = kLivePolite;
    services.SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                         kLiveSettingProperty, value);
  });
}

void AnnounceNameChange(HWND hwnd) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(kLiveRegionChanged, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void ClearAccessibleProperties(HWND hwnd) {
  if (!asked) {
    auto& waiting = WaitingAnnotations();
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [hwnd](const Waiting& w) { return w.hwnd == hwnd; }),
                  waiting.end());
    return;
  }
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION,
                             kLiveSettingProperty};
  services->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                           std::size(properties));
}

}  // namespace tesavor::platform::win32
