// The arguments of command-line mode 14.
#include "reports/obs_linker_job.h"

#include <cstring>
#include <fstream>

#include "core/command_line_args.h"
#include "core/file_utils.h"
#include "core/format_text.h"

// Folders are appended and earlier contents of the vector stay. Existence is tested at the time of
// reading, and a folder listed twice is added twice.
bool ReadLinkerFolderList(const std::string& path, std::vector<std::string>* folders, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = FormatText("Error: Unable to open [%s]", path.c_str());
    return false;
  }
  // Comparing with the starting size keeps folders that were already in the vector from hiding a
  // list that added none.
  const size_t before = folders->size();
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 4095) line.resize(4095);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty() && DirExists(line)) folders->push_back(line);
  }
  if (folders->size() == before) {
    *error = FormatText("Error: No directories listed in [%s]", path.c_str());
    return false;
  }
  return true;
}

// The job is filled after the last check has passed, so a refused call leaves it as it was. The
// checks stop at the first failure, whose text is the one reported.
bool ParseObsLinkerArgs(const std::vector<std::string>& args, ObsLinkerJob* job, std::string* error) {
  const int count = static_cast<int>(args.size());
  if (count != kObsLinkerCmdLineArgs) {
    *error = FormatText("Error: Expected [%i] arguments; [%i] were supplied.", kObsLinkerCmdLineArgs, count);
    return false;
  }
  // Argument 0 counts towards the total of 7, so the values read here begin at index 2 and end
  // with the output path at index 6.
  const int timeout = CmdLineArgInt(args, 2);
  if (timeout <= 0) {
    *error = "Link timeout must be at least 1 second";
    return false;
  }
  const int workers = CmdLineArgInt(args, 3);
  if (workers <= 0) {
    *error = "Number of threads must be at least 1";
    return false;
  }
  // The limit is inclusive: 100 workers pass, 101 are refused.
  if (workers > kObsLinkerMaxWorkers) {
    *error = "Number of threads must not exceed 100";
    return false;
  }
  char listA[kCmdLineArgSize] = "", listB[kCmdLineArgSize] = "", output[kCmdLineArgSize] = "";
  ReadCmdLineArg(args, 4, listA);
  ReadCmdLineArg(args, 5, listB);
  ReadCmdLineArg(args, 6, output);
  std::vector<std::string> foldersA, foldersB;
  // List B is not read when list A fails, so the error text of A is not overwritten.
  if (!ReadLinkerFolderList(listA, &foldersA, error) || !ReadLinkerFolderList(listB, &foldersB, error)) return false;
  // Without an output file the run's end would have nothing to write and nobody to end the process.
  if (output[0] == '\0') {
    *error = "Error: No output file given";
    return false;
  }
  job->linkTimeout = timeout;
  job->workers = workers;
  job->listFileA = listA;
  job->listFileB = listB;
  job->foldersA = std::move(foldersA);
  job->foldersB = std::move(foldersB);
  job->outputPath = output;
  job->hasOutput = true;
  return true;
}
