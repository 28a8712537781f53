#include "JobText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "SysUtils.h"

namespace {
bool IsSeparator(const std::string& sep, char c) { return sep.size() == 1 && sep[0] == c; }

size_t FirstOf(const std::string& sep, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (IsSeparator(sep, text[i])) return i;
  return std::string::npos;
}

size_t LastOf(const std::string& sep, const std::string& text) {
  for (size_t i = text.size(); i > 0; --i)
    if (IsSeparator(sep, text[i - 1])) return i - 1;
  return std::string::npos;
}

std::optional<int> ToInt32(int64_t value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// A decimal piece truncated toward zero. The encoder prints a point whatever the user's separator
// (a comma already separates its fields).
std::optional<int> TruncatedNumber(const std::string& text) {
  double value;
  try {
    value = StrToFloat(text, '.');
  } catch (const EConvertError&) {
    return std::nullopt;
  }
  double whole = std::trunc(value);
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(whole);
}

bool IsShellSpecial(char c) {
  for (char special : std::string("&|<>^()%!,;="))
    if (c == special) return true;
  return false;
}
}  // namespace

std::string TextBefore(const std::string& Sep, const std::string& Text, const std::string& Dir) {
  if (Dir == "LEFT") {
    size_t at = FirstOf(Sep, Text);
    return at == std::string::npos ? Text : Text.substr(0, at);
  }
  size_t at = LastOf(Sep, Text);
  return at == std::string::npos ? std::string() : Text.substr(0, at);
}

std::string TextAfter(const std::string& Sep, const std::string& Text, const std::string& Dir) {
  if (Dir == "RIGHT") {
    size_t at = LastOf(Sep, Text);
    return at == std::string::npos ? Text : Text.substr(at + 1);
  }
  size_t at = FirstOf(Sep, Text);
  return at == std::string::npos ? std::string() : Text.substr(at + 1);
}

bool HasSpace(const std::string& Text) { return Text.find(' ') != std::string::npos; }

std::string QuotePath(const std::string& path) {
  std::string piece;
  bool quote = false;
  for (char c : path) {
    if (c == '"' || static_cast<unsigned char>(c) < ' ') continue;
    quote = quote || c == ' ' || IsShellSpecial(c);
    piece += c;
  }
  return quote ? '"' + piece + '"' : piece;
}

std::string EncoderCommandLine(const std::string& encoder, const std::string& input, int width, int height,
                               const std::string& output) {
  return QuotePath(encoder) + " -y -i " + QuotePath(input) + " -vcodec xvid -f 3gp  -s  " + IntToStr(width) + "x" +
         IntToStr(height) + " -r 12 -acodec aac -ac 1 -ar 8000 -b 30 -ab 12 " + QuotePath(output);
}

std::string JobOutputFile(const std::string& outputFolder, int fileIndex) {
  std::string separator = !outputFolder.empty() && outputFolder.back() == '\\' ? "" : "\\";
  return outputFolder + separator + IntToStr(fileIndex) + ".3gp";
}

bool IsDurationLine(const std::string& line) { return line.find("Duration") != std::string::npos; }
bool IsFrameRateLine(const std::string& line) { return line.find("fps") != std::string::npos; }
bool IsProgressLine(const std::string& line) { return line.compare(0, 6, "frame=") == 0; }

bool HoldsShellVariable(const std::string& text, const std::function<bool(const std::string&)>& defined) {
  for (size_t open = text.find('%'); open != std::string::npos;) {
    size_t close = text.find('%', open + 1);
    if (close == std::string::npos) return false;
    std::string name = text.substr(open + 1, close - open - 1);
    name.resize(std::min(name.size(), name.find(':')));
    if (!name.empty() && defined(name)) return true;
    open = close;
  }
  return false;
}

std::string ShellVariableMessage(const std::string& path) {
  return "Error. " + path + " holds a %NAME% that the command shell would replace; the job is not sent.";
}

std::string CodePageMessage(const std::string& path) {
  return "Error. " + path + " holds a character that cannot reach the command shell unchanged; the job is not sent.";
}

std::string PathInFolder(const std::string& path, const std::string& folder) {
  const bool fromRoot = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (fromRoot || (path.size() >= 2 && path[1] == ':') || folder.empty()) return path;
  return folder + (folder.back() == '\\' ? "" : "\\") + path;
}

std::string NoOutputMessage(const std::string& output) {
  return "Error. The encoder wrote nothing to " + output + ".";
}

bool IsPromptLine(const std::string& line, const std::string& folder) {
  return !folder.empty() && line == folder + ">";
}

bool IsTypedLine(const std::string& line, std::initializer_list<std::string> promptFolders) {
  for (const std::string& folder : promptFolders)
    if (!folder.empty() && line.size() > folder.size() + 1 && line.compare(0, folder.size() + 1, folder + ">") == 0)
      return true;
  return false;
}

bool IsMessageLine(const std::string& line, std::initializer_list<std::string> promptFolders) {
  if (Trim(line).empty() || line[0] == ' ' || line[0] == '\t' || IsProgressLine(line)) return false;
  for (const std::string& folder : promptFolders)
    if (IsPromptLine(line, folder)) return false;
  if (IsTypedLine(line, promptFolders)) return false;
  for (const char* report : {"Input #", "Output #", "Stream mapping:", "Press [q]", "video:"})
    if (line.compare(0, std::string(report).size(), report) == 0) return false;
  return line.find("Copyright") == std::string::npos;
}

std::optional<int> ParseDuration(const std::string& line) {
  std::string time = TextAfter(" ", TextBefore(",", line, "LEFT"), "RIGHT");
  std::string rest = TextAfter(":", time, "LEFT");
  std::optional<int> h = TruncatedNumber(TextBefore(":", time, "LEFT"));
  std::optional<int> m = TruncatedNumber(TextBefore(":", rest, "LEFT"));
  std::optional<int> s = TruncatedNumber(TextAfter(":", rest, "RIGHT"));
  if (!h || !m || !s) return std::nullopt;
  return ToInt32(int64_t{*s} + int64_t{*h} * 3600 + int64_t{*m} * 60);
}

std::optional<int> ParseFrameRate(const std::string& line) {
  return TruncatedNumber(TextBefore("f", TextAfter(",", line, "RIGHT"), "RIGHT"));
}

std::optional<int> ParseFrameCount(const std::string& line) {
  try {
    return StrToInt(Trim(TextBefore("q", TextAfter("=", line, "LEFT"), "RIGHT")));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<int> ProgressPosition(int frameCount, int durationSeconds, int frameRate) {
  if (durationSeconds < 1 || frameRate < 1) return std::nullopt;
  int64_t position = int64_t{frameCount} * 100 / (int64_t{durationSeconds} * frameRate);
  return static_cast<int>(position < 0 ? 0 : position > 100 ? 100 : position);
}

JobLine ReadJobLine(JobState& state, const std::string& line, std::initializer_list<std::string> promptFolders) {
  JobLine result;
  if (state.parseState == psNoJob) return result;
  for (const std::string& folder : promptFolders)
    if (IsPromptLine(line, folder)) {
      // The shell's prompt before it has read the job's line (its first, however late) ends nothing.
      if (state.lineReached) result.kind = JobLine::EndOfJob;
      return result;
    }
  if (IsTypedLine(line, promptFolders)) {  // the job's line, whose paths may hold any word, or its first output
    state.lineReached = true;
    return result;
  }
  switch (state.parseState) {
    case psDuration:
      if (IsDurationLine(line)) {
        if (std::optional<int> seconds = ParseDuration(line)) {
          state.durationSeconds = *seconds;
          state.parseState = psFrameRate;
        }
      }
      return result;
    case psFrameRate:
      if (IsFrameRateLine(line)) {
        if (std::optional<int> rate = ParseFrameRate(line)) {
          state.frameRate = *rate;
          state.parseState = psProgress;
          result.kind = JobLine::FrameRateKnown;
        }
      }
      return result;
    default:
      if (IsProgressLine(line)) {
        result.kind = JobLine::Progress;
        if (std::optional<int> frames = ParseFrameCount(line)) {
          state.frameCount = *frames;
          result.position = ProgressPosition(state.frameCount, state.durationSeconds, kOutputFrameRate);
        }
      }
      return result;
  }
}

std::string EarlyEndMessage() { return "Error. The encoder ended before it reported the frame rate."; }
std::string FrameRateStallMessage() { return "Error. The encoder reported no frame rate within 10 seconds."; }
std::string SilenceStallMessage() { return "Error. The encoder printed nothing for 30 seconds."; }

std::string ExitStatusMessage(uint32_t status) {
  char text[16];
  std::snprintf(text, sizeof text, status >= 0xC0000000u ? "0x%08X" : "%u", status);
  return std::string("Error. The encoder ended with status ") + text + ".";
}

std::string EncoderSaidMessage(const std::string& line) { return "The encoder said: \"" + line + "\""; }

std::string FinishedMessage(int converted, int jobs) {
  return "Finished: " + IntToStr(converted) + " of " + IntToStr(jobs) + " converted.";
}
