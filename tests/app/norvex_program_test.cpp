// Starts the built program the way scripts and other instances start it: every argument list it
// cannot take, --help and --version print and end at once, with no window and no wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

TEST(NorvexProgram, ArgumentsItCannotTakeHelpAndVersionPrintAndEndAtOnce) {
  testsupport::ScopedAppData appData;
  // Headless; a display would make no difference, as nothing gets so far as a window.
  testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  testsupport::TempDir temp;
  const std::string dir = (temp / "set").string();
  std::filesystem::create_directories(dir);
  const std::string image = (temp / "frame.fit").string();
  std::ofstream(image) << "x";
  struct Case {
    std::vector<std::string> arguments;  // after the program path
    int status;
    std::string out;  // a text the standard output holds ("" : it is empty)
    std::string err;  // a text the standard error holds ("" : it is empty)
  };
  const Case cases[] = {
      {{"3", dir, "x"}, 1, "", "HandleCmdLine_ImgPreview: Error: Expected [3] arguments; [4] were supplied."},
      {{"--help"}, 0, "  3    IMAGE_FILE   open IMAGE_FILE in the image viewer", ""},
      {{"5"}, 1, "", "CmdLineReviewState::HandleCmdLine: Error: Expected [3] arguments; [2] were supplied."},
      {{"--help"}, 0, "  4    TRACK_FILE   grade the tracks of TRACK_FILE", ""},
      {{"999", dir}, 1, "", "Error: [999] is not a mode of this program."},
      {{"11", dir}, 1, "", "Error: [11] is not a mode of this program."},
      {{"abc", dir}, 1, "", "'abc': no such file or mode"},
      {{image, dir}, 1, "", "' is a folder; give a mode before it"},
      {{"-x"}, 1, "", "unknown option '-x'"},
      {{"1"}, 1, "", "CAutoRunDlg::HandleCmdLine: Error: Expected either [3] or [4] arguments; [2] were supplied."},
      {{"1", dir, "x", "y"}, 1, "",
       "CAutoRunDlg::HandleCmdLine: Error: Expected either [3] or [4] arguments; [5] were supplied."},
      {{"1", "\"\""}, 1, "", "CAutoRunDlg::HandleCmdLine: Error: Argument [2] is empty or too long."},
      {{"9", dir}, 1, "", "HandleCmdLine_Align: Error: Expected either [9] or [10] arguments; [3] were supplied."},
      {{"7", "1", "0", "0", "0", "0", dir}, 1, "",
       "HandleCmdLine_Calibrate: Error: Expected [9] arguments; [8] were supplied."},
      {{"8", dir}, 1, "", "HandleCmdLine_Resize: Error: Expected [14] arguments; [3] were supplied."},
      {{"10", "4", "2", dir}, 1, "", "HandleCmdLine_MergeImages: Error: Expected [6] arguments; [5] were supplied."},
      {{"10", "4", "2", dir, dir, "x"}, 1, "",
       "HandleCmdLine_MergeImages: Error: Expected [6] arguments; [7] were supplied."},
      {{"16", "0", "1", "0", "0", "0", "1.0", dir}, 1, "",
       "HandleCmdLine_Drizzle: Error: Expected [10] arguments; [9] were supplied."},
      {{"16", "0", "1", "0", "0", "0", "1.0", dir, dir, "x"}, 1, "",
       "HandleCmdLine_Drizzle: Error: Expected [10] arguments; [11] were supplied."},
      {{"--help"}, 0, "  16   PROCESSOR_ONLY SCALE OUTPUT METHOD REFERENCE DROP_FACTOR INPUT_FOLDER OUTPUT_FOLDER", ""},
      {{"2", "0", "4500"}, 1, "", "WorkerNodeServer: Error: Expected [5] arguments; [4] were supplied."},
      {{"2", "0", "4500", "0", "1"}, 1, "", "WorkerNodeServer: Error: Expected [5] arguments; [6] were supplied."},
      {{"17", "1", "script.lua"}, 1, "", "HandleCmdLine_Lua_Script: Error: Expected [5] arguments; [4] were supplied."},
      {{"--help"}, 0, "  17   BACKGROUND SCRIPT_FILE IMAGE_FOLDER", ""},
      {{"--help"}, 0, "  1    FOLDER [OVERRIDE_FILE]", ""},
      {{"-h"}, 0, "  9    PROCESSOR_ONLY", ""},
      {{"--help"}, 0, "  10   OPTION MAX_DELTA_SECONDS INPUT_FOLDER OUTPUT_FOLDER", ""},
      {{"--help"}, 0, "  7    PROCESSOR_ONLY DARK FLAT NORMALISE FIX_HOT_PIXELS INPUT_FOLDER OUTPUT_FOLDER", ""},
      {{"--help"}, 0, "  8    PROCESSOR_ONLY WIDTH HEIGHT CROP_TOP", ""},
      {{"--version"}, 0, "Norvex 13.8.9\n", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {testsupport::ProgramPath()};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    platform::ChildOptions options;
    options.timeoutSeconds = 120;  // only so that a hanging program fails the test
    const platform::ChildResult result = platform::ChildProcess::Run(args, options);
    SCOPED_TRACE(c.arguments.front());
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, c.status);
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "");
    } else {
      EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    }
    if (c.err.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      // One line: the refusal and where to look.
      EXPECT_NE(result.err.find(c.err), std::string::npos);
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
      EXPECT_NE(result.err.find("--help"), std::string::npos);
    }
  }
  // A job that starts and then fails says why in one line.
  {
    std::vector<std::string> args = {testsupport::ProgramPath(), "9", "0", "0", "0", "0", "0", (temp / "none").string(),
                                      (temp / "out").string()};
    platform::ChildOptions options;
    options.timeoutSeconds = 120;
    const platform::ChildResult result = platform::ChildProcess::Run(args, options);
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "norvex: the command-line job failed: HandleCmdLine_Align: The input folder '" +
                              (temp / "none").string() + "' does not exist.\n");
  }
  // A number argument that is not one, or lies outside what the step takes, is refused with its name
  // and range before any image is read; the output folder is not made.
  {
    struct Refused {
      std::vector<std::string> arguments;  // mode and the arguments before the two folders
      std::string told;
      bool folders = true;  // the two folders follow
    };
    const Refused refused[] = {
        {{"8", "1", "abc", "5", "0", "0", "0", "0", "1", "1", "1"},
         "HandleCmdLine_Resize: WIDTH (argument 3) is 'abc'; it must be a whole number from 0 to 99999"},
        {{"8", "1", "6", "5", "0", "0", "0", "0", "0", "1", "1"},
         "HandleCmdLine_Resize: BIN (argument 9) is '0'; it must be a whole number from 1 to 4"},
        {{"8", "1", "6", "5", "0", "-3", "0", "0", "1", "1", "1"},
         "HandleCmdLine_Resize: CROP_RIGHT (argument 6) is '-3'; it must be a whole number from 0 to 90000"},
        {{"9", "0", "0", "cubic", "0", "0"},
         "HandleCmdLine_Align: INTERPOLATION (argument 4) is 'cubic'; it must be a whole number"},
        {{"10", "7", "2"}, "HandleCmdLine_MergeImages: OPTION (argument 2) is '7'; it must be a whole number from 0 to 4"},
        {{"10", "4", "-5"},
         "HandleCmdLine_MergeImages: MAX_DELTA_SECONDS (argument 3) is '-5'; it must be a number of at least 0.01"},
        {{"10", "4", "nan"},
         "HandleCmdLine_MergeImages: MAX_DELTA_SECONDS (argument 3) is 'nan'; it must be a number of at least 0.01"},
        {{"7", "1", "0", "0", "abc", "0"},
         "HandleCmdLine_Calibrate: NORMALISE (argument 5) is 'abc'; it must be a whole number from 0 to 1"},
        {{"12", "0", "99", "1", "2"}, "HandleCmdLineDebayer: PATTERN (argument 3) is '99'; it must be a whole number from 0 to 8"},
        {{"12", "0", "0", "1", "-3"}, "HandleCmdLineDebayer: MODE (argument 5) is '-3'; it must be a whole number from 0 to 2"},
        // A worker node listens on no other port than the one asked for, and keeps its log under its index.
        {{"2", "0", "99999", "-1"}, "WorkerNodeServer: PORT (argument 3) is '99999'; it must be a whole number from 1 to 65535",
         false},
        {{"2", "-7", "4500", "-1"},
         "WorkerNodeServer: NODE_INDEX (argument 2) is '-7'; it must be a whole number from 0 to 99999", false},
    };
    for (const Refused& c : refused) {
      std::vector<std::string> args = {testsupport::ProgramPath()};
      args.insert(args.end(), c.arguments.begin(), c.arguments.end());
      if (c.folders) {
        args.push_back(dir);
        args.push_back((temp / "refused_out").string());
      }
      platform::ChildOptions options;
      options.timeoutSeconds = 120;
      const platform::ChildResult result = platform::ChildProcess::Run(args, options);
      ASSERT_TRUE(result.exited) << result.error;
      EXPECT_EQ(result.exitStatus, 1) << c.told;
      EXPECT_EQ(result.err, "norvex: the command-line job failed: " + c.told + "\n");
      EXPECT_FALSE(std::filesystem::exists(temp / "refused_out")) << c.told;
    }
  }
  // An image preview of a file that is not there says so and ends.
  for (const std::string& path : {dir, (temp / "missing.fit").string()}) {
    const platform::ChildResult result = platform::ChildProcess::Run({testsupport::ProgramPath(), "3", path}, {});
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "norvex: the command-line job failed: HandleCmdLine_ImgPreview: The file '" + path +
                              "' does not exist.\n");
  }
  // A step that would write over its input images is refused before it reads one.
  {
    std::filesystem::create_directory_symlink(dir, temp / "link");
    const std::string link = (temp / "link").string();
    std::ofstream(dir + "/f0.fit") << "original";
    const platform::ChildResult result = platform::ChildProcess::Run(
        {testsupport::ProgramPath(), "8", "1", "6", "5", "0", "0", "0", "0", "1", "1", "1", dir, link}, {});
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "norvex: the command-line job failed: HandleCmdLine_Resize: The output folder '" + link +
                              "' is the input folder '" + dir + "'; nothing is written there.\n");
    std::ifstream original(dir + "/f0.fit");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "original");
  }
  // A track review that cannot open its track file says why, and where its log is, in one line.
  for (const std::string& path : {dir, dir + "/missing.trk"}) {
    const platform::ChildResult result = platform::ChildProcess::Run({testsupport::ProgramPath(), "4", path}, {});
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err.rfind("norvex: the unattended run failed: CmdLineReviewState: Unable to open track file '" +
                                   path + "'",
                               0),
              0u)
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
  // The help lists the modes that run and no other.
  std::vector<std::string> args = {testsupport::ProgramPath(), "--help"};
  const std::string help = platform::ChildProcess::Run(args, {}).out;
  for (const char* mode : {"\n  1 ", "\n  101 ", "\n  201 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  5 ", "\n  6 ", "\n  9 ", "\n  10 ", "\n  12 ", "\n  14 ", "\n  15 ", "\n  17 ", "\n  18 "}) EXPECT_NE(help.find(mode), std::string::npos) << mode;
  for (const char* mode : {"\n  11 ", "\n  13 "}) EXPECT_EQ(help.find(mode), std::string::npos) << mode;
}

}  // namespace
