// Process arguments, the argument reader and the interactive decision.
#include "core/command_line_args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string_view>

int g_cmdArgc = 0;
char** g_cmdArgv = nullptr;

namespace {

std::mutex g_argsMutex;  // guards g_processArgs and g_backgroundCheck
std::vector<std::string> g_processArgs;
std::function<bool()> g_backgroundCheck;

// Storage behind g_cmdArgv: the texts and the pointer array with its closing null.
std::vector<std::string> g_argCopies;
std::vector<char*> g_argPointers;

bool AutoRunRunsInBackground() {
  std::function<bool()> check;
  {
    std::lock_guard<std::mutex> lock(g_argsMutex);
    check = g_backgroundCheck;
  }
  return check && check();
}

}  // namespace

void SetProcessArguments(std::vector<std::string> args) {
  std::lock_guard<std::mutex> lock(g_argsMutex);
  g_processArgs = std::move(args);
}

void SetProcessArguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetProcessArguments(std::move(args));
}

std::vector<std::string> GetProcessArguments() {
  std::lock_guard<std::mutex> lock(g_argsMutex);
  return g_processArgs;
}

void CopyArguments(const std::vector<std::string>& args) {
  g_argCopies = args;
  g_argPointers.clear();
  for (std::string& text : g_argCopies) g_argPointers.push_back(text.data());
  g_argPointers.push_back(nullptr);
  g_cmdArgc = static_cast<int>(g_argCopies.size());
  g_cmdArgv = g_argPointers.data();
}

bool ReadCmdLineArg(const std::vector<std::string>& args, int index, char* out) {
  if (index < 0 || static_cast<size_t>(index) >= args.size()) return false;
  std::string_view arg = args[static_cast<size_t>(index)];
  // Only quotes around the whole argument belong to the shell's quoting; quotes inside a path are
  // part of the file's name.
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
  // A longer argument is refused rather than cut: a shortened path would name another file.
  if (arg.empty() || arg.size() >= static_cast<size_t>(kCmdLineArgSize)) return false;
  arg.copy(out, arg.size());
  out[arg.size()] = '\0';
  return true;
}

bool GetCmdLineArg(int index, char* out) { return ReadCmdLineArg(GetProcessArguments(), index, out); }

bool IsWholeInteger(const std::string& text) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end != text.c_str() && *end == '\0' && value >= INT_MIN && value <= INT_MAX;
}

int CmdLineArgInt(const std::vector<std::string>& args, int index) {
  char text[kCmdLineArgSize];
  if (!ReadCmdLineArg(args, index, text) || !IsWholeInteger(text)) return 0;
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

void SetAutoRunBackgroundCheck(std::function<bool()> check) {
  std::lock_guard<std::mutex> lock(g_argsMutex);
  g_backgroundCheck = std::move(check);
}

bool DecideInteractive(const std::vector<std::string>& args) {
  const size_t count = args.size();
  const int mode = CmdLineArgInt(args, 1);
  if (count == 5 && mode == 2) return false;
  if (count == 5 && mode == 17 && CmdLineArgInt(args, 2) == 1) return false;
  if (count == 3 && (mode == 4 || mode == 5 || mode == 6)) return false;  // a track review
  if (count == 7 && mode == 14) return false;  // a linker run writing its output file
  const bool autoRunMode = (count == 3 || count == 4) && (mode == 1 || mode == 101 || mode == 201);
  return !(autoRunMode && AutoRunRunsInBackground());
}
