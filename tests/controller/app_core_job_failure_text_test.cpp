// A command-line processing job that fails says on the standard error which file failed and why,
// not only that processing failed, and never waits for an answer to an alert.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace fs = std::filesystem;

namespace {

class JobFailureTextTest : public runtest::RunTest {
 protected:
  // A frame written into `folder` (made when missing); dataBytes < 0 writes all its data.
  std::string FrameIn(const fs::path& folder, const std::string& name, int width = 12, int height = 10,
                      int dataBytes = -1) {
    fs::create_directories(folder);
    const std::string path = (folder / name).string();
    fs::rename(WriteFrame("w" + std::to_string(names_) + ".fits", 300, width, height, 16, dataBytes), path);
    return path;
  }
};

TEST_F(JobFailureTextTest, TheFailureLineNamesTheFileAndTheReason) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // mode and arguments before the two folders
    // Writes the input folder's frames; returns the text the failure line must hold.
    std::function<std::string(const fs::path& input, const fs::path& output)> setUp;
    std::string output = "out";  // below the case's folder
  };
  const auto oddSize = [&](const fs::path& in, const fs::path&) {
    const std::string first = FrameIn(in, "a.fits");
    FrameIn(in, "b.fits");
    const std::string odd = FrameIn(in, "c.fits", 14, 11);
    return "Images must all have the same dimensions: '" + odd +
           "' is 14 x 11 pixels where 12 x 10 are expected (the size of '" + first + "')";
  };
  const auto truncated = [&](const fs::path& in, const fs::path&) {
    FrameIn(in, "a.fits");
    const std::string cut = FrameIn(in, "b.fits", 12, 10, 100);
    return "Failed to read '" + cut + "': the file is truncated (100 of the 240 bytes of its image)";
  };
  const auto unsaved = [&](const fs::path& in, const fs::path& out) {
    const std::string first = FrameIn(in, "a.fits");
    FrameIn(in, "b.fits");
    return "Processing failed. Unable to save '" + first + "': The output folder " + out.string() +
           " could not be created: No such file or directory";
  };
  const Case cases[] = {
      {"calibration of frames of two sizes", {"7", "1", "0", "0", "0", "0"}, oddSize},
      {"merge of frames of two sizes", {"10", "4", "2"}, oddSize},
      {"calibration with a truncated frame", {"7", "1", "0", "0", "0", "0"}, truncated},
      {"alignment with a truncated frame", {"9", "1", "0", "0", "0", "0"}, truncated},
      {"merge with a truncated frame", {"10", "4", "2"}, truncated},
      {"calibration into a folder that cannot be made", {"7", "1", "0", "0", "0", "0"}, unsaved, "missing/out"},
      {"merge into a folder that cannot be made", {"10", "4", "0.5"}, unsaved, "missing/out"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / ("case" + std::to_string(index++));
    const fs::path in = folder / "night";
    const fs::path out = folder / c.output;
    const std::string expected = c.setUp(in, out);
    std::vector<std::string> args = {"norvex"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(in.string());
    args.push_back(out.string());
    const size_t alerts = alerts_.Count();
    testing::internal::CaptureStderr();
    const std::string quit = RunCommandLine(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quit, "quit 1");
    EXPECT_NE(err.find("norvex: the command-line job failed: " + expected + "\n"), std::string::npos) << err;
    // Nobody would answer an alert of a job: it waits for no one.
    EXPECT_EQ(alerts_.Count(), alerts);
  }
}

}  // namespace
