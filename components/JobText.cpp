#include "JobText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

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

std::string EarlyEndMessage() { return "Error. The encoder ended before it reported the frame rate."; }
std::string FrameRateStallMessage() { return "Error. The encoder reported no frame rate within 10 seconds."; }
std::string SilenceStallMessage() { return "Error. The encoder printed nothing for 30 seconds."; }

std::string ExitStatusMessage(uint32_t status) {
  char text[16];
  std::snprintf(text, sizeof text, status >= 0xC0000000u ? "0x%08X" : "%u", status);
  return std::string("Error. The encoder ended with status ") + text + ".";
}

std::string ShellEndMessage(uint32_t exitCode) {
  return "Error. The command shell ended (status " + std::to_string(exitCode) + ").";
}

std::string ShellStartMessage(const std::string& shell) { return "Error. The command shell " + shell + " could not start."; }

std::string EncoderSaidMessage(const std::string& line) { return "The encoder said: \"" + line + "\""; }

std::string FinishedMessage(int converted, int jobs) {
  return "Finished: " + IntToStr(converted) + " of " + IntToStr(jobs) + " converted.";
}
