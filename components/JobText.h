// The converters' job text: text routines, the checks of a job's paths and the log lines of a job.
// Shared by both converters' work forms.
#pragma once

#include "EncoderLine.h"
#include "JobParser.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Sep is one character. TextBefore knows only the keyword "LEFT" (first occurrence; the whole text when
// Sep is missing); any other Dir takes the last occurrence (empty when missing). TextAfter knows only
// "RIGHT" (last occurrence; the whole text when missing); any other Dir takes the first (empty when missing).
std::string TextBefore(const std::string& Sep, const std::string& Text, const std::string& Dir);
std::string TextAfter(const std::string& Sep, const std::string& Text, const std::string& Dir);
// True when Text holds a blank (character 32); other white space does not count.
bool HasSpace(const std::string& Text);

// True when text holds %NAME%, or %NAME:...% (the shell's substring and replace forms), with a NAME
// that defined() knows: the command shell replaces a defined variable, also inside double quotes, and
// leaves every other %...% as it stands ("My%20Video%20Clip.avi"). Each percent sign may open a name.
bool HoldsShellVariable(const std::string& text, const std::function<bool(const std::string&)>& defined);
// The log line for a job refused because one of its paths holds a defined %NAME%.
std::string ShellVariableMessage(const std::string& path);
// The log line for a job refused because one of its paths holds a character that cannot reach the
// command shell unchanged.
std::string CodePageMessage(const std::string& path);
// A relative path as a program started in folder sees it; a path from a root or a drive unchanged.
std::string PathInFolder(const std::string& path, const std::string& folder);
// The log line for a job whose encoder left its output file missing or empty.
std::string NoOutputMessage(const std::string& output);

// The log lines of a failed job: which check found the failure, then the encoder's own words.
std::string EarlyEndMessage();        // ended before its frame rate was known
std::string FrameRateStallMessage();  // no frame rate within the frame-rate check's ten seconds
std::string SilenceStallMessage();    // nothing for the silence check's thirty seconds
// "Error. The encoder ended with status 1." An exception code shows in hexadecimal.
std::string ExitStatusMessage(uint32_t status);
std::string EncoderSaidMessage(const std::string& line);
// A shell that ended by itself, with its exit code, or never started.
std::string ShellEndMessage(uint32_t exitCode);
std::string ShellStartMessage(const std::string& shell);
// The last line of a batch: "Finished: 2 of 3 converted."
std::string FinishedMessage(int converted, int jobs);
