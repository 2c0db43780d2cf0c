// The comparison of two plotted satellites: paired rows, the 1441st row's separation, a shorter
// second list, a missing reference point and a second satellite early or late; the table's texts
// and the summary line written by hand.
#include "satellites/fill_satellite_comparison.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "satellites/plot_sat_compare_dlg.h"
#include "satellites/view_plot_sat.h"
#include "fake_plot_sat_host.h"

namespace {

// count points 60 s apart from start, moving 0.01 degree per second in right ascension; the
// positions follow the time shifted by shift seconds (the same track, late by shift).
PLOT_SAT_OBJECT Track(int count, double start = 1604800130.0, double shift = 0, double step = 60) {
  PLOT_SAT_OBJECT track;
  for (int k = 0; k < count; ++k) {
    auto p = std::make_unique<PLOT_SAT_POINT>();
    p->time = start + k * step;
    const double along = p->time - shift - 1604800130.0;
    p->ra = 15.0 + 0.01 * along;
    p->dec = 10.5;
    p->motionRate = 36.0;
    p->positionAngle = 90.0;
    p->x = 7000 + along;
    p->y = 10;
    p->z = -5;
    track.points.push_back(std::move(p));
  }
  return track;
}

TEST(SatelliteComparison, IdenticalListsAndTheirTexts) {
  const PLOT_SAT_OBJECT a = Track(100), b = Track(100);
  testsupport::FakePlotSatHost host;
  CPlotSatCompareDlg dlg(nullptr);
  host.comparison = &dlg;
  FillSatelliteComparison(host, a, b);
  EXPECT_EQ(host.comparisonShows, 1);
  ASSERT_EQ(dlg.Rows().size(), 100u);
  ASSERT_EQ(dlg.Items().size(), 100u);
  for (size_t k = 0; k < 100; ++k) {
    EXPECT_EQ(dlg.Rows()[k].separation, 0);
    EXPECT_EQ(dlg.Rows()[k].distance3D, 0);
    EXPECT_EQ(dlg.Rows()[k].timeDiff, 0);
  }
  const MyItemPlotSatCompare& third = dlg.Items()[2];
  std::vector<std::string> cells;
  for (const char* column : kCompareColumns) cells.push_back(CPlotSatCompareDlg::CellText(third, column));
  // 120 s after 2020-11-08 01:48:50 UTC, at RA 15 + 1.2 degrees = 1h04m48s.
  EXPECT_EQ(cells, (std::vector<std::string>{"3", "2020-11-08T01:50:50", "2.0", "(01 04 48.00, +10 30 00.0)",
                                             "(01 04 48.00, +10 30 00.0)", "0.0", "0.0"}));
  // Fewer than 1441 rows: the same-time distance is -1 / 60.
  EXPECT_EQ(dlg.SummaryText(),
            "@24-hour: Coord2 is 0.0 min late; dist=[0.00] arcmin (M1=[36.0@90.0] M2=[36.0@90.0]); "
            "dist@sametime=[-0.02] arcmin");
}

TEST(SatelliteComparison, RowsAndSummaryCases) {
  struct Case {
    const char* name;
    PLOT_SAT_OBJECT a, b;
    size_t rows;
    bool available;
    double offset, sameTime;
    bool samePosition;  // the matched point lies where the reference point is
  };
  // A second list at 30 s steps: the i-th first-list point takes the 2i-th, until the second list
  // ends at its 200th point with the 101st row.
  Case cases[] = {
      {"1441 rows: the same-time separation of the last", Track(1500), Track(1500), 1500, true, 0, 0, true},
      // The second list ends 21 minutes before the reference time: its last point is the nearest.
      {"a shorter second list", Track(100), Track(40), 40, true, -1260, -1, false},
      {"late by 90 s", Track(200), Track(200, 1604800130.0, 90, 30), 101, true, 90, -1, true},
      {"early by 90 s", Track(200), Track(200, 1604800130.0, -90, 30), 101, true, -90, -1, true},
      {"no point near the reference time", Track(20), Track(20), 20, false, 0, 0, false},
      {"an empty second list", Track(20), PLOT_SAT_OBJECT{}, 0, false, 0, 0, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PLOT_SAT_COMPARE> rows;
    PLOT_SAT_COMPARE_SUMMARY summary;
    CompareSatellitePoints(c.a, c.b, &rows, &summary);
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(summary.available, c.available);
    EXPECT_NEAR(summary.offset, c.offset, 1e-9);
    EXPECT_NEAR(summary.sameTimeSeparation, c.sameTime, 1e-9);
    if (c.samePosition) EXPECT_NEAR(summary.smallestSeparation, 0, 1e-6);
    if (!rows.empty()) {
      EXPECT_EQ(rows.back().time2, c.b.points.back()->time);
      EXPECT_EQ(rows[1].elapsed, 60);
    }
  }
  // The second list twice as dense: each first-list point takes the nearest of the rest.
  std::vector<PLOT_SAT_COMPARE> rows;
  PLOT_SAT_COMPARE_SUMMARY summary;
  CompareSatellitePoints(Track(3), Track(10, 1604800130.0 + 10, 0, 30), &rows, &summary);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].time2 - rows[0].time1, 10);
  EXPECT_EQ(rows[1].time2 - rows[1].time1, 10);
  EXPECT_EQ(rows[1].timeDiff, 10);
  // x runs 1 km per second of the track: 10 s apart, 10 km.
  EXPECT_NEAR(rows[0].distance3D, 10, 1e-9);
}

TEST(SatelliteComparison, SummaryTexts) {
  const PLOT_SAT_OBJECT a = Track(200);
  struct Case {
    double shift;
    const char* text;
  };
  const Case cases[] = {
      {90, "@24-hour: Coord2 is 1.5 min late; dist=[0.00] arcmin (M1=[36.0@90.0] M2=[36.0@90.0]); "
           "dist@sametime=[-0.02] arcmin"},
      {-90, "@24-hour: Coord2 is 1.5 min early; dist=[0.00] arcmin (M1=[36.0@90.0] M2=[36.0@90.0]); "
            "dist@sametime=[-0.02] arcmin"},
  };
  for (const Case& c : cases) {
    testsupport::FakePlotSatHost host;
    CPlotSatCompareDlg dlg(nullptr);
    host.comparison = &dlg;
    FillSatelliteComparison(host, a, Track(200, 1604800130.0, c.shift, 30));
    EXPECT_EQ(dlg.SummaryText(), c.text);
  }
  CPlotSatCompareDlg fresh(nullptr);
  EXPECT_EQ(fresh.SummaryText(), "24-hour comparison not available (may need a longer duration; try 72 hours)");
  // Without the window nothing is compared.
  testsupport::FakePlotSatHost host;
  FillSatelliteComparison(host, a, a);
  EXPECT_EQ(host.comparisonShows, 1);
}

}  // namespace
