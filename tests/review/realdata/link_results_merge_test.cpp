// Merging real observation files of a linked pair: every merged line carries the designation of
// A's first observation (an ADES file's provisional designation too), else B's, and the merged
// file holds A's observations and B's.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reports/obs_file_reader.h"
#include "review/link_results_dlg.h"
#include "support/test_paths.h"

namespace {

size_t ObservationCount(const std::string& path) {
  ObsFileLineList list;
  ReadObservationFile(path, list);
  return list.size();
}

TEST(LinkResultsRealData, MergedPairTakesTheFirstDesignationFound) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string mpc = (testsupport::SharedDataDir() / "mpc80").string();
  const std::string ades = (testsupport::SharedDataDir() / "ades").string();
  testsupport::TempDir dir;
  const std::string out = (dir / "merged_obs.txt").string();
  // A file without observations: the designation comes from the other one.
  const std::string empty = (dir / "empty.txt").string();
  std::ofstream(empty).close();
  const struct {
    std::string a, b;
    const char* designation;
  } cases[] = {
      {mpc + "/00433_Eros_2016-2017.obs", mpc + "/K20Q04A_F51_H21.obs", "00433       "},
      {mpc + "/00085_J38_with_header.obs", mpc + "/00433_Eros_2016-2017.obs", "00085       "},
      {ades + "/2023MQ5_v2017.psv", mpc + "/K20Q04A_F51_H21.obs", "     K23M05Q"},
      {empty, mpc + "/K20Q04A_F51_H21.obs", "     K20Q04A"},
      {empty, ades + "/2023MQ5_v2017.psv", "     K23M05Q"},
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
