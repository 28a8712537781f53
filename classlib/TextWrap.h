// Breaks a text into lines no wider than a width, for messages that must fit the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The text with line breaks inserted so that every line measures at most MaxWidth by WidthOf (a
// line's width without its trailing blanks). Lines break after blanks; a word wider than a line
// starts where the line stands and breaks after the last blank, backslash or slash that fits, else
// after the last character that fits.
// Nothing is removed: taking out the inserted "\n"s gives the text back.
std::string WrapText(std::string_view Text, int MaxWidth, const std::function<int(std::string_view)>& WidthOf);
