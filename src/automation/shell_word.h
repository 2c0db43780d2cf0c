// Text written as one double-quoted word of a shell script.
#pragma once

#include <string>

// The text in double quotes with '"', '\', '$' and '`' escaped by a backslash, so that the shell
// hands it on unchanged as one argument.
std::string DoubleQuotedShellWord(const std::string& text);
