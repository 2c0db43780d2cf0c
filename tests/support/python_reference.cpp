/*
 * Runs a Python script as a child process with a time limit, and converts between numbers and
 * text: a UTC time to ISO form, and printed numbers to a vector.
 */
#include "support/python_reference.h"

#include <ctime>
#include <sstream>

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

namespace testsupport {

std::string IsoUtcText(double seconds) {
  // The cast drops the fraction: 1700000000.9 gives 2023-11-14T22:13:20.
  const auto whole = static_cast<time_t>(seconds);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  return text;
}

std::vector<double> NumbersOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  // Reading stops at the first word that is not a number: "1.5 2 x 3" yields 1.5 and 2.
  for (double v = 0; in >> v;) values.push_back(v);
  return values;
}

}  // namespace testsupport
