#include "support/python_reference.h"

namespace testsupport {

platform::ChildResult RunPythonScript(const std::filesystem::path& script,
                                      const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/python3", script.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  platform::ChildOptions options;
  options.timeoutSeconds = 120;
  return platform::ChildProcess::Run(argv, options);
}

}  // namespace testsupport
