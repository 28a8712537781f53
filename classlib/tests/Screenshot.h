// Pictures of windows for people: a BMP of a window as the screen shows it, frame included,
// written into the folder the test run names in SUITE_SHOTS (the test script turns them into PNGs).
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

#include "Graphics.h"

inline void SaveScreenshot(HWND wnd, const std::string& name) {
  const char* shots = std::getenv("SUITE_SHOTS");
  if (!shots || !wnd) return;
  // Only a window of this thread repaints before the copy; another program's would show erased.
  if (GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId())
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r{};
  if (!GetWindowRect(wnd, &r)) return;  // gone: the test's own checks say why
  TBitmap shot;
  shot.SetSize(r.right - r.left, r.bottom - r.top);
  // A window of this process is read from what it painted, children included: the screen shows it
  // only once Wine has handed it to the X server, a while later.
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  const bool own = process == GetCurrentProcessId();
  HDC source = own ? GetWindowDC(wnd) : GetDC(nullptr);
  BitBlt(shot.Canvas()->Handle(), 0, 0, shot.Width(), shot.Height(), source, own ? 0 : r.left, own ? 0 : r.top,
         SRCCOPY);
  ReleaseDC(own ? wnd : nullptr, source);
  std::string path = std::string("Z:") + shots + "/" + name + ".bmp";
  for (char& c : path)
    if (c == '/') c = '\\';
  shot.SaveToFile(path);
}
