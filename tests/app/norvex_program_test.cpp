// Starts the built program the way scripts and other instances start it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/scoped_app_data.h"

namespace {

TEST(NorvexProgram, AModeItCannotRunEndsWithAFailureStatusAfterStartingUp) {
  struct Case {
    std::vector<std::string> arguments;  // after the program path; each runs without windows
    std::string error;
  };
  const Case cases[] = {
      {{"2", "0", "4500", "0"}, "WorkerNodeServer: Error: Mode [2] is not available in this build."},
      {{"17", "1", "/data/set", "script.lua"},
       "HandleCmdLine_Lua_Script: Error: Mode [17] is not available in this build."},
  };
  testsupport::ScopedAppData appData;
  for (const Case& c : cases) {
    std::vector<std::string> args = {NORVEX_PROGRAM};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    platform::ChildOptions options;
    options.timeoutSeconds = 120;  // only so that a hanging program fails the test
    const platform::ChildResult result = platform::ChildProcess::Run(args, options);
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find(c.error), std::string::npos);
    EXPECT_NE(result.err.find("applicationDidFinishLaunching is called"), std::string::npos);
  }
}

}  // namespace
