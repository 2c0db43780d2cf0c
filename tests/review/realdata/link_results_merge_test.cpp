// Merging real observation files of a linked pair: every merged line carries A's designation when
// A's file has one, else B's, else "00001", and holds A's observations, then B's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/obs_file_reader.h"
#include "review/link_results_dlg.h"
#include "support/test_paths.h"

namespace {

size_t ObservationCount(const std::string& path) {
  ObsFileLineList list;
  EXPECT_TRUE(ReadObservationFile(path, list)) << path;
  return list.size();
}

TEST(LinkResultsRealData, MergedPairTakesTheFirstDesignationFound) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string mpc = (testsupport::SharedDataDir() / "mpc80").string();
  const std::string ades = (testsupport::SharedDataDir() / "ades").string();
  testsupport::TempDir dir;
  const std::string out = (dir / "merged_obs.txt").string();
  const struct {
    std::string a, b;
    const char* designation;
  } cases[] = {
      {mpc + "/00433_Eros_2016-2017.obs", mpc + "/K20Q04A_F51_H21.obs", "00433       "},
      {mpc + "/00085_J38_with_header.obs", mpc + "/00433_Eros_2016-2017.obs", "00085       "},
      {ades + "/2023MQ5_v2017.psv", mpc + "/K20Q04A_F51_H21.obs", "     K20Q04A"},
      {ades + "/2023MQ5_v2017.psv", ades + "/digest2_sample_minimal.psv", "00001       "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " + " + c.b);
    std::string error;
    ASSERT_TRUE(WriteMergedObs(c.a, c.b, out, &error)) << error;
    ObsFileLineList merged;
    ASSERT_TRUE(ReadObservationFile(out, merged));
    EXPECT_EQ(merged.size(), ObservationCount(c.a) + ObservationCount(c.b));
    for (const auto& line : merged) EXPECT_EQ(std::string(line->line, 12), std::string(c.designation, 12));
  }
}

}  // namespace
