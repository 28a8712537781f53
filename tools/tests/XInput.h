// Real X input for the windowed tests: xdotool, run through a shell.
// Wine starts a Unix program detached and hands back no process to wait on, so each run writes its
// status into a file as it ends, and the call returns only then: no run overtakes the one before,
// and xdotool has had the server take its events (it ends with a round trip).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "StartProcess.h"

// What "xdotool Args" printed, its last line break taken off, once the run has ended.
inline std::string XdoOutput(const std::string& Args) {
  char name[MAX_PATH] = {};
  if (!GetTempFileNameA("Z:\\tmp", "xdo", 0, name)) {  // a file of our own, under /tmp
    ADD_FAILURE() << "no file for xdotool " << Args;
    return "";
  }
  const std::string out = name, done = out + ".done";
  std::string unix = out.substr(2);
  for (char& c : unix)
    if (c == '\\') c = '/';
  const std::string cmd = "Z:\\bin\\sh -c \"xdotool " + Args + " > " + unix + "; echo $? > " + unix + ".part; mv " +
                    unix + ".part " + unix + ".done\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!StartProcess(cmd, FALSE, 0, nullptr, nullptr, si, pi)) {
    ADD_FAILURE() << "cannot start xdotool " << Args << ": error " << GetLastError();
    DeleteFileA(out.c_str());
    return "";
  }
  // The values Wine hands back for a Unix program may be stray: closing them could close our own.
  if (pi.hProcess && GetProcessId(pi.hProcess) == pi.dwProcessId) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > 30000) {
      ADD_FAILURE() << "xdotool " << Args << " did not end within 30 s";
      DeleteFileA(out.c_str());
      return "";
    }
    Sleep(5);
  }
  std::string status, text;
  std::getline(std::ifstream(done), status);
  std::getline(std::ifstream(out), text);
  DeleteFileA(done.c_str());
  DeleteFileA(out.c_str());
  EXPECT_EQ(status, "0") << "xdotool " << Args;
  return text;
}

// Runs "xdotool Args" and returns once it has ended.
inline void Xdo(const std::string& Args) { XdoOutput(Args); }
