// A step whose output folder is its input folder (also through a symbolic link) is refused before
// it reads a pixel, from the command line and from the windows, and the originals keep their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controller/app_core_express_host.h"
#include "core/message_codes.h"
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

}  // namespace
