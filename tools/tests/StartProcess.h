// The one way the tests start a program. Wine under load now and then loses a new process in its
// start-up: CreateProcess fails with ERROR_INTERNAL_ERROR and none of the child's code ran. That is
// the platform's fault, not the test's: the start is made once more and reported on stderr. A start
// that fails again fails as CreateProcess does, its error in GetLastError.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// The call that starts the process; a test puts one here that loses starts.
inline decltype(&CreateProcessA) StartProcessCall = CreateProcessA;

inline bool StartProcess(const std::string& CommandLine, BOOL Inherit, DWORD Flags, void* Environment,
                         const char* Folder, STARTUPINFOA& Startup, PROCESS_INFORMATION& Info) {
  std::string line = CommandLine;  // CreateProcessA may write into it
  if (StartProcessCall(nullptr, &line[0], nullptr, nullptr, Inherit, Flags, Environment, Folder, &Startup, &Info))
    return true;
  if (GetLastError() != ERROR_INTERNAL_ERROR) return false;
  std::fprintf(stderr, "StartProcess: Wine lost the start of %s; starting it again\n", CommandLine.c_str());
  std::fflush(stderr);
  line = CommandLine;
  return StartProcessCall(nullptr, &line[0], nullptr, nullptr, Inherit, Flags, Environment, Folder, &Startup,
                          &Info) != FALSE;
}
