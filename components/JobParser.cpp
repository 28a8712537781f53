#include "JobParser.h"

#include <cmath>
#include <limits>

#include "JobText.h"
#include "SysUtils.h"

namespace {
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
}  // namespace

bool IsDurationLine(const std::string& line) { return line.find("Duration") != std::string::npos; }
bool IsFrameRateLine(const std::string& line) { return line.find("fps") != std::string::npos; }
bool IsProgressLine(const std::string& line) { return line.compare(0, 6, "frame=") == 0; }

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
  if (state.parseState == TParseState::NoJob) return result;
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
    case TParseState::Duration:
      if (IsDurationLine(line)) {
        // The encoder's own Duration field goes on unread ("N/A"); another line that holds the word
        // (a path) counts only when it reads.
        std::optional<int> seconds = ParseDuration(line);
        if (seconds || Trim(line).compare(0, 9, "Duration:") == 0) {
          state.durationSeconds = seconds.value_or(0);
          state.parseState = TParseState::FrameRate;
        }
      }
      return result;
    case TParseState::FrameRate:
      if (IsFrameRateLine(line)) {
        if (std::optional<int> rate = ParseFrameRate(line)) {
          state.frameRate = *rate;
          state.parseState = TParseState::Progress;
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

std::optional<int32_t> ParseStatusLine(const std::string& line, const std::string& marker) {
  if (marker.empty() || line.compare(0, marker.size(), marker) != 0) return std::nullopt;
  const std::string number = line.substr(marker.size());
  const size_t digits = number.size() - (!number.empty() && number[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 10 || number.find_first_not_of("0123456789", number.size() - digits) != std::string::npos)
    return std::nullopt;
  return ToInt32(std::stoll(number));
}

