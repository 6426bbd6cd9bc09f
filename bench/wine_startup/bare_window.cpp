// The floor for the Windows app's start-up: a plain Win32 window of the main window's client
// size (241 by 241 pixels at 96 dpi) with a STATIC and an EDIT where the app has its label and
// entry, and nothing else; with the app's manifest (Common Controls 6, the dpi awareness).
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BareWindow";
  RegisterClassExW(&wc);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, 241, 241};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"BareWindow", L"Tesavor", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"100nF", WS_CHILD | WS_VISIBLE, 0, 216, 66, 20, window, nullptr,
                  instance, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"104", WS_CHILD | WS_VISIBLE | ES_CENTER, 64, 68, 49,
                  19, window, nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
