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

// Where an orbit fit's element line goes: the asteroid file (the program's MPC orbit-file line) or
// the comet file (the summary of its element text).
enum class FitElementLineKind { kNone, kMpcFormat, kSummary };
// The element line an orbit fit left: the first line of `mpcFmtPath` (line end removed) when that
// file exists and can be read, else the summary of `elementsPath`; kNone when neither gives one.
FitElementLineKind ReadFitElementLine(const std::string& mpcFmtPath, const std::string& elementsPath,
                                      std::string* line);
