// Folders of a test's own under the temporary folder: new on every run, removed with what they hold.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// Removes Folder and everything in it, also what lies deeper than MAX_PATH.
inline void RemoveFolder(const std::string& Folder) {
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, Folder.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, Folder.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  wide.pop_back();
  struct Remove {
    static void Tree(const std::wstring& Path) {  // Path starts with \\?\ .
      WIN32_FIND_DATAW data;
      HANDLE find = FindFirstFileW((Path + L"\\*").c_str(), &data);
      if (find != INVALID_HANDLE_VALUE) {
        do {
          const std::wstring name = data.cFileName, full = Path + L"\\" + name;
          if (name == L"." || name == L"..") continue;
          if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Tree(full);
          } else {
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(full.c_str());
          }
        } while (FindNextFileW(find, &data));
        FindClose(find);
      }
      RemoveDirectoryW(Path.c_str());
    }
  };
  Remove::Tree(L"\\\\?\\" + wide);
}

// A new, empty folder under the temporary folder whose name starts with Prefix; no backslash at the
// end. Process ids repeat from run to run and a run may end before its cleanup, so a name is taken
// only when CreateDirectory makes the folder: never one that an earlier run left.
inline std::string NewTempFolder(const std::string& Prefix) {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  static unsigned serial = 0;
  for (;;) {
    const std::string dir = std::string(base) + Prefix + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                            std::to_string(GetTickCount()) + "_" + std::to_string(++serial);
    if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make " << dir << ": error " << GetLastError();
      return dir;
    }
  }
}

// Folder (and what it holds) is removed when the running test ends, also when it fails.
inline const std::string& RemoveAtTestEnd(const std::string& Folder) {
  struct Cleanup : testing::EmptyTestEventListener {
    std::vector<std::string> folders;
    void OnTestEnd(const testing::TestInfo&) override {
      for (const std::string& f : folders) RemoveFolder(f);
      folders.clear();
    }
  };
  static Cleanup* cleanup = [] {
    auto* c = new Cleanup;
    testing::UnitTest::GetInstance()->listeners().Append(c);  // which owns it
    return c;
  }();
  return cleanup->folders.emplace_back(Folder);
}

// A new folder of the running test (NewTempFolder), removed with what it holds when the test ends.
inline std::string TestFolder(const std::string& Prefix) { return RemoveAtTestEnd(NewTempFolder(Prefix)); }
