// Merging a real night by time through the program's command line: the 25 light frames of (2713)
// Luxembourg, about 185 s apart with longer gaps, merged with a largest difference of 400 s, are
// checked against an independent grouping and average (astropy and numpy).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The night's light frames, linked (not copied) into folder.
int LinkLightFrames(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(testsupport::SharedDataDir() / "fits/2713_Luxembourg_WAO_20181013")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".Light.") == std::string::npos) continue;
    std::filesystem::create_symlink(entry.path(), folder / name);
    ++count;
  }
  return count;
}

TEST(MergeProgramRealData, ModeTenMergesTheNightIntoNineImages) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  const std::filesystem::path in = dir / "lights", out = dir / "merged";
  ASSERT_EQ(LinkLightFrames(in), 25);
  platform::ChildOptions options;
  options.timeoutSeconds = 300;
  const platform::ChildResult run =
      platform::ChildProcess::Run({testsupport::ProgramPath(), "10", "4", "400", in.string(), out.string()}, options);
  ASSERT_TRUE(run.Succeeded()) << run.exitStatus << "\n" << run.out << run.err;

  size_t written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out)) written += entry.path().extension() == ".fit";
  EXPECT_EQ(written, 9u);
  const platform::ChildResult check = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "processing" / "merge_reference.py", {in.string(), out.string(), "400"});
  EXPECT_TRUE(check.Succeeded()) << check.out << check.err;
  EXPECT_EQ(check.out, "3,3,3,2,3,3,3,3,2\n");
}

}  // namespace
