#include "core/command_line_args.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

class InteractiveDecision : public ::testing::Test {
 protected:
  void TearDown() override { SetAutoRunBackgroundCheck(nullptr); }
};

TEST_F(InteractiveDecision, FollowsTheArgumentForms) {
  struct Case {
    Args args;
    bool background;  // what the auto-run settings say about Operate in Background
    bool interactive;
  };
  const Case cases[] = {
      {{"norvex"}, true, true},
      {{"norvex", "2", "3", "4500", "1"}, false, false},  // worker node
      {{"norvex", "2", "3", "4500"}, false, true},        // four elements: not a worker node
      {{"norvex", "2", "3", "4500", "1", "x"}, false, true},
      {{"norvex", "\"2\"", "3", "4500", "1"}, false, false},  // quotes are not part of the number
      {{"norvex", "17", "1", "/data", "script"}, false, false},  // script without windows
      {{"norvex", "17", "0", "/data", "script"}, false, true},
      {{"norvex", "17", "1", "/data"}, false, true},
      {{"norvex", "17", "1", "/data", "script", "x"}, false, true},
      {{"norvex", "1", "/data"}, true, false},  // auto-run in the background
      {{"norvex", "101", "/data", "override.txt"}, true, false},
      {{"norvex", "201", "/data"}, true, false},
      {{"norvex", "1", "/data"}, false, true},  // auto-run with windows
      {{"norvex", "201", "/data", "override.txt"}, false, true},
      {{"norvex", "1"}, true, true},                          // too few for an auto-run
      {{"norvex", "1", "/data", "o.txt", "x"}, true, true},   // too many
      {{"norvex", "11", "/data"}, true, true},                // not an auto-run mode
      {{"norvex", "4", "/data/t.trk"}, false, false},         // track reviews
      {{"norvex", "6", "/data/t.trk"}, true, false},
      {{"norvex", "5"}, false, true},
      {{"norvex", "5", "/data/t.trk", "x"}, false, true},
      {{"norvex", "14", "30", "4", "a.txt", "b.txt", "out.csv"}, false, false},  // linker run
      {{"norvex", "14", "30", "4", "a.txt", "b.txt"}, false, true},
      {{"norvex", "", "3", "4500", "1"}, false, true},        // empty reads as 0
      {{"norvex", "two", "3", "4500", "1"}, false, true},     // not a number reads as 0
  };
  for (const Case& c : cases) {
    SetAutoRunBackgroundCheck([&] { return c.background; });
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    EXPECT_EQ(DecideInteractive(c.args), c.interactive) << joined;
  }
}

TEST_F(InteractiveDecision, AutoRunWithoutItsSettingsReaderHasWindows) {
  EXPECT_TRUE(DecideInteractive({"norvex", "1", "/data"}));
}

TEST(CmdLineArg, RemovesOnlyTheQuotesAroundTheArgumentAndRefusesWhatIsNotThere) {
  SetProcessArguments({"norvex", "3", "\"/data/my \"images\"/a.fits\"", "", std::string(5000, 'x'), "\"\"",
                       "/data/12\" disk/b.fits", "\"/data/c.fits"});
  struct Case {
    int index;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {2, "/data/my \"images\"/a.fits"},  // a quote inside a path is part of the name
      {6, "/data/12\" disk/b.fits"},
      {7, "\"/data/c.fits"},              // one quote alone is not a quoting pair
      {3, nullptr},                       // empty
      {4, nullptr},                       // longer than the buffer holds
      {5, nullptr},                       // nothing inside the quotes
      {8, nullptr},
      {-1, nullptr},
  };
  for (const Case& c : cases) {
    char out[kCmdLineArgSize];
    std::strcpy(out, "untouched");
    EXPECT_EQ(GetCmdLineArg(c.index, out), c.expected != nullptr) << c.index;
    EXPECT_STREQ(out, c.expected ? c.expected : "untouched") << c.index;
  }
  SetProcessArguments(std::vector<std::string>{});
}

TEST(CmdLineArg, ModeNumbersMustBeWholeIntegers) {
  const std::vector<std::string> args = {"norvex", "3c273.fits", "\"17\"", "-2", "12 ", "99999999999", "7"};
  const int expected[] = {0, 0, 17, -2, 0, 0, 7};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CmdLineArgInt(args, i), expected[i]) << args[static_cast<size_t>(i)];
}

TEST(CmdLineArg, ReadsThePlatformListAsItIsAtTheCall) {
  SetProcessArguments({"norvex", "3"});
  char out[kCmdLineArgSize];
  ASSERT_TRUE(GetCmdLineArg(1, out));
  EXPECT_STREQ(out, "3");
  SetProcessArguments({"norvex", "7"});
  ASSERT_TRUE(GetCmdLineArg(1, out));
  EXPECT_STREQ(out, "7");
  SetProcessArguments(std::vector<std::string>{});
}

TEST(CopyArguments, GivesTheParsersTheirOwnCopy) {
  std::vector<std::string> args = {"/usr/bin/norvex", "15", "/data/set", "é.fits"};
  CopyArguments(args);
  args[1] = "changed";
  ASSERT_EQ(g_cmdArgc, 4);
  EXPECT_STREQ(g_cmdArgv[0], "/usr/bin/norvex");
  EXPECT_STREQ(g_cmdArgv[1], "15");
  EXPECT_STREQ(g_cmdArgv[3], "é.fits");
  EXPECT_EQ(g_cmdArgv[4], nullptr);
  CopyArguments({});
  EXPECT_EQ(g_cmdArgc, 0);
}

}  // namespace
