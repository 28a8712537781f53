// The processes that a process started, directly or through its children, for tests that check
// what a run leaves behind.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// When Id was created, or nothing for a process that has ended.
inline std::optional<ULONGLONG> CreatedAt(DWORD Id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, Id);
  if (!process) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  const BOOL known = GetProcessTimes(process, &created, &exited, &kernel, &user);
  CloseHandle(process);
  if (!known) return std::nullopt;
  return ULONGLONG{created.dwHighDateTime} << 32 | created.dwLowDateTime;
}

// The ids of the running descendants of Root whose program file is ExeName. The platform hands an
// ended process's id to a later one: a process counts as a child only when it was created no earlier
// than the parent it names.
inline std::set<DWORD> LiveDescendants(const char* ExeName, DWORD Root = GetCurrentProcessId()) {
  std::set<DWORD> found;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return found;
  std::vector<PROCESSENTRY32> all;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) all.push_back(entry);
  CloseHandle(snap);
  std::map<DWORD, ULONGLONG> mine;  // id, created
  if (const std::optional<ULONGLONG> created = CreatedAt(Root)) mine[Root] = *created;
  for (size_t grown = 1; grown;) {  // generation by generation
    grown = 0;
    for (const PROCESSENTRY32& e : all) {
      const auto parent = mine.find(e.th32ParentProcessID);
      if (parent == mine.end() || mine.count(e.th32ProcessID)) continue;
      const std::optional<ULONGLONG> created = CreatedAt(e.th32ProcessID);
      if (!created || *created < parent->second) continue;
      mine[e.th32ProcessID] = *created;
      ++grown;
    }
  }
  for (const PROCESSENTRY32& e : all)
    if (e.th32ProcessID != Root && mine.count(e.th32ProcessID) && lstrcmpiA(e.szExeFile, ExeName) == 0)
      found.insert(e.th32ProcessID);
  return found;
}

// Processes watched until they end. Opened while they are still descendants: one whose parent has
// ended is nobody's descendant any more.
class WatchedProcesses {
 public:
  explicit WatchedProcesses(const std::set<DWORD>& Ids) {
    for (DWORD id : Ids)
      if (HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {
        handles_.push_back(h);
        ids_.push_back(id);
      }
  }
  WatchedProcesses(const WatchedProcesses&) = delete;
  WatchedProcesses& operator=(const WatchedProcesses&) = delete;
  ~WatchedProcesses() {
    for (HANDLE h : handles_) CloseHandle(h);
  }
  size_t Count() const { return handles_.size(); }
  bool AllEnded() const {
    for (HANDLE h : handles_)
      if (WaitForSingleObject(h, 0) != WAIT_OBJECT_0) return false;
    return true;
  }
  // The ids and program files of those that still run, for a failure's message.
  std::string Living() const {
    std::string living;
    for (size_t i = 0; i < handles_.size(); ++i) {
      if (WaitForSingleObject(handles_[i], 0) == WAIT_OBJECT_0) continue;
      char path[MAX_PATH] = "?";
      DWORD size = MAX_PATH;
      QueryFullProcessImageNameA(handles_[i], 0, path, &size);
      living += " " + std::to_string(ids_[i]) + " " + path + ";";
    }
    return living;
  }

 private:
  std::vector<HANDLE> handles_;
  std::vector<DWORD> ids_;
};
