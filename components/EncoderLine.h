// The encoder's command line as the converters type it into the shell, and the DVD converter's
// output names.
#pragma once

#include <string>

// A path as one argument of a line typed into the shell: in double quotes when it holds a blank or a
// character the shell would act on (& | < > ^ ( ) % ! , ; =). Double quotes and control characters,
// which no file name holds, are dropped so that the piece cannot end its quotes early.
std::string QuotePath(const std::string& path);

// The encoder's command line; encoder, input and output are quoted by QuotePath.
std::string EncoderCommandLine(const std::string& encoder, const std::string& input, int width, int height,
                               const std::string& output);

// <folder>\<fileIndex>.3gp, with no second backslash when the folder already ends with one.
std::string JobOutputFile(const std::string& outputFolder, int fileIndex);

