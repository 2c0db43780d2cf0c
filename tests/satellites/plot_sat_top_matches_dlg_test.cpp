// The top satellite matches: the rows' texts from a track's ranked candidates, the track's motion on
// every row, sorting, and the candidates marked for the TLE store by the rows shown.
#include "satellites/plot_sat_top_matches_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

ARTSAT_POS Candidate(const char* number, const char* name, double dist, double offset, double speed, double pa) {
  ARTSAT_POS c;
  std::snprintf(c.objectNumber, sizeof c.objectNumber, "%s", number);
  std::snprintf(c.name, sizeof c.name, "%s", name);
  c.distClosest = dist;
  c.timingOffset = offset;
  c.speedClosest = speed;
  c.paClosest = pa;
  c.viewPoints.resize(2);
  return c;
}

std::vector<std::string> Row(const MyItemPlotSatTopMatches& item) {
  std::vector<std::string> cells;
  for (const char* column : kTopMatchesColumns) cells.push_back(CPlotSatTopMatchesDlg::CellText(item, column));
  return cells;
}

TEST(PlotSatTopMatches, RowsOfARankedTrack) {
  const ArtSatPosList candidates = {Candidate("25544", "ISS (ZARYA)\r\n", 1.234, -12.34, 250.5, 101.25),
                                    Candidate("44713", "STARLINK-1007\n", 3.5, 0, 260, 99.94),
                                    Candidate("20580", "HST\n\r", 7.891, 5.06, 12.345, 3.05)};
  CPlotSatTopMatchesDlg dlg(nullptr);
  dlg.SetTrack(&candidates, 255.125f, 100.5f);
  dlg.RefreshTable();
  ASSERT_EQ(dlg.Items().size(), 3u);
  using Cells = std::vector<std::string>;
  EXPECT_EQ(Row(dlg.Items()[0]), (Cells{"1", "255.12", "100.5", "250.50", "101.2", "25544", "ISS (ZARYA)", "1.23", "L 12.3"}));
  EXPECT_EQ(Row(dlg.Items()[1]), (Cells{"2", "255.12", "100.5", "260.00", "99.9", "44713", "STARLINK-1007", "3.50", "E 0.0"}));
  // One line feed and then one carriage return come off: "\n\r" keeps its line feed.
  EXPECT_EQ(Row(dlg.Items()[2]), (Cells{"3", "255.12", "100.5", "12.35", "3.0", "20580", "HST\n", "7.89", "E 5.1"}));
  EXPECT_EQ(CPlotSatTopMatchesDlg::CellText(dlg.Items()[0], "Other"), "");
  // The copies carry the row and the track's motion at the reference time; the track's list is untouched.
  EXPECT_EQ(dlg.Candidates()[2].row, 2);
  EXPECT_EQ(dlg.Candidates()[2].speedRef, 255.125);
  EXPECT_EQ(dlg.Candidates()[2].paRef, 100.5);
  EXPECT_EQ(dlg.Candidates()[2].viewPoints.size(), 2u);
  EXPECT_EQ(candidates[2].speedRef, 0);

  // Sorted by offset, largest first: the rows move, the ranking and the numbers stay.
  dlg.SortItems("Offset", false);
  EXPECT_EQ(dlg.Items()[0].ObjNum, "20580");
  EXPECT_EQ(dlg.Items()[2].ObjNum, "25544");
  EXPECT_EQ(dlg.Items()[0].Num, 2);
  dlg.SortItems("ObjName", true);
  EXPECT_EQ(dlg.Items()[0].ObjName, "HST\n");
  // Rows 0 and 1 as shown are the third and the first candidate.
  dlg.OnAddToTLEPropagator({0, 1, 7});
  EXPECT_EQ(dlg.Candidates()[0].selected, 1);
  EXPECT_EQ(dlg.Candidates()[1].selected, 0);
  EXPECT_EQ(dlg.Candidates()[2].selected, 1);
  // Refreshing gives the ranking's order again.
  dlg.RefreshTable();
  EXPECT_EQ(dlg.Items()[0].ObjNum, "25544");

  // A track without candidates empties the table.
  dlg.SetTrack(nullptr, 1, 2);
  dlg.RefreshTable();
  EXPECT_TRUE(dlg.Items().empty());
  const ArtSatPosList none;
  dlg.SetTrack(&none, 1, 2);
  dlg.RefreshTable();
  EXPECT_TRUE(dlg.Candidates().empty());
}

}  // namespace
