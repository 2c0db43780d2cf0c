// Running digest2.
#include "review/digest2_run.h"

#include <cstdio>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/path_utils.h"
#include "core/service_hosts.h"
#include "platform/child_process.h"

namespace {

// Runs an outside scoring program as a child process and turns the way it ended into a flag or a
// message for the user. One environment variable decides both paths: the program's and, through
// it, the model file's. RunDigest2 clears the old result, starts the child with a time limit and
// then sorts the outcome; the scores themselves stay in the output file for the caller to read.
constexpr const char* kDigest2Variable = "NORVEX_DIGEST2";

}  // namespace

std::string Digest2ProgramPath() {
  std::string builtIn;
  GetResourcePath("lib/digest2", builtIn);
  return ServiceHost(kDigest2Variable, builtIn.c_str());
}

std::string Digest2ModelPath() {
  const std::string program = ServiceHost(kDigest2Variable, "");
  // The model file goes with the chosen program: for /opt/d2/digest2 the path is
  // /opt/d2/digest2.model.csv.
  if (!program.empty()) return GetPathDirectory(program) + "/digest2.model.csv";
  std::string path;
  GetResourcePath("000_misc/digest2.model.csv", path);
  return path;
}

Digest2Outcome RunDigest2(const std::string& obsFile, const std::string& outFile, const std::string& obsCodesFile,
                          double timeLimitSeconds) {
  Digest2Outcome outcome;
  DeleteFileIfExists(outFile);
  const std::string program = Digest2ProgramPath();
  platform::ChildOptions options;
  options.captureOutput = false;
  options.timeoutSeconds = timeLimitSeconds;
  const platform::ChildResult result =
      platform::ChildProcess::Run({program, Digest2ModelPath(), obsCodesFile, obsFile, outFile}, options);
  char text[128];
  // The tests run from the earliest failure to the latest, because the exit status has a meaning
  // only for a program that started, kept within its time and exited by itself.
  if (!result.started) {
    outcome.problem = "RunDigest2: could not start '" + program + "'" +
                      (result.error.empty() ? std::string() : ": " + result.error);
  } else if (result.timedOut) {
    std::snprintf(text, sizeof text, "RunDigest2: stopped after %.0f seconds without a result.", timeLimitSeconds);
    outcome.problem = text;
  } else if (!result.exited) {
    outcome.problem = "RunDigest2: the program was ended" + (result.error.empty() ? std::string(".") : ": " + result.error);
  } else if (result.exitStatus != 0) {
    std::snprintf(text, sizeof text, "RunDigest2: the program ended with status %i.", result.exitStatus);
    outcome.problem = text;
  } else {
    outcome.ran = true;
  }
  return outcome;
}
