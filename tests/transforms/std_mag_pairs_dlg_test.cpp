// The standard-pairs window's logic through a recording view: pairing radius
// from image 0, pop-ups, table rows, flags from the graph and the settings
// written by the refresh button.
#include "transforms/std_mag_pairs_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/transform_names.h"

namespace {

class RecordingPairsView : public StdMagPairsView {
public:
  void SetTypeItems(const std::vector<std::string> &i, int s) override {
    types = i, type = s;
  }
  int SelectedType() const override { return type; }
  void SetQuantityItems(const std::vector<std::string> &i, int s) override {
    quantities = i, quantity = s;
  }
  int SelectedQuantity() const override { return quantity; }
  void SetSizeItems(const std::vector<std::string> &i, int s) override {
    sizes = i, size = s;
  }
  void SetLimitTexts(const std::vector<std::string> &t) override { limits = t; }
  std::vector<std::string> GetLimitTexts() const override { return limits; }
  void ReloadTable() override { ++reloads; }
  void ShowGraph(const StdPairGraphData &g, int m) override {
    graph = g, marker = m;
  }
  void SetGraphStatus(const std::string &t, bool s) override {
    statuses.push_back(t), statusShown = s;
  }

  std::vector<std::string> types, quantities, sizes, limits, statuses;
  int type = -1, quantity = -1, size = -1, reloads = 0, marker = 0;
  bool statusShown = true;
  StdPairGraphData graph;
};

class FakePairsHost : public StdMagPairsHost {
public:
  const std::vector<STD_MEASUREMENT> *GetStdMeasurements() override {
    return open ? &measurements : nullptr;
  }
  double GetFirstImagePixelScale() override { return scale; }
  std::vector<STD_MEASUREMENT> measurements;
  bool open = true;
  double scale = 0;
};

STD_MEASUREMENT Measured(int filter, double date, double stdMag, double instMag,
                         double dec = 20.0) {
  STD_MEASUREMENT m;
  std::memset(&m, 0, sizeof m);
  m.filter = filter, m.date = date, m.stdMag = stdMag, m.instMag = instMag,
  m.ra = 10.0, m.dec = dec;
  m.errStd = 0.01, m.errInst = 0.005, m.adu = 1000;
  return m;
}

class StdMagPairsDlgTest : public ::testing::Test {
protected:
  StdMagPairsDlgTest() : appData_("NORVEX_APPDATA", dir_.str()) {
    platform::MarkMainThread();
  }
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
  RecordingPairsView view_;
  FakePairsHost host_;
};

} // namespace

TEST_F(StdMagPairsDlgTest, WithoutMeasurementsEverythingReadsNoData) {
  host_.open = false;
  CStdMagPairsDlg dlg(&view_, &host_);
  dlg.InitWindow();
  EXPECT_TRUE(view_.types.empty() && view_.quantities.empty());
  EXPECT_EQ(view_.graph.xLabel, "no data");
  EXPECT_EQ(view_.graph.yLabel, "no data");
  EXPECT_EQ(view_.graph.title, "Slope: 0.000   R2: 0.000");
  EXPECT_EQ(view_.limits,
            (std::vector<std::string>{"50.00", "900.00", "0", "45000"}));
  EXPECT_EQ(view_.size, 2);
  EXPECT_EQ(view_.statuses.back(), "Loading complete");
  EXPECT_FALSE(view_.statusShown);
}

TEST_F(StdMagPairsDlgTest,
       TheRadiusIsFivePixelsOfImageZeroOrFiveArcsecondsWithoutOne) {
  // The V star lies 7" from the B star: a pair at 1.5"/px, none at 1"/px or
  // with no image.
  for (const auto &[scale, pairs] :
       {std::pair{1.5, 1u}, std::pair{1.0, 0u}, std::pair{0.0, 0u}}) {
    host_.scale = scale;
    host_.measurements = {Measured(kFilterB, 100, 10.5, -3),
                          Measured(kFilterV, 100, 10.0, -4, 20.0 + 7.0 / 3600)};
    CStdMagPairsDlg dlg(&view_, &host_);
    dlg.InitWindow();
    EXPECT_EQ(dlg.Pairs().size(), pairs) << scale;
    EXPECT_EQ(dlg.PixelScale(), scale > 0 ? scale : 1.0);
  }
}

TEST_F(StdMagPairsDlgTest, PopUpsTableAndFlagsFollowTheSelection) {
  host_.measurements = {Measured(kFilterB, 100, 10.5, -3.0),
                        Measured(kFilterV, 100, 10.0, -4.0),
                        Measured(kFilterR, 100, 9.6, -4.5),
                        Measured(kFilterB, 200, 12.0, -1.2, 21),
                        Measured(kFilterV, 200, 11.2, -2.1, 21),
                        Measured(kFilterB, 300, 11.0, -2.4, 22),
                        Measured(kFilterV, 300, 10.8, -3.2, 22)};
  CStdMagPairsDlg dlg(&view_, &host_);
  dlg.InitWindow();
  EXPECT_EQ(view_.types, (std::vector<std::string>{"B-V", "V-R"}));
  EXPECT_EQ(view_.quantities, (std::vector<std::string>{"b-v", "B-b", "V-v"}));
  ASSERT_EQ(dlg.Rows().size(), 3u);
  EXPECT_EQ(dlg.Rows()[1].Num, "2");
  EXPECT_EQ(dlg.Rows()[1].UpperF1F2, "0.8000");
  EXPECT_EQ(dlg.Rows()[1].LowerF1F2, "0.9000");
  EXPECT_EQ(dlg.Rows()[1].Err_f2, "0.0050");
  EXPECT_EQ(view_.graph.points.size(), 3u);
  EXPECT_EQ(view_.graph.xLabel, "B-V");
  EXPECT_EQ(view_.graph.yLabel, "b-v");
  // x from 0.2 to 0.8: a quarter of 0.6 either side.
  EXPECT_NEAR(view_.graph.xMin, 0.05, 1e-12);
  EXPECT_NEAR(view_.graph.xMax, 0.95, 1e-12);

  // The graph selects the second pair; "Deactivate" keeps it drawn, out of
  // table and fit.
  dlg.Pairs()[dlg.Rows()[1].pair - dlg.Pairs().data()].selected = true;
  const std::string before = view_.graph.title;
  dlg.SetSelectedFlags(true, false);
  ASSERT_EQ(dlg.Rows().size(), 2u);
  EXPECT_EQ(dlg.Rows()[1].Num, "2");
  EXPECT_EQ(dlg.Rows()[1].UpperF1F2, "0.2000");
  EXPECT_EQ(view_.graph.points.size(), 3u);
  EXPECT_NE(view_.graph.title, before);
  for (const auto &p : dlg.Pairs())
    EXPECT_FALSE(p.selected);

  // "Delete" takes it out of the graph too; the restore button brings it back.
  for (auto &p : dlg.Pairs())
    p.selected = p.deactivated;
  dlg.SetSelectedFlags(true, true);
  EXPECT_EQ(view_.graph.points.size(), 2u);
  dlg.RestoreAll();
  EXPECT_EQ(dlg.Rows().size(), 3u);
  EXPECT_EQ(view_.graph.title, before);

  // Another type refills the quantities.
  view_.type = 1;
  dlg.OnPopUpHorz();
  EXPECT_EQ(view_.quantities, (std::vector<std::string>{"v-r", "V-v", "R-r"}));
  ASSERT_EQ(dlg.Rows().size(), 1u);
  EXPECT_EQ(dlg.Rows()[0].Type, "V-R");
}

TEST_F(StdMagPairsDlgTest, TheRefreshButtonTakesTheLimitsAndStoresThem) {
  host_.measurements = {Measured(kFilterB, 100, 10.5, -3.0),
                        Measured(kFilterV, 100, 10.0, -4.0)};
  {
    CStdMagPairsDlg dlg(&view_, &host_);
    dlg.InitWindow();
    ASSERT_EQ(dlg.Rows().size(), 1u);
    view_.limits = {"10", "150", "abc", "999"}; // 0.005 is SNR 200, above 150
    dlg.OnRefresh();
    EXPECT_TRUE(dlg.Rows().empty());
    dlg.OnPopUpSize(5);
    EXPECT_EQ(view_.marker, 6);
  }
  CStdMagPairsDlg reopened(&view_, &host_);
  reopened.InitWindow();
  EXPECT_EQ(view_.limits,
            (std::vector<std::string>{"10.00", "150.00", "0", "999"}));
  EXPECT_EQ(view_.size, 5);
}
