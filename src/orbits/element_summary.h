// The element summary: the orbit program's element text ("elements.txt") reduced to one line,
// "reg: ..." for an asteroid orbit or "cmt: ..." for a comet-like one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The tokens of one element line: labels ("M", "Node", "Peri.") and decimal numbers; whole numbers
// and times give none; a word in the first column may split into a label and its number.
std::vector<std::string> ElementLineTokens(std::string_view line);

// Reads the element text and writes its summary line into *line; false (with the line empty) only
// when the file cannot be opened.
bool SummarizeElementsFile(const std::string& path, std::string* line);
