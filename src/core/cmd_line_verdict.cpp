// The verdict over the process arguments.
#include "core/cmd_line_verdict.h"

#include <filesystem>
#include <system_error>

#include "core/check_updates_dlg.h"
#include "core/cmd_line_modes.h"
#include "core/command_line_args.h"
#include "core/path_utils.h"

namespace {

// The text becomes one line for the standard error, with the program name before it and the
// pointer to the help after it: "norvex: Error: [11] is not a mode of this program. (see 'norvex
// --help')".
CmdLineVerdict Refuse(const std::string& program, const std::string& text) {
  CmdLineVerdict verdict;
  verdict.run = false;
  verdict.status = kCmdLineFailureStatus;
  verdict.err = program + ": " + text + " (see '" + program + " --help')\n";
  return verdict;
}

// The status keeps its default of 0, so asking for the help or the version counts as success.
CmdLineVerdict Print(const std::string& text) {
  CmdLineVerdict verdict;
  verdict.run = false;
  verdict.out = text;
  return verdict;
}

// File arguments are the images to open: each must be an existing file.
CmdLineVerdict CheckFileArguments(const std::string& program, const std::vector<std::string>& args) {
  // Index 0 is the program itself. The first argument that fails decides the verdict and later
  // ones are not looked at.
  for (size_t i = 1; i < args.size(); ++i) {
    // The overload with an error code reports a failure through ec instead of throwing.
    std::error_code ec;
    const auto status = std::filesystem::status(args[i], ec);
    // Testing both covers a missing file and one whose status cannot be read. The message also
    // speaks of a mode because a mistyped one such as "1x" is not a whole number and lands here.
    if (ec || !std::filesystem::exists(status)) return Refuse(program, "'" + args[i] + "': no such file or mode");
    if (std::filesystem::is_directory(status)) {
      return Refuse(program, "'" + args[i] + "' is a folder; give a mode before it (1 FOLDER runs over it)");
    }
  }
  return {};
}

}  // namespace

std::string CmdLineHelpText(const std::string& program) {
  std::string text = "Usage: " + program + " [IMAGE_FILE...]\n"
                     "       " + program + " MODE ARGUMENTS...\n"
                     "       " + program + " --help | --version\n\n"
                     "Without arguments the program opens its windows; image files given are added to the image list.\n\n"
                     "Modes of this build:\n";
  for (const CmdLineModeRow& row : CmdLineModes()) {
    if (!row.built) continue;
    // The widest int takes 11 characters, which with three blanks and the terminator makes 15.
    char mode[16];
    std::snprintf(mode, sizeof mode, "  %-4i ", row.mode);
    text += mode;
    text += row.usage;
    text += "\n";
  }
  text += "\nAn unattended run writes its log to log_norvex.txt beside the dataset folder and ends with status 0\n"
          "when it completed, 1 otherwise.\n";
  return text;
}

// The order of the tests matters: options first, then a number as a mode, and only then files. An
// image file named just "17" is therefore taken as a mode.
CmdLineVerdict CheckCmdLine(const std::vector<std::string>& args) {
  const std::string program = args.empty() ? std::string("norvex") : GetPathFilename(args[0]);
  if (args.size() < 2) return {};
  const std::string& first = args[1];
  if (first == "--help" || first == "-h") return Print(CmdLineHelpText(program));
  if (first == "--version") return Print("Norvex " + std::string(kRunningVersion) + "\n");
  if (!IsWholeInteger(first)) {
    // Negative numbers never get here, since "-5" is a whole integer; it is refused below as an
    // unknown mode.
    if (!first.empty() && first[0] == '-') return Refuse(program, "unknown option '" + first + "'");
    return CheckFileArguments(program, args);
  }
  const int mode = CmdLineArgInt(args, 1);
  const int count = static_cast<int>(args.size());
  const CmdLineModeRow* row = FindCmdLineMode(mode);
  if (row == nullptr) return Refuse(program, "Error: [" + first + "] is not a mode of this program.");
  // This comes before the count, so a mode that cannot run is not refused for its number of
  // arguments.
  if (!row->built) return Refuse(program, std::string(row->handler) + ": " + CmdLineUnavailableText(mode));
  if (!CmdLineCountFits(*row, count)) {
    return Refuse(program, std::string(row->handler) + ": " + CmdLineCountErrorText(*row, count));
  }
  // Arguments are tried with the same reader that CmdLineArgInt uses, which would otherwise turn
  // an unreadable one into 0. A lone pair of quotes counts as empty, and 4095 characters is the
  // longest that fits.
  for (int i = 2; i < count; ++i) {
    char text[kCmdLineArgSize];
    if (!ReadCmdLineArg(args, i, text)) {
      return Refuse(program, std::string(row->handler) + ": Error: Argument [" + std::to_string(i) +
                                 "] is empty or too long.");
    }
  }
  return {};
}
