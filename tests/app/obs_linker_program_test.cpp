// Command-line mode 14 of the built program: a linker run over two list files with the orbit
// program's stand-in writes its links to the output file and exits 0; arguments, list files and
// a start it cannot take end it at once with status 1 and the reason on the standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orbits/settings_find_orb.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/linker_answers.h"
#include "support/norvex_program.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

class ObsLinkerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallLinkerAnswers(standIn_);
    std::filesystem::create_directories(temp_ / "a");
    std::filesystem::create_directories(temp_ / "b");
    a1_ = testsupport::WriteLinkerObsFile(temp_ / "a" / "a1.txt", "     K24A01A", 5, 2);
    a2_ = testsupport::WriteLinkerObsFile(temp_ / "a" / "a2.txt", "     K24A02A", 5, 6);
    b1_ = testsupport::WriteLinkerObsFile(temp_ / "b" / "b1.txt", "     K24B01B", 5, 10);
    testsupport::AddLinkerAnswer(standIn_, a1_, b1_, 0.8, 0.6);
    testsupport::AddLinkerAnswer(standIn_, a2_, b1_, 2.5, 1.0);
    // A: its folder among two missing ones, with a Windows line end; B: its folder alone.
    listA_ = (temp_ / "list_a.txt").string();
    listB_ = (temp_ / "list_b.txt").string();
    testsupport::WriteBinaryFile(listA_, (temp_ / "gone1").string() + "\n" + (temp_ / "a").string() + "\r\n" +
                                             (temp_ / "gone2").string() + "\n");
    testsupport::WriteBinaryFile(listB_, (temp_ / "b").string() + "\n");
    output_ = (temp_ / "links.csv").string();
  }

  testsupport::ScopedAppData appData_;
  testsupport::ScopedEnv platform_{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::FindOrbStandIn standIn_;
  testsupport::TempDir temp_;
  std::string a1_, a2_, b1_, listA_, listB_, output_;
};

TEST_F(ObsLinkerProgramTest, ARunWritesItsLinksAndExitsZero) {
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, standIn_.ProgramPath()));
  const platform::ChildResult result = testsupport::RunNorvex({"14", "30", "2", listA_, listB_, output_}, 600);
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(testsupport::ReadBinaryFile(output_),
            "1,\"     K24A01A\",\"     K24B01B\",0.800000,0.800000\r\n"
            "2,\"     K24A02A\",\"     K24B01B\",2.500000,2.500000\r\n");
  // An output file that cannot be opened is told in a message and ends the run with status 1.
  const std::string unwritable = (temp_ / "no_such_folder" / "links.csv").string();
  const platform::ChildResult failed = testsupport::RunNorvex({"14", "30", "2", listA_, listB_, unwritable}, 600);
  ASSERT_TRUE(failed.exited);
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_NE(failed.err.find(unwritable), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("Error: Unable to open output file for writing"), std::string::npos) << failed.err;
}

TEST_F(ObsLinkerProgramTest, RefusalsEndAtOnceWithStatusOneAndTheirReason) {
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, standIn_.ProgramPath()));
  const std::string missingList = (temp_ / "no_list.txt").string();
  const std::string onlyMissing = (temp_ / "only_missing.txt").string();
  testsupport::WriteBinaryFile(onlyMissing, (temp_ / "gone1").string() + "\n" + (temp_ / "gone2").string() + "\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"14", "30", "2", listA_, listB_}, "Error: Expected [7] arguments; [6] were supplied."},
      {{"14", "0", "2", listA_, listB_, output_}, "Link timeout must be at least 1 second"},
      {{"14", "30", "0", listA_, listB_, output_}, "Number of threads must be at least 1"},
      {{"14", "30", "101", listA_, listB_, output_}, "Number of threads must not exceed 100"},
      {{"14", "30", "2", missingList, listB_, output_}, "Error: Unable to open [" + missingList + "]"},
      {{"14", "30", "2", listA_, onlyMissing, output_}, "Error: No directories listed in [" + onlyMissing + "]"},
  };
  for (const Case& c : cases) {
    const platform::ChildResult result = testsupport::RunNorvex(c.args, 300);
    ASSERT_TRUE(result.exited) << c.err;
    EXPECT_EQ(result.exitStatus, 1) << c.err;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(output_));
  }
  // The online service configured: the start is refused, and the process does not wait.
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeOnline, standIn_.ProgramPath()));
  const platform::ChildResult refused = testsupport::RunNorvex({"14", "30", "2", listA_, listB_, output_}, 300);
  ASSERT_TRUE(refused.exited);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("This feature requires a local Find_Orb binary to be installed."), std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(output_));
  // A mode the start lets through but the run's first stage refuses: the run ends before linking.
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(7, standIn_.ProgramPath()));
  const platform::ChildResult stopped = testsupport::RunNorvex({"14", "30", "2", listA_, listB_, output_}, 300);
  ASSERT_TRUE(stopped.exited);
  EXPECT_EQ(stopped.exitStatus, 1);
  EXPECT_NE(stopped.err.find("This operation requires a local Find_Orb installation."), std::string::npos)
      << stopped.err;
  EXPECT_NE(stopped.err.find("HandleCmdLine_ObsLinker: The linker run stopped before linking."), std::string::npos)
      << stopped.err;
  EXPECT_FALSE(std::filesystem::exists(output_));
}

}  // namespace
