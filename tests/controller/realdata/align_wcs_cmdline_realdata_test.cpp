// Command-line mode 9 with plate-solution matching over three frames of one night, each with its
// own TAN solution: the job ends with status 0 and never falls back to star matching.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controller/run_fixture.h"

namespace {

class AlignWcsCommandLine : public runtest::RunTest {};

TEST_F(AlignWcsCommandLine, RoachapproachFramesAlignByTheirSolutions) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path in = testsupport::SharedDataDir() / "fits" / "5945_Roachapproach_Lowell42in_20190326";
  const std::filesystem::path out = dir_ / "aligned";
  // Lanczos-3 (2), plate-solution match (1), no distortion correction.
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "1", "0", in.string(), out.string()}), "quit 0");
  bool fellBack = false, allOk = false;
  for (const auto& line : status_.Lines()) {
    fellBack = fellBack || line.text.rfind("Align2:", 0) == 0 || line.text.find("not available") != std::string::npos;
    allOk = allOk || line.text == "AlignWCS: All OK";
  }
  EXPECT_FALSE(fellBack);
  EXPECT_TRUE(allOk);
  for (const char* name : {"20190326.0126.fits", "20190326.0159.fits", "20190326.0192.fits"}) {
    EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  }
}

}  // namespace
