// What the program does with its arguments before it starts: run (a mode of this build with its
// argument count, file arguments, or none), or print a text and exit at once, with no window and
// nothing to wait for (--help, --version, and every mode, count or argument it cannot take).
#pragma once

#include <string>
#include <vector>

struct CmdLineVerdict {
  bool run = true;  // false: print the texts and exit with status
  int status = 0;
  std::string out;  // for the standard output
  std::string err;  // for the standard error
};

// The verdict over the process arguments (argument 0 included).
CmdLineVerdict CheckCmdLine(const std::vector<std::string>& args);
// The help text: how the program is started and the modes this build runs.
std::string CmdLineHelpText(const std::string& program);
