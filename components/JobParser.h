// The output parser: what the converters read from the shell's and the encoder's lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

// The tests of the output parser's states.
bool IsDurationLine(const std::string& line);   // holds "Duration"
bool IsFrameRateLine(const std::string& line);  // holds "fps"
bool IsProgressLine(const std::string& line);   // begins with "frame="
// The shell's prompt of folder: the folder followed by ">", exactly. An empty folder never matches.
bool IsPromptLine(const std::string& line, const std::string& folder);
// A line the shell printed after the prompt of one of the folders: the typed line, where the shell
// echoes it, else the first line of the program it runs.
bool IsTypedLine(const std::string& line, std::initializer_list<std::string> promptFolders);
// A line the encoder, or the shell for it, printed to say something: not blank, no progress line,
// neither a prompt nor a typed line, and none of the encoder's own report of its work (its banner,
// the indented lines under it, the sections on input, output and mapping, its statistics).
bool IsMessageLine(const std::string& line, std::initializer_list<std::string> promptFolders);

// The values the parser takes from the encoder's lines, or nothing when a piece does not convert or
// does not fit a signed 32-bit integer. Decimal pieces take a point, as the encoder prints them
// whatever the user's separator, and are truncated toward zero.
// "  Duration: 00:01:23.45, start: ..." gives 83.
std::optional<int> ParseDuration(const std::string& line);
// "    Stream #0.0: Video: mpeg2video, yuv420p, 720x576, 25.00 fps(r)" gives 25.
std::optional<int> ParseFrameRate(const std::string& line);
// "frame=  250 q=2.0 size=..." gives 250.
std::optional<int> ParseFrameCount(const std::string& line);

// The file bar's position, 0 to 100: frameCount * 100 / (durationSeconds * frameRate). Nothing (the bar
// stays where it is) when the duration is under one second or the frame rate below 1.
std::optional<int> ProgressPosition(int frameCount, int durationSeconds, int frameRate);

// The frame rate the command line asks of the encoder's output (-r 12); its frame= lines count
// output frames.
constexpr int kOutputFrameRate = 12;

// Where the parser is in a job: what it waits for next.
enum class TParseState : int32_t { NoJob, Duration, FrameRate, Progress };

// What the output parser knows of the job in progress.
struct JobState {
  TParseState parseState = TParseState::NoJob;
  bool lineReached = false;  // the shell has shown it read the job's line: its next prompt ends the job
  int32_t durationSeconds = 0;
  int32_t frameRate = 0;
  int32_t frameCount = 0;
};

// What one line of output means for the job, after the state has taken it in.
struct JobLine {
  enum Kind { Nothing, FrameRateKnown, EndOfJob, Progress } kind = Nothing;
  std::optional<int> position;  // for Progress: the file bar's new position, if it moves
};

// The parser's rules, shared by both converters: the duration line (one it cannot read, as
// "Duration: N/A", leaves the duration unknown), then the frame-rate line, then progress lines. Once the shell has shown a typed line (IsTypedLine), a line that equals one of the
// prompt folders followed by ">" ends the job, in any state. While no job runs no line means anything.
JobLine ReadJobLine(JobState& state, const std::string& line, std::initializer_list<std::string> promptFolders);

// The shell's answer to "echo <marker>%ERRORLEVEL%": the status of its last command, signed (an
// exception code comes back negative); nothing for any other line.
std::optional<int32_t> ParseStatusLine(const std::string& line, const std::string& marker);

