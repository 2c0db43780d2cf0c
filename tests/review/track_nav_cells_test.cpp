// The navigator table's cell texts, confidence names and colours, and the PA ordering.
#include "review/track_nav_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tracking/track_verify_result.h"

namespace {

// One row with every value set and one left almost at its defaults, checked column by column for
// both number formatting and the "---" placeholder.
TEST(TrackNavCells, TextsOfAMatchedAndAnUnmatchedRow) {
  TRACK_NAV_ROW matched;
  // The row number counts from 0 and the cell from 1, so 4 shows as "5" and the default row as
  // "1".
  matched.num = 4;
  matched.calcSpeed = 4.236;
  matched.calcPA = 225.04;
  matched.objSpeed = 4.3;
  // Rounds up to 225.0 while the calculated 225.04 rounds down to it, so the two PA cells read the
  // same.
  matched.objPA = 224.96;
  matched.objMag = 17.26;
  matched.objNumber = "(433)";
  matched.objName = "Eros";
  matched.objDist = 0.01234;
  matched.x = 120;
  matched.y = -3;
  matched.quality = 0.5;
  matched.confidence = 4;
  matched.distance = 1.5;

  TRACK_NAV_ROW unmatched;  // a still track, no object, no find distance
  // Number and name cells show the row's own text, so the dashes are set here; the dashes in the
  // other columns come from the cell code.
  unmatched.objNumber = unmatched.objName = "---";

  const struct {
    TrackNavColumn column;
    const char* matched;
    const char* unmatched;
  } cases[] = {
      {TrackNavColumn::kNum, "5", "1"},
      {TrackNavColumn::kSpeed, "4.24", "0.00"},
      {TrackNavColumn::kPA, "225.0", "---"},
      {TrackNavColumn::kObjSpeed, "4.30", "---"},
      {TrackNavColumn::kObjPA, "225.0", "---"},
      {TrackNavColumn::kObjMag, "17.3", "---"},
      {TrackNavColumn::kObjNum, "(433)", "---"},
      {TrackNavColumn::kObjName, "Eros", "---"},
      {TrackNavColumn::kObjDist, "0.012", "---"},
      {TrackNavColumn::kX, "120", "0"},
      {TrackNavColumn::kY, "-3", "0"},
      {TrackNavColumn::kQuality, "0.50", "0.00"},
      {TrackNavColumn::kConfidence, "High", "---"},
      {TrackNavColumn::kDistance, "1.500", "---"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrackNavCellText(matched, c.column), c.matched) << TrackNavColumnId(c.column);
    EXPECT_EQ(TrackNavCellText(unmatched, c.column), c.unmatched) << TrackNavColumnId(c.column);
  }
  // A track graded "None" because it stands still on the detector says so.
  TRACK_NAV_ROW fixed = matched;
  // Only the grade and its note differ from the matched row, so the longer text must come from
  // these two.
  fixed.confidence = kConfidenceNone;
  fixed.gradeNote = kGradeNoteFixedOnDetector;
  EXPECT_EQ(TrackNavCellText(fixed, TrackNavColumn::kConfidence), "None: fixed on the detector");

  // A PA of 0 is still shown for a moving track; a distance of exactly 0 is a value.
  unmatched.calcSpeed = 1;
  // The default distance showed as "---", so the mark for a missing distance is a value other than
  // 0.
  unmatched.distance = 0;
  EXPECT_EQ(TrackNavCellText(unmatched, TrackNavColumn::kPA), "0.0");
  EXPECT_EQ(TrackNavCellText(unmatched, TrackNavColumn::kDistance), "0.000");
}

TEST(TrackNavCells, ConfidenceNamesAndColours) {
  const struct {
    int confidence;
    const char* name;
    uint32_t colour;
  } cases[] = {{0, "---", 0xFFFFFF}, {1, "None", 0x808080}, {2, "Low", 0xFF0000},
               {3, "Med", 0xFFFF00}, {4, "High", 0x00FF00}, {7, "---", 0xFFFFFF}, {-1, "---", 0xFFFFFF}};
  // Values outside 0 to 4, here 7 and -1, get the same name and colour as the ungraded 0.
  for (const auto& c : cases) {
    EXPECT_STREQ(TrackNavConfidenceName(c.confidence), c.name) << c.confidence;
    EXPECT_EQ(TrackNavConfidenceColour(c.confidence), c.colour) << c.confidence;
  }
}

TEST(TrackNavCells, ColumnIdentifiersInTableOrder) {
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  // Stops the test if the count differs, since columns[13] below is valid only with 14 entries.
  ASSERT_EQ(count, 14);
  EXPECT_STREQ(TrackNavColumnId(columns[0]), "Num");
  EXPECT_STREQ(TrackNavColumnId(columns[13]), "Distance");
}

// Without the linear setting, angles compare by how far they lie from 0 in either direction: 355
// counts as 5 and so comes before 90, and 270 ties with 90. With it, the plain numbers are
// compared.
TEST(TrackNavCells, PAOrderFollowsTheLinearSetting) {
  const struct {
    double a, b;
    int nonLinear, linear;
  } cases[] = {
      {355, 5, 0, 1},     // both 5 degrees from 0
      {5, 90, -1, -1},    {355, 90, -1, 1}, {180, 90, 1, 1},
      {270, 90, 0, 1},    {0, 360, 0, -1},  {-10, 10, 0, -1},  // a negative PA measures from 0 too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareTrackNavPA(c.a, c.b, false), c.nonLinear) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareTrackNavPA(c.a, c.b, true), c.linear) << c.a << " vs " << c.b;
  }
  std::vector<TRACK_NAV_ROW> rows(4);
  const double pas[] = {90, 355, 180, 5};
  for (int i = 0; i < 4; ++i) rows[i].calcPA = pas[i];
  // 355 and 5 tie at 5 degrees from 0, so only a stable sort guarantees that they keep their input
  // order, 355 first. The three-way result is tested with < 0 because the sort needs a strict
  // "comes before", which is false for ties.
  std::stable_sort(rows.begin(), rows.end(), [](const TRACK_NAV_ROW& a, const TRACK_NAV_ROW& b) {
    return CompareTrackNavRows(a, b, TrackNavColumn::kPA, false) < 0;
  });
  std::vector<double> order;
  for (const auto& row : rows) order.push_back(row.calcPA);
  EXPECT_EQ(order, (std::vector<double>{355, 5, 90, 180}));
}

}  // namespace
