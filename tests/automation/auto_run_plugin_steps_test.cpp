// The auto-run operations a plug-in's steps call on their own: cleaning an output folder that is a
// symbolic link, and the copy of the observation file into the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "automation/auto_run_dlg.h"
#include "core/output_dir_guard.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

class AutoRunPluginSteps : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::TempDir temp_;
  CAutoRunDlg run_;
};

TEST_F(AutoRunPluginSteps, CleaningFollowsNoSymbolicLinkInPlaceOfTheOutputFolder) {
  // A folder of earlier outputs, marked as the program's, reached through a link named as the
  // output folder.
  const fs::path target = temp_ / "elsewhere";
  fs::create_directories(target / "tracks" / "t00000");
  std::ofstream(target / kOutputDirMarker) << "";
  std::ofstream(target / "track_list_all.trk") << "tracks";
  std::ofstream(target / "tracks" / "t00000" / "observations.obs") << "obs";
  fs::create_directory_symlink(target, temp_ / "night_o");
  run_.SetOutputDir((temp_ / "night_o").string());
  EXPECT_FALSE(run_.CleanOutputDirectory());
  EXPECT_TRUE(fs::exists(target / "track_list_all.trk"));
  EXPECT_TRUE(fs::exists(target / "tracks" / "t00000" / "observations.obs"));
  // The same folder named directly is cleaned.
  run_.SetOutputDir(target.string());
  EXPECT_TRUE(run_.CleanOutputDirectory());
  EXPECT_FALSE(fs::exists(target / "track_list_all.trk"));
  EXPECT_FALSE(fs::exists(target / "tracks" / "t00000"));
}

TEST_F(AutoRunPluginSteps, TheObservationFileIsCopiedWhenItIsNamedAndCanBeRead) {
  const fs::path out = temp_ / "night_o";
  fs::create_directories(out);
  run_.SetOutputDir(out.string());
  const fs::path copy = out / "saved-obs-file.txt";
  EXPECT_TRUE(run_.CopyObsFileToOutputDirectory(""));
  EXPECT_TRUE(run_.CopyObsFileToOutputDirectory((temp_ / "missing.txt").string()));
  EXPECT_FALSE(fs::exists(copy));
  const std::string lines = "     K20X01A  C2026 12 19.12345 10 00 00.00 +02 00 00.0          18.5 G      500\r\n";
  testsupport::WriteBinaryFile(temp_ / "obs.txt", lines);
  EXPECT_TRUE(run_.CopyObsFileToOutputDirectory((temp_ / "obs.txt").string()));
  EXPECT_EQ(testsupport::ReadBinaryFile(copy), lines);
  // An output folder that cannot take the copy fails the step.
  run_.SetOutputDir((temp_ / "absent" / "night_o").string());
  EXPECT_FALSE(run_.CopyObsFileToOutputDirectory((temp_ / "obs.txt").string()));
}

}  // namespace
