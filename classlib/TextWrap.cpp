#include "TextWrap.h"

#include <vector>

namespace {

std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The length of the longest head of Text that fits, cut after a blank, backslash or slash where one
// fits; at least 1.
size_t FittingHead(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& widthOf) {
  size_t fits = 1, separator = 0;
  for (size_t n = 1; n <= text.size() && widthOf(WithoutTrailingBlanks(text.substr(0, n))) <= maxWidth; ++n) {
    fits = n;
    if (text[n - 1] == ' ' || text[n - 1] == '\\' || text[n - 1] == '/') separator = n;
  }
  return separator ? separator : fits;
}

void WrapLine(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& widthOf,
              std::vector<std::string_view>& out) {
  // Words with the blanks that follow them.
  std::vector<std::string_view> words;
  for (size_t start = 0; start < line.size();) {
    size_t end = line.find(' ', start);
    end = end == std::string_view::npos ? line.size() : line.find_first_not_of(' ', end);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  const char* begin = line.data();
  size_t length = 0;  // of the line being filled, from begin
  for (std::string_view word : words) {
    if (widthOf(WithoutTrailingBlanks(std::string_view(begin, length + word.size()))) <= maxWidth) {
      length += word.size();
      continue;
    }
    // A word that fits a line of its own starts one; a longer one starts where the line stands.
    std::string_view rest = std::string_view(begin, length + word.size());
    if (widthOf(WithoutTrailingBlanks(word)) <= maxWidth) {
      out.push_back(std::string_view(begin, length));
      rest = word;
    }
    while (widthOf(WithoutTrailingBlanks(rest)) > maxWidth) {
      const size_t head = FittingHead(rest, maxWidth, widthOf);
      out.push_back(rest.substr(0, head));
      rest.remove_prefix(head);
    }
    begin = rest.data();
    length = rest.size();
  }
  out.push_back(std::string_view(begin, length));
}

}  // namespace

std::string WrapText(std::string_view Text, int MaxWidth, const std::function<int(std::string_view)>& WidthOf) {
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    const size_t end = Text.find('\n', start);
    WrapLine(Text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), MaxWidth,
             WidthOf, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string wrapped;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) wrapped += '\n';
    wrapped += lines[i];
  }
  return wrapped;
}
