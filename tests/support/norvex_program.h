// Starting the built program from the tests (the targets that run it depend on it).
#pragma once

#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/test_paths.h"

namespace testsupport {

// Runs the program at `program` with the arguments and waits for it; the timeout is only there so
// that a hanging program fails its test (sanitizer builds are slow).
inline platform::ChildResult RunProgramWithArgs(const std::string& program, const std::vector<std::string>& arguments,
                                                int timeoutSeconds) {
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  platform::ChildOptions options;
  options.timeoutSeconds = timeoutSeconds;
  return platform::ChildProcess::Run(args, options);
}

// The built program with the arguments (argument 0 added).
inline platform::ChildResult RunNorvex(const std::vector<std::string>& arguments, int timeoutSeconds = 1700) {
  return RunProgramWithArgs(ProgramPath(), arguments, timeoutSeconds);
}

}  // namespace testsupport
