#include "ChildProcess.h"

#include <cstdio>
#include <stdexcept>

#include "FreshFolder.h"
#include "StartProcess.h"

namespace {
// A pipe whose one end the child inherits.
void MakePipe(Handle& parentEnd, Handle& childEnd, bool childReads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
  parentEnd.Reset(childReads ? write : read);
  childEnd.Reset(childReads ? read : write);
  SetHandleInformation(parentEnd.Get(), HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine, Capture capture, const std::string& folder) {
  Handle childInput, childOutput;
  MakePipe(input_, childInput, true);
  MakePipe(output_pipe_, childOutput, false);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle nul(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                         nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput.Get();
  startup.hStdOutput = capture == Capture::StdErr ? nul.Get() : childOutput.Get();
  startup.hStdError = capture == Capture::StdOut ? nul.Get() : childOutput.Get();
  PROCESS_INFORMATION info{};
  // A start that failed must not read as a child that printed nothing and returned 0.
  if (!StartProcess(commandLine, TRUE, CREATE_NO_WINDOW, nullptr, folder.empty() ? nullptr : folder.c_str(), startup,
                    info))
    throw std::runtime_error("cannot start " + commandLine + ": error " + std::to_string(GetLastError()));
  CloseHandle(info.hThread);
  process_.Reset(info.hProcess);
  // The child's ends close here, so the output ends when the child does.
}

ChildProcess::~ChildProcess() {
  if (Running()) Kill();
}

void ChildProcess::Write(const std::string& text) {
  DWORD written = 0;
  WriteFile(input_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

bool ChildProcess::ReadSome() {
  char buffer[65536];
  DWORD got = 0;
  if (!ReadFile(output_pipe_.Get(), buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
  output_.append(buffer, got);
  return true;
}

bool ChildProcess::ReadUntil(const std::string& text) {
  while (output_.find(text) == std::string::npos)
    if (!ReadSome()) return false;
  return true;
}

const std::string& ChildProcess::ReadAll() {
  while (ReadSome()) {
  }
  return output_;
}

bool ChildProcess::Running() const {
  return process_.Get() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

void ChildProcess::Kill() {
  TerminateProcess(process_.Get(), 99);
  WaitForSingleObject(process_.Get(), INFINITE);
}

DWORD ChildProcess::Wait() {
  WaitForSingleObject(process_.Get(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process_.Get(), &code);
  return code;
}

std::string BinFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe(path, length);
  std::string tests = exe.substr(0, exe.find_last_of('\\'));
  return tests.substr(0, tests.find_last_of('\\')) + "\\bin\\";
}

TempFolder::TempFolder() : path_(NewTempFolder("tools")) {}

TempFolder::~TempFolder() { RemoveFolder(path_); }

std::string TempFolder::Write(const std::string& name, const std::string& content) const {
  std::string path = path_ + "\\" + name;
  Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  return path;
}

std::string ReadFileText(const std::string& path) {
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string content;
  char buffer[4096];
  DWORD got = 0;
  while (file.Get() && ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
  return content;
}
