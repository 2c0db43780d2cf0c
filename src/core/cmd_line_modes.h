// The numeric modes of the command line: which parser or handler each belongs to and how many
// arguments (argument 0 included) it takes, with the texts of the refusals.
#pragma once

#include <span>
#include <string>

// The parsers offered the command line before the controller's own dispatcher, in that order.
enum class CmdLineParser {
  kAutoRun,     // modes 1, 101, 201
  kWorkerNode,  // mode 2
  kTrackFile,   // modes 4, 5, 6: review of a processed dataset
};

struct CmdLineModeRow {
  int mode;
  int count;        // the argument count the mode takes
  int countOr;      // a second count it also takes; 0 when there is none
  const char* handler;  // the caption of its messages
  bool ownParser;   // taken up by one of the parsers above rather than the dispatcher
  bool built;       // this build runs the mode
  const char* usage;  // its arguments and what it does, for the help text (modes that are built)
  bool foldersLast = false;  // its last two arguments are the input and the output folder
};

// Exit status of a command-line job that could not run.
constexpr int kCmdLineFailureStatus = 1;

std::span<const CmdLineModeRow> CmdLineModes();
// The row of that mode, or null for an unused mode (11, 13 and every number not in the table).
const CmdLineModeRow* FindCmdLineMode(int mode);
// Whether the row takes that argument count.
bool CmdLineCountFits(const CmdLineModeRow& row, int count);
// "Error: Expected [%i] arguments; [%i] were supplied.", or for a mode with two counts
// "Error: Expected either [%i] or [%i] arguments; [%i] were supplied.".
std::string CmdLineCountErrorText(const CmdLineModeRow& row, int supplied);
// "Error: Mode [%i] could not be started." (a mode whose own parser declined it)
std::string CmdLineUnavailableText(int mode);
