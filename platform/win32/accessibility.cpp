// What screen readers learn about a control beyond its class and text: its name and role,
// and the announcement of a changed name.
#include "accessibility.h"

#include <initguid.h>
#include <oleacc.h>

#include <iterator>
#include <string>

namespace tesavor::platform::win32 {
namespace {

// The process's property service, made on first use; none where oleacc cannot give one.
IAccPropServices* Services() {
  static IAccPropServices* services = [] {
    IAccPropServices* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
      made = nullptr;
    }
    return made;
  }();
  return services;
}

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

// UI Automation's LiveSetting property, and its value Polite: read out when the reader is idle.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kLivePolite = 1;

}  // namespace

void SetAccessibleName(HWND hwnd, std::wstring_view name) {
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  const std::wstring text(name);
  services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           text.c_str());
}

void SetAccessibleDescription(HWND hwnd, std::wstring_view description) {
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  const std::wstring text(description);
  services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                           PROPID_ACC_DESCRIPTION, text.c_str());
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleRole(HWND hwnd, long role) {
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = role;
  services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                        value);
}

void MarkPoliteLiveRegion(HWND hwnd) {
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = kLivePolite;
  services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                        kLiveSettingProperty, value);
}

void AnnounceNameChange(HWND hwnd) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(kLiveRegionChanged, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void ClearAccessibleProperties(HWND hwnd) {
  IAccPropServices* services = Services();
  if (!services || !hwnd) return;
  MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION,
                             kLiveSettingProperty};
  services->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                           std::size(properties));
}

}  // namespace tesavor::platform::win32
