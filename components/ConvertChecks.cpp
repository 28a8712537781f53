#include "ConvertChecks.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "JobText.h"
#include "Pelvardi_filelib.h"
#include "ShellLine.h"
#include "SysUtils.h"

namespace {
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// The file's volume and index, or false when it cannot be opened.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  FileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return false;
  }
  return GetFileInformationByHandle(file.get(), &info);
}

// The full path with long names, in upper case: short names, "/", "." and ".." taken out.
std::string NormalPath(const std::string& path) {
  char full[MAX_PATH * 4];
  DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return UpperCase(path);
  char longName[MAX_PATH * 4];
  length = GetLongPathNameA(full, longName, sizeof longName);
  return UpperCase(length == 0 || length >= sizeof longName ? full : longName);
}

std::string NameMessage(const std::string& kind, const std::string& path, bool variable) {
  return "You should choose another " + kind + ": the name " + path + " holds " +
         (variable ? "a %NAME% that the command shell would replace." :
                     "a character that cannot reach the command shell unchanged.");
}

// The refusal of a name the shell would not take as it stands, or "".
std::string ShellNameProblem(const std::string& path, bool folder) {
  const bool variable = HoldsShellVariable(path, InShellEnvironment);
  if (!variable && ReachesShellUnchanged(path)) return "";
  return folder ? FolderNameMessage(path, variable) : FileNameMessage(path, variable);
}
}  // namespace

std::string ConvertProblem(const TConvertRequest& request) {
  for (const TConvertJob& job : request.Jobs)
    for (const std::string& path : {job.Input, job.Output})
      if (PathTooLong(path)) return PathTooLongMessage(path);
  for (const TConvertJob& job : request.Jobs)
    if (!FileExists(job.Input)) return InputFileMessage(job.Input);
  for (const TConvertJob& job : request.Jobs)
    if (!DirectoryExists(ExtractFilePath(job.Output))) return OutputFolderMessage(ExtractFilePath(job.Output));
  if (!FileExists(request.Encoder)) return EncoderMessage(request.Encoder);
  if (request.Width <= 0 || request.Height <= 0) return FrameSizeMessage();
  for (const std::string& folder : request.Folders)
    if (std::string problem = ShellNameProblem(folder, true); !problem.empty()) return problem;
  for (const TConvertJob& job : request.Jobs)
    for (const std::string& path : {job.Input, job.Output})
      if (std::string problem = ShellNameProblem(path, false); !problem.empty()) return problem;
  // A job writing over an input, its own or a later job's, destroys it.
  for (const TConvertJob& job : request.Jobs)
    for (const TConvertJob& other : request.Jobs)
      if (SameFile(job.Output, other.Input)) return OwnInputMessage(job.Output);
  return "";
}

std::string ReplaceQuestionFor(const TConvertRequest& request) {
  std::string folder;
  std::vector<std::string> existing;
  for (const TConvertJob& job : request.Jobs)
    if (FileExists(job.Output)) {
      if (folder.empty()) folder = GetFileDir(job.Output);
      existing.push_back(ExtractFileName(job.Output));
    }
  return existing.empty() ? "" : ReplaceQuestion(folder, existing);
}

std::string PickedFileProblem(const std::string& file) { return ShellNameProblem(file, false); }

std::string PickedFolderProblem(const std::string& folder) {
  if (std::string problem = ShellNameProblem(folder, true); !problem.empty()) return problem;
  return PathTooLong(folder) ? PathTooLongMessage(folder) : "";
}

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  if (FileIdentity(a, first) && FileIdentity(b, second))
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
  return NormalPath(a) == NormalPath(b);
}

std::string FolderNameMessage(const std::string& folder, bool variable) { return NameMessage("folder", folder, variable); }

std::string FileNameMessage(const std::string& file, bool variable) { return NameMessage("file", file, variable); }

bool PathTooLong(const std::string& path) { return path.size() > kLongestPath; }

std::string PathTooLongMessage(const std::string& path) {
  return "You should choose a shorter path: " + path + " is " + IntToStr(static_cast<int>(path.size())) +
         " characters long; the system takes at most " + IntToStr(static_cast<int>(kLongestPath)) + ".";
}

std::string InputFileMessage(const std::string& file) {
  return "You should set an input file that exists: " + file + " is not there.";
}

std::string OutputFolderMessage(const std::string& folder) {
  return "You should set an output folder that exists: " + folder + " is not there.";
}

std::string EncoderMessage(const std::string& encoder) {
  return "You should put the encoder beside this program: it must lie at " + encoder + ".";
}

std::string FrameSizeMessage() { return "You should set a width and a height above 0."; }

std::string OwnInputMessage(const std::string& output) {
  return "You should choose another output: " + output + " is an input of this conversion and would be lost.";
}

std::string ReplaceQuestion(const std::string& folder, const std::vector<std::string>& names) {
  const size_t shown = 3;
  std::string list;
  for (size_t i = 0; i < names.size() && i < shown; ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  if (names.size() > shown) list = IntToStr(static_cast<int>(names.size())) + " of the files to be written: " + list +
                                   " and " + IntToStr(static_cast<int>(names.size() - shown)) + " more";
  return folder + " already holds " + list + ".\n" + (names.size() == 1 ? "Replace it?" : "Replace them?");
}
