// Convert's checks, shared by both converters: what a main form refuses before any job starts, and
// where a name is picked; each refusal is a message box that names the path concerned.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One job of a Convert, as full paths.
struct TConvertJob {
  std::string Input;
  std::string Output;
};

struct TConvertRequest {
  std::vector<TConvertJob> Jobs;
  std::vector<std::string> Folders;  // picked folders the jobs' paths lie in, checked as folders
  std::string Encoder;
  int Width = 0;
  int Height = 0;
};

// Every check of a Convert, in order, before anything is asked: each path's length, each input there,
// each output's folder there, the encoder there, the frame size, each folder's and each job's names as
// the command shell takes them, and no output that is an input. The first refusal, or "" when the
// jobs may start.
std::string ConvertProblem(const TConvertRequest& Request);
// The question before the jobs write over files that exist, or "" when none does.
std::string ReplaceQuestionFor(const TConvertRequest& Request);

// A picked file or folder that the jobs could not use: its refusal, or "" when it may be taken.
std::string PickedFileProblem(const std::string& File);
std::string PickedFolderProblem(const std::string& Folder);

// Whether both paths name one file: the same file on the same volume when both exist (a link, a short
// name), else the same full long path in any letter case.
bool SameFile(const std::string& A, const std::string& B);

// A picked folder whose name holds a %NAME% the shell would replace (Variable) or a character that
// cannot reach the shell unchanged.
std::string FolderNameMessage(const std::string& Folder, bool Variable = false);
// The same for a picked file.
std::string FileNameMessage(const std::string& File, bool Variable = false);

// The longest path the system takes: MAX_PATH less the ending zero.
constexpr size_t kLongestPath = 259;
bool PathTooLong(const std::string& path);
// The message boxes of Convert's checks; each names the path concerned.
std::string PathTooLongMessage(const std::string& path);
std::string InputFileMessage(const std::string& file);
std::string OutputFolderMessage(const std::string& folder);
std::string EncoderMessage(const std::string& encoder);
std::string FrameSizeMessage();
std::string OwnInputMessage(const std::string& output);

// The question before a job writes over files: folder already holds names.
std::string ReplaceQuestion(const std::string& folder, const std::vector<std::string>& names);
