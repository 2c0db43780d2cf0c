// ObsLinkerJob, the job of command-line mode 14 (linker run over the folders named by two list
// files, its links written to an output file), and the reading of its arguments.
#pragma once

#include <string>
#include <vector>

constexpr const char* kObsLinkerCmdLineCaption = "HandleCmdLine_ObsLinker";
constexpr int kObsLinkerCmdLineArgs = 7;
constexpr int kObsLinkerMaxWorkers = 100;

struct ObsLinkerJob {
  int linkTimeout = 0;
  int workers = 0;
  std::vector<std::string> foldersA, foldersB;
  std::string listFileA, listFileB;  // up to 4095 characters each
  std::string outputPath;            // up to 4095 characters
  bool hasOutput = false;            // set once the arguments were accepted
};

// The existing folders a list file names, one per line (line ends stripped; other lines skipped).
// False with the refusal text when the file cannot be opened or names no existing folder.
bool ReadLinkerFolderList(const std::string& path, std::vector<std::string>* folders, std::string* error);

// Checks and takes the process arguments (argument 0 included) into the job: count, time-out,
// workers, both list files, then the output path and flag. False with the refusal text, the job's
// output flag left clear.
bool ParseObsLinkerArgs(const std::vector<std::string>& args, ObsLinkerJob* job, std::string* error);
