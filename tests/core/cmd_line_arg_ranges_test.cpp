// The numeric arguments of the processing modes and the worker node: the edges of each range pass, a step past them,
// a text that is not wholly a number and an empty argument are refused with the argument named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cmd_line_arg_ranges.h"

namespace {

// Builds a mode 8 command line: program name, mode, the given numbers, then an input and an output
// path. Entry n of numbers, counted from 0, becomes argument n + 2, so the "5" at entry 7 is the
// one reported as BIN, argument 9. The rows below pass ten entries, which makes 14 elements.
std::vector<std::string> Resize(const std::vector<std::string>& numbers) {
  std::vector<std::string> args = {"norvex", "8"};
  args.insert(args.end(), numbers.begin(), numbers.end());
  args.insert(args.end(), {"/in", "/out"});
  return args;
}

// Each row is a whole command line with the exact text expected for it. Argument numbers in the
// texts are indexes into args, with the program name as 0. A refused row holds a single bad value,
// so the text can only be about that one.
TEST(CmdLineArgRanges, EdgesPassAndTheFirstValueBeyondIsNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;  // empty: accepted
  };
  // A pair of quotes is taken off before the check, so "640" in quotes passes and an empty pair is
  // reported as ''. Mode 9 appears in two lengths: with nine elements index 7 is the input path,
  // with ten it is REFERENCE, where -1 is refused. Arguments whose text names no range, such as
  // DEVICE_INDEX, need only be whole numbers, so -4 passes there.
  const Case cases[] = {
      {Resize({"1", "99999", "0", "90000", "0", "0", "0", "4", "4", "1"}), ""},
      {Resize({"1", "100000", "0", "0", "0", "0", "0", "1", "1", "1"}),
       "WIDTH (argument 3) is '100000'; it must be a whole number from 0 to 99999"},
      {Resize({"1", "6", "5", "0", "0", "0", "0", "5", "1", "1"}),
       "BIN (argument 9) is '5'; it must be a whole number from 1 to 4"},
      {Resize({"1", "6", "5", "0", "0", "0", "0", "1", "1", "1.5"}),
       "V_DIVISIONS (argument 11) is '1.5'; it must be a whole number from 1 to 4"},
      {Resize({"yes", "6", "5", "0", "0", "0", "0", "1", "1", "1"}),
       "PROCESSOR_ONLY (argument 2) is 'yes'; it must be a whole number"},
      {Resize({"1", "\"\"", "5", "0", "0", "0", "0", "1", "1", "1"}),
       "WIDTH (argument 3) is ''; it must be a whole number from 0 to 99999"},
      {Resize({"1", "\"640\"", "5", "0", "0", "0", "0", "1", "1", "1"}), ""},
      {{"norvex", "9", "0", "0", "4", "1", "1", "/in", "/out"}, ""},
      {{"norvex", "9", "0", "0", "4", "one", "1", "/in", "/out"},
       "MATCH_MODE (argument 5) is 'one'; it must be a whole number"},
      {{"norvex", "9", "0", "0", "0", "0", "0", "-1", "/in", "/out"},
       "REFERENCE (argument 7) is '-1'; it must be a whole number of at least 0"},
      {{"norvex", "10", "0", "0.01", "/in", "/out"}, ""},
      {{"norvex", "10", "4", "1e9", "/in", "/out"}, ""},
      {{"norvex", "10", "4", "0.009", "/in", "/out"},
       "MAX_DELTA_SECONDS (argument 3) is '0.009'; it must be a number of at least 0.01"},
      {{"norvex", "10", "4", "2s", "/in", "/out"},
       "MAX_DELTA_SECONDS (argument 3) is '2s'; it must be a number of at least 0.01"},
      {{"norvex", "10", "-1", "2", "/in", "/out"}, "OPTION (argument 2) is '-1'; it must be a whole number from 0 to 4"},
      // The calibration's switches; its dark and flat are files or folders, not numbers.
      {{"norvex", "7", "1", "/d/dark.fit", "1", "1", "0", "/in", "/out"}, ""},
      {{"norvex", "7", "abc", "0", "0", "0", "0", "/in", "/out"},
       "PROCESSOR_ONLY (argument 2) is 'abc'; it must be a whole number"},
      {{"norvex", "7", "0", "0", "0", "abc", "0", "/in", "/out"},
       "NORMALISE (argument 5) is 'abc'; it must be a whole number from 0 to 1"},
      {{"norvex", "7", "0", "0", "0", "1", "2", "/in", "/out"},
       "FIX_HOT_PIXELS (argument 6) is '2'; it must be a whole number from 0 to 1"},
      {{"norvex", "12", "0", "8", "2", "2", "/in", "/out"}, ""},
      {{"norvex", "12", "0", "9", "0", "0", "/in", "/out"}, "PATTERN (argument 3) is '9'; it must be a whole number from 0 to 8"},
      {{"norvex", "12", "0", "0", "3", "0", "/in", "/out"}, "OUTPUT (argument 4) is '3'; it must be a whole number from 0 to 2"},
      {{"norvex", "12", "0", "0", "0", "-1", "/in", "/out"}, "MODE (argument 5) is '-1'; it must be a whole number from 0 to 2"},
      {{"norvex", "2", "99999", "65535", "-4"}, ""},
      {{"norvex", "2", "0", "1", "0"}, ""},
      {{"norvex", "2", "0", "0", "0"}, "PORT (argument 3) is '0'; it must be a whole number from 1 to 65535"},
      {{"norvex", "2", "0", "65536", "0"}, "PORT (argument 3) is '65536'; it must be a whole number from 1 to 65535"},
      {{"norvex", "2", "-1", "4500", "0"}, "NODE_INDEX (argument 2) is '-1'; it must be a whole number from 0 to 99999"},
      {{"norvex", "2", "0", "4500", "gpu"}, "DEVICE_INDEX (argument 4) is 'gpu'; it must be a whole number"},
  };
  for (const Case& c : cases) {
    // std::stoi throws on text that does not start with a number, so element 1 of a new row must
    // be a plain mode number. The failure output reads elements 2 and 3, so a row needs at least
    // four elements.
    EXPECT_EQ(CmdLineArgumentProblem(std::stoi(c.args[1]), c.args), c.problem) << c.args[2] << " " << c.args[3];
  }
}

}  // namespace
