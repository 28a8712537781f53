#include "EncoderLine.h"

#include "SysUtils.h"

namespace {
bool IsShellSpecial(char c) {
  for (char special : std::string("&|<>^()%!,;="))
    if (c == special) return true;
  return false;
}
}  // namespace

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

