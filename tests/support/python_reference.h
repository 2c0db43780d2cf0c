// Running the Python reference tools (astropy and the other python3 packages) from tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace testsupport {

// Runs Debian's /usr/bin/python3 with the script and its arguments and waits for it (at most two
// minutes); the child's result with its output.
platform::ChildResult RunPythonScript(const std::filesystem::path& script,
                                      const std::vector<std::string>& args);
// UTC seconds since 1970 as "YYYY-MM-DDTHH:MM:SS" (whole seconds), the form the scripts take.
std::string IsoUtcText(double seconds);
// The numbers of a script's output, separated by white space.
std::vector<double> NumbersOf(const std::string& text);

}  // namespace testsupport
