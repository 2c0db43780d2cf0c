// A step whose output folder is its input folder (also through a symbolic link) is refused before
// it reads a pixel, from the command line and from the windows, and the originals keep their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controller/automation/express_mode_host.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "processing/settings_calibrate.h"
#include "run_fixture.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

class OutputIsInputTest : public runtest::RunTest {
 protected:
  // Two frames in dir_/night, entered in the image list; the folder's files with their bytes.
  std::map<std::string, std::string> MakeNight() {
    fs::create_directories(night_);
    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) {
      const std::string path = (night_ / ("f" + std::to_string(i) + ".fits")).string();
      fs::rename(WriteFrame("w" + std::to_string(i) + ".fits", 100 + 200 * i), path);
      paths.push_back(path);
    }
    EnterFiles(*core().GetImageManagerDlg(), paths);
    return Contents(night_);
  }
  static std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      files[entry.path().filename().string()] = testsupport::ReadBinaryFile(entry.path());
    }
    return files;
  }
  static std::string RefusalText(const std::string& output, const std::string& input) {
    return "The output folder '" + output + "' is the input folder '" + input + "'; nothing is written there.";
  }

  static bool Refused(const char* refusal) {
    return refusal != nullptr && std::string(refusal) == kRunRefusedOutputIsInput;
  }

  fs::path night_ = dir_ / "night";
};

TEST_F(OutputIsInputTest, CommandLineModesRefuseTheirInputFolderAsOutput) {
  const auto before = MakeNight();
  fs::create_directory_symlink(night_, dir_ / "link");
  const std::string in = night_.string();
  const std::string link = (dir_ / "link").string();
  const struct {
    std::vector<std::string> args;  // mode and arguments before the two folders
    const char* handler;
    std::string output;
  } cases[] = {
      {{"7", "1", "0", "0", "0", "0"}, "HandleCmdLine_Calibrate", in},
      {{"8", "1", "6", "5", "0", "0", "0", "0", "1", "1", "1"}, "HandleCmdLine_Resize", in},
      {{"8", "1", "6", "5", "0", "0", "0", "0", "1", "1", "1"}, "HandleCmdLine_Resize", link},
      {{"8", "1", "6", "5", "0", "0", "0", "0", "1", "1", "1"}, "HandleCmdLine_Resize", in + "/."},
      {{"9", "1", "0", "100", "0", "0"}, "HandleCmdLine_Align", link + "/"},
      {{"9", "1", "0", "100", "0", "0", "0"}, "HandleCmdLine_Align", in},
      {{"10", "4", "2"}, "HandleCmdLine_MergeImages", link},
      {{"12", "1", "0", "0", "0"}, "HandleCmdLineDebayer", in},
      {{"15", "1", "1"}, "HandleCmdLine_SourceExtraction", link},
      {{"16", "1", "1", "0", "0", "0", "1.0"}, "HandleCmdLine_Drizzle", in},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"norvex"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(in);
    args.push_back(c.output);
    SCOPED_TRACE(c.args.front() + " " + c.output);
    const size_t alerts = alerts_.Count();
    EXPECT_EQ(RunCommandLine(args), "quit 1");
    EXPECT_TRUE(StatusLogged(std::string(c.handler) + ": " + RefusalText(c.output, in)));
    // A job has nobody to answer an alert: the refusal goes to the status log and the standard error.
    EXPECT_EQ(alerts_.Count(), alerts);
    EXPECT_EQ(core().GetImageManagerCount(), 0);
    EXPECT_EQ(Contents(night_), before);
  }
}

// Jobs into a user's folder named as their step would name it keep every file of it, and a job
// over a folder without images says so in words.
TEST_F(OutputIsInputTest, CommandLineModesKeepAnUnmarkedOutputFolderAndNameAnEmptyInput) {
  const auto before = MakeNight();
  const fs::path out = dir_ / "night_c";
  fs::create_directories(out / "sub");
  testsupport::WriteBinaryFile(out / "notes.txt", "mine");
  testsupport::WriteBinaryFile(out / "sub" / "keep.fit", "mine too");
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  testsupport::WriteBinaryFile(empty / "readme.txt", "no images here");
  const struct {
    std::vector<std::string> args;  // mode and arguments before the two folders
    const char* handler;
  } modes[] = {
      {{"7", "1", "0", "0", "0", "0"}, "HandleCmdLine_Calibrate"},
      {{"8", "1", "6", "5", "0", "0", "0", "0", "1", "1", "1"}, "HandleCmdLine_Resize"},
      {{"9", "1", "0", "100", "0", "0"}, "HandleCmdLine_Align"},
      {{"10", "4", "2"}, "HandleCmdLine_MergeImages"},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.args.front());
    std::vector<std::string> args = {"norvex"};
    args.insert(args.end(), m.args.begin(), m.args.end());
    std::vector<std::string> intoUsers = args;
    intoUsers.push_back(night_.string());
    intoUsers.push_back(out.string());
    EXPECT_EQ(RunCommandLine(intoUsers), "quit 1");
    WaitIdle();
    EXPECT_TRUE(StatusLogged("The output folder " + out.string() +
                             " holds files that Norvex did not write; it was not emptied. Choose another output "
                             "folder, or empty this one by hand."));
    EXPECT_EQ(testsupport::ReadBinaryFile(out / "notes.txt"), "mine");
    EXPECT_EQ(testsupport::ReadBinaryFile(out / "sub" / "keep.fit"), "mine too");
    EXPECT_FALSE(fs::exists(out / kOutputDirMarker));
    EXPECT_EQ(Contents(night_), before);

    std::vector<std::string> fromEmpty = args;
    fromEmpty.push_back(empty.string());
    fromEmpty.push_back((dir_ / "out").string());
    EXPECT_EQ(RunCommandLine(fromEmpty), "quit 1");
    EXPECT_TRUE(StatusLogged(std::string(m.handler) + ": The input folder '" + empty.string() +
                             "' holds no image that Norvex reads (FITS or a camera raw file)."));
    EXPECT_FALSE(fs::exists(dir_ / "out"));
  }
}

// The runs of the windows and of Express: an output-folder policy whose step folder is a link to
// the input folder.
TEST_F(OutputIsInputTest, RunsStartedFromTheWindowsRefuseAStepFolderThatIsTheInputFolder) {
  const auto before = MakeNight();
  SETTINGS_IMG_DIR policy{};
  policy.policy = IMG_DIR_CUSTOM;
  const fs::path custom = dir_ / "custom";
  fs::create_directories(custom);
  std::strncpy(policy.customDir, custom.string().c_str(), sizeof policy.customDir - 1);
  ASSERT_TRUE(WriteImgDirSettings(policy));
  for (const char* suffix : {"_c", "_m", "_d", "_a", "_z", "_t", "_s"}) {
    fs::create_directory_symlink(night_, custom / (std::string("night") + suffix));
  }
  AppCoreExpressHost express;
  const struct {
    const char* what;
    const char* suffix;
    std::function<bool()> start;  // true when the run was refused as it should be
  } cases[] = {
      {"calibrate", "_c", [&] { return Refused(core().RunCalibrateResize(CALIBRATION_STEP_CALIBRATE)); }},
      {"resize", "_c", [&] { return Refused(core().RunCalibrateResize(CALIBRATION_STEP_RESIZE)); }},
      {"merge", "_m", [&] { return Refused(core().RunMerge()); }},
      {"debayer", "_d", [&] { return Refused(core().RunDebayer()); }},
      {"align", "_a", [&] { return Refused(core().RunAlign()); }},
      {"drizzle", "_z", [&] { return Refused(core().RunDrizzle()); }},
      {"test targets", "_t", [&] { return Refused(core().RunInjectTargets()); }},
      {"shuffle", "_s", [&] { return Refused(core().RunShuffle()); }},
      {"Express alignment", "_a", [&] { return !express.StartRun(MSG_RUN_ALIGN, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t alerts = alerts_.Count();
    EXPECT_TRUE(c.start());
    WaitIdle();
    EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
    const std::string text = RefusalText((custom / (std::string("night") + c.suffix)).string(), night_.string());
    ASSERT_EQ(alerts_.Count(), alerts + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.text, text);
    EXPECT_TRUE(StatusLogged(text));
    EXPECT_EQ(core().GetImageCount(), 0);
    EXPECT_EQ(Contents(night_), before);
  }
}

// A step that empties its folder first refuses one the program did not mark that holds files,
// named like the step's folder as it may be, before a pixel is read: from the windows and from
// Express, and every file stays.
TEST_F(OutputIsInputTest, RunsRefuseToEmptyAStepFolderTheProgramDidNotMark) {
  const auto before = MakeNight();
  AppCoreExpressHost express;
  const struct {
    const char* what;
    const char* suffix;
    std::function<const char*()> start;  // null when the run started
  } cases[] = {
      {"calibrate", "_c", [&] { return core().RunCalibrateResize(CALIBRATION_STEP_CALIBRATE); }},
      {"resize", "_c", [&] { return core().RunCalibrateResize(CALIBRATION_STEP_RESIZE); }},
      {"merge", "_m", [&] { return core().RunMerge(); }},
      {"align", "_a", [&] { return core().RunAlign(); }},
      {"test targets", "_t", [&] { return core().RunInjectTargets(); }},
      {"shuffle", "_s", [&] { return core().RunShuffle(); }},
      {"Express alignment", "_a",
       [&]() -> const char* { return express.StartRun(MSG_RUN_ALIGN, 0) ? nullptr : kRunRefusedOutputNotEmptied; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir_ / (std::string("night") + c.suffix);
    fs::create_directories(out / "sub");
    testsupport::WriteBinaryFile(out / "notes.txt", "mine");
    testsupport::WriteBinaryFile(out / "sub" / "keep.fit", "mine too");
    const size_t alerts = alerts_.Count();
    const char* refusal = c.start();
    ASSERT_NE(refusal, nullptr);
    EXPECT_STREQ(refusal, kRunRefusedOutputNotEmptied);
    WaitIdle();
    EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
    const std::string text = "The output folder " + out.string() +
                             " holds files that Norvex did not write; it was not emptied. Choose another output "
                             "folder, or empty this one by hand.";
    ASSERT_EQ(alerts_.Count(), alerts + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.text, text);
    EXPECT_TRUE(StatusLogged(text));
    EXPECT_EQ(core().GetImageCount(), 0);
    EXPECT_EQ(testsupport::ReadBinaryFile(out / "notes.txt"), "mine");
    EXPECT_EQ(testsupport::ReadBinaryFile(out / "sub" / "keep.fit"), "mine too");
    EXPECT_EQ(Contents(night_), before);
  }
}

}  // namespace
