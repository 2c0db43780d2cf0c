// The process arguments: the platform's list that main() hands over, the controller's copy read by
// the command-line parsers, the argument reader, and the decision whether the run has windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Size of the buffer GetCmdLineArg writes to; an argument must fit with its terminator.
constexpr int kCmdLineArgSize = 4096;

// The controller's copy of the process arguments (argument 0 is the program path), made by
// CopyArguments; the command-line parsers read these.
extern int g_cmdArgc;
extern char** g_cmdArgv;

// The platform's argument list: main() sets it before anything else runs; empty until then.
void SetProcessArguments(std::vector<std::string> args);
void SetProcessArguments(int argc, const char* const* argv);
std::vector<std::string> GetProcessArguments();

// Fills g_cmdArgc and g_cmdArgv with a copy of args; a later call replaces the earlier copy.
void CopyArguments(const std::vector<std::string>& args);

// Argument index of args copied into out (kCmdLineArgSize bytes); a pair of double quotes around
// the whole argument is removed, quotes inside it are kept. False, with out untouched, when there
// is no such argument, it is empty (also once its quotes are gone), or it does not fit the buffer.
bool ReadCmdLineArg(const std::vector<std::string>& args, int index, char* out);
// ReadCmdLineArg over the platform's argument list as it is at the time of the call.
bool GetCmdLineArg(int index, char* out);
// The argument read as a decimal integer; a missing or empty argument, or one that is not wholly a
// number ("3c273.fits"), counts as 0.
int CmdLineArgInt(const std::vector<std::string>& args, int index);
// Whether the text reads completely as a base-10 integer that fits an int (sign allowed).
bool IsWholeInteger(const std::string& text);

// Tells whether the stored auto-run settings ask for a run without windows. The auto-run logic
// installs it; without one an auto-run mode starts with windows.
void SetAutoRunBackgroundCheck(std::function<bool()> check);

// False when args (argument 0 included) start a run without windows: a worker node (5 arguments,
// mode 2), a script run without windows (5 arguments, mode 17, argument 2 = 1), a track review
// (3 arguments, mode 4, 5 or 6), a linker run (7 arguments, mode 14), or an auto-run
// (3 or 4 arguments, mode 1, 101 or 201) whose settings say Operate in Background. Usable before
// anything else of the program exists, so main() can choose the offscreen platform with it.
bool DecideInteractive(const std::vector<std::string>& args);
