// Part of the colour-switching DLL: inside the running program, SystemParametersInfoW as the
// program imports it answers SPI_GETHIGHCONTRAST with High Contrast on or off as the driver
// says (wine 8 reports it off whatever the registry holds); every other call, and the rest of
// that answer, are the system's.
#include <windows.h>

namespace {

using SystemParametersInfoFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT);

SystemParametersInfoFn systemAnswer = nullptr;  // the system's own, once the import is ours
volatile LONG reported = 0;                     // 1 while High Contrast is to read as on

BOOL WINAPI Answer(UINT action, UINT parameter, void* value, UINT update) {
  const BOOL answered = systemAnswer(action, parameter, value, update);
  if (answered && action == SPI_GETHIGHCONTRAST && value) {
    auto& setting = *static_cast<HIGHCONTRASTW*>(value);
    if (reported) {
      setting.dwFlags |= HCF_HIGHCONTRASTON | HCF_AVAILABLE;
    } else {
      setting.dwFlags &= ~static_cast<DWORD>(HCF_HIGHCONTRASTON);
    }
  }
  return answered;
}

// The program's import slot of user32's SystemParametersInfoW, found by name; null when the
// program does not import it.
ULONG_PTR* ImportSlot() {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return nullptr;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name; ++library) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), "user32.dll") != 0 ||
        !library->OriginalFirstThunk) {
      continue;
    }
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char*>(named->Name), "SystemParametersInfoW") == 0) {
        return reinterpret_cast<ULONG_PTR*>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

// Points the program's import at Answer, once; false when it has no such import.
bool Redirect() {
  if (systemAnswer) return true;
  ULONG_PTR* slot = ImportSlot();
  if (!slot) return false;
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
  systemAnswer = reinterpret_cast<SystemParametersInfoFn>(*slot);
  InterlockedExchange(reinterpret_cast<volatile LONG*>(slot),
                      static_cast<LONG>(reinterpret_cast<ULONG_PTR>(&Answer)));
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return true;
}

}  // namespace

// Takes a LONG: 1 for High Contrast on, 0 for off; answers 0 once the program reads it so.
extern "C" __declspec(dllexport) DWORD WINAPI ReportHighContrast(void* request) {
  if (!Redirect()) return 1;
  InterlockedExchange(&reported, *static_cast<const LONG*>(request) ? 1 : 0);
  return 0;
}
