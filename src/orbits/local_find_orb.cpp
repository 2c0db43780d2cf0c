// The local orbit program: launch, parallel run, output join and code-list copy.
#include "orbits/local_find_orb.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/obs_codes.h"
#include "orbits/settings_find_orb.h"
#include "platform/child_process.h"
#include "platform/dispatch.h"
#include "platform/file_ptr.h"
#include "platform/machine.h"

namespace {

constexpr const char* kCombinedResultName = "online_findorb_result.dat";

// The index is padded to four digits, so worker 3 gives "output_0003.dat".
std::string WorkerOutputPath(const std::string& folder, int index) {
  return folder + "/" + FormatText("output_%04i.dat", index);
}

// Writes the low byte first whatever the byte order of the machine: 0x1FFFF goes out as FF FF 01
// 00.
void WriteU32Le(FILE* f, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  fwrite(bytes, 1, 4, f);
}

// Appends the whole file at `path` to `out`; false when it cannot be read.
bool AppendFileBytes(const std::string& path, FILE* out) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) return false;
  // A short write counts as failure; with no bytes to write, 0 equals 0 and the call succeeds.
  return fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// The error_code overload keeps a file that cannot be measured from throwing; its size then counts
// as 0.
uint64_t FileSizeOrZero(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// A trailer part: tag, size and bytes when the file is there, else a single 0 word.
bool WriteTrailerPart(FILE* out, const std::string& path, uint32_t tag) {
  // A missing part is no error. The 0 word takes the place of the tag, and no size word follows
  // it.
  if (!FileExists(path)) {
    WriteU32Le(out, 0);
    return true;
  }
  WriteU32Le(out, tag);
  WriteU32Le(out, static_cast<uint32_t>(FileSizeOrZero(path)));
  return AppendFileBytes(path, out);
}

// Returns 1 so that each failed check of the launch can show its alert and leave with the error
// status in one statement.
int AlertLaunchError(const std::string& caption, const std::string& text) {
  MessageBox(caption.c_str(), text.c_str(), MessageBoxStyle::kCritical);
  return 1;
}

}  // namespace

int32_t LaunchLocalFindOrb(const std::string& programPath, const std::string& folder, int32_t a, int32_t b,
                           int32_t c, int32_t timeoutMs) {
  // The program path comes first as the child's own name, then the four arguments. Worker 2 of 8
  // for kind 600 is started with "600", "2", "8" and the folder.
  const std::vector<std::string> args = {programPath, std::to_string(a), std::to_string(b), std::to_string(c),
                                         folder};
  PathAccessError error;
  if (!CanAccessPath(programPath, false, &error)) {
    return AlertLaunchError(
        "Permission Error",
        FormatText("Norvex cannot access the selected binary:\n%s\n\nThe file must be readable and executable "
                   "by this user.\n\nFix:\nmake it executable (chmod +x) and check the permissions of the "
                   "folders above it,\nor move the file somewhere else and try again.\n\nDetails: %s",
                   programPath.c_str(), error.description.c_str()));
  }
  if (!CanAccessPath(folder, true, &error)) {
    return AlertLaunchError(
        "Permission Error",
        FormatText("Norvex cannot access the selected input folder:\n%s\n\nThe folder must be readable by "
                   "this user.\n\nFix:\ncheck the permissions of the folder and of the folders above it,\nor "
                   "move the folder somewhere else and try again.\n\nDetails: %s",
                   folder.c_str(), error.description.c_str()));
  }
  if (!FileExists(programPath)) {
    return AlertLaunchError("Error",
                            "The specified path to local Find_Orb does not appear to be valid.\r\nGo to "
                            "Settings->Find_Orb");
  }
  platform::ChildOptions options;
  // The child runs in the program's own folder, while the folder to work on reaches it only as the
  // last argument; the two may differ.
  options.workingDir = GetPathDirectory(programPath);
  // Dividing by 1000.0 keeps fractions of a second: 1500 ms becomes 1.5 s. Zero or a negative
  // value becomes 0, which means no time limit.
  options.timeoutSeconds = timeoutMs > 0 ? timeoutMs / 1000.0 : 0;
  const platform::ChildResult result = platform::ChildProcess::Run(args, options);
  if (!result.started) {
    return AlertLaunchError(
        "Launch Error",
        FormatText("Failed to launch Find_Orb.\n\nBinary: %s\nWorking Dir: %s\nInput Dir: %s\n\nError: %s",
                   GetPathFilename(programPath).c_str(), options.workingDir.c_str(), folder.c_str(),
                   result.error.c_str()));
  }
  // Logged before the outcome is looked at, so that whatever a killed or failing program had
  // printed is kept too.
  if (!result.out.empty()) WriteDebugLog(result.out);
  // Without a normal exit there is no exit status to pass on. The program may itself exit with 1,
  // so a caller cannot tell the two cases apart by the value.
  if (result.timedOut || !result.exited) return 1;
  return result.exitStatus;
}

bool RunLocalComputation(int32_t kind, bool parallel) {
  SETTINGS_FIND_ORB settings;
  ReadFindOrbSettings(&settings);
  // Tested once here, before the workers start, since each launch would otherwise raise its own
  // alert about the same path.
  if (!FileExists(settings.path)) {
    MessageBox("Error", "The specified path to the local Find_Orb binary does not exist.",
               MessageBoxStyle::kCritical);
    return false;
  }
  const int workers = parallel ? platform::ProcessorCount() : 1;
  // Taken before the first worker starts and held until the function returns, so it covers the
  // join as well as the runs.
  FindOrbWorkFolderLock lock;
  const std::string folder = GetWorkFolderPath();
  platform::DispatchGroup group;
  for (int i = 0; i < workers; ++i) {
    // The values are captured by copy because the loop goes on while the tasks run. With 4 workers
    // the tasks get the index and count pairs 0/4, 1/4, 2/4 and 3/4.
    group.Async([settings, folder, kind, i, workers] {
      // The exit status is not used: what the join finds in the folder decides the result.
      LaunchLocalFindOrb(settings.path, folder, kind, i, workers, 0);
    });
  }
  // The join reads the workers' output files, so it must not begin before the last of them has
  // ended.
  group.Wait();
  return CreateCombinedOutputFile(folder, kind, workers);
}

namespace {

// Header, the outputs of workers 0 to found-1 and the trailer; false at a gap or a failed write.
bool WriteCombinedOutput(FILE* out, const std::string& folder, int32_t kind, uint32_t found, uint64_t largest) {
  // The header is four 32-bit words in fixed order: this constant, the request kind, the number of
  // output blocks and the size of the largest one. A change here changes the file format for its
  // readers.
  WriteU32Le(out, 0x1FFFF);
  WriteU32Le(out, static_cast<uint32_t>(kind));
  WriteU32Le(out, found);
  WriteU32Le(out, static_cast<uint32_t>(largest));
  // The outputs are taken by number from 0: a gap in the sequence fails the join.
  for (uint32_t j = 0; j < found; ++j) {
    const std::string path = WorkerOutputPath(folder, static_cast<int>(j));
    if (!FileExists(path)) return false;
    // Each block is its size followed by its bytes, so a reader can step from block to block
    // without a separator.
    WriteU32Le(out, static_cast<uint32_t>(FileSizeOrZero(path)));
    if (!AppendFileBytes(path, out)) return false;
  }
  // If the first part fails, the second is not tried; the caller deletes the unfinished file
  // anyway.
  return WriteTrailerPart(out, folder + "/mpc_fmt.txt", kFindOrbTrailerMpcFmtTag) &&
         WriteTrailerPart(out, folder + "/elements.txt", kFindOrbTrailerElementsTag);
}

}  // namespace

bool CreateCombinedOutputFile(const std::string& folder, int32_t kind, int32_t workerCount) {
  if (workerCount <= 0) return false;
  // A result left by an earlier job must never pass for this job's answer.
  const std::string resultPath = folder + "/" + kCombinedResultName;
  DeleteFileIfExists(resultPath);
  uint32_t found = 0;
  uint64_t largest = 0;
  // Counts the outputs that are there and notes the largest, both of which the header needs before
  // any block is written. Of 4 workers, outputs 0, 1 and 3 give a count of 3, and the join then
  // fails at number 2; outputs 0, 1 and 2 also give 3 and are joined.
  for (int i = 0; i < workerCount; ++i) {
    const std::string path = WorkerOutputPath(folder, i);
    if (!FileExists(path)) continue;
    ++found;
    largest = std::max(largest, FileSizeOrZero(path));
  }
  // The limit itself is still accepted. The test comes before the result file is opened, so there
  // is nothing to remove, and it ensures that the largest size fits the header's 32-bit word.
  if (largest > kFindOrbMaxWorkerOutput) return false;
  FilePtr out(fopen(resultPath.c_str(), "wb"));
  if (!out) {
    AddStatus("CreateCombinedOutputFile: Unable to open combined output file for writing.", true);
    return false;
  }
  const bool written = WriteCombinedOutput(out.get(), folder, kind, found, largest);
  // fclose stands first in the condition so that the file is closed even after a failed write. Its
  // result matters because buffered bytes may reach the disk only then, and release() keeps
  // FilePtr from closing the file a second time.
  if (fclose(out.release()) == 0 && written) return true;
  // A half-written result would be read as a damaged answer: leave none.
  DeleteFileIfExists(resultPath);
  return false;
}

bool CopyObsCodesToFindOrb() {
  SETTINGS_FIND_ORB settings;
  ReadFindOrbSettings(&settings);
  if (settings.mode == kFindOrbModeOnline) {
    MessageBox("Info",
               "Find_Orb is currently set to use Online Service.\r\nGo to Settings->Find_Orb if you wish to "
               "change this mode.",
               MessageBoxStyle::kInfo);
    return false;
  }
  const std::string target = GetPathDirectory(settings.path) + "/ObsCodes.htm";
  // The old list goes first because success is judged below by the file being there; an old copy
  // left in place would look like a new one.
  DeleteFileIfExists(target);
  CopyFileOverwrite(GetObsCodesReadPath(), target);
  if (FileExists(target)) {
    MessageBox("Info", "Copy OK", MessageBoxStyle::kInfo);
    return true;
  }
  MessageBox("Error", "Copy failed.", MessageBoxStyle::kCritical);
  return false;
}
