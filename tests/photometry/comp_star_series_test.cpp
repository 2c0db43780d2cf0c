// The measurement series of the active comparison stars on plate-solved synthetic frames: one
// measurement per star and image in image order, computed magnitudes against the catalogue, a
// variable star's amplitude in the comparison plots, a star off one frame, the workers' shares of
// the images, one worker against six, and a window closed while its workers run.
#include "photometry/comp_star_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "photometry/comp_stars_active_dlg.h"
#include "photometry/comp_stars_test_host.h"
#include "photometry/graph_comp_star_ctrl.h"
#include "photometry/synthetic_sky_field.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/solved_frame.h"
#include "support/star_field.h"

namespace {

using phototest::SyntheticSkyField;

constexpr int kFrames = 5;
constexpr double kStart = 1.7e9;
constexpr double kCadence = 60;

class SeriesView : public CompStarsActiveView {
 public:
  CGraphCompStarCtrl graph;
  std::vector<int> selected;
  CCompStarsActiveDlg* dlg = nullptr;
  // As the window's table: the new selection replots.
  void RowsReloaded(int row) override {
    selected = row < 0 ? std::vector<int>{} : std::vector<int>{row};
    if (dlg) dlg->RefreshGraph();
  }
  std::optional<std::string> ChooseExportPath() override { return std::nullopt; }
  std::optional<std::string> ChooseImportPath() override { return std::nullopt; }
  CGraphCompStarCtrl* Graph() override { return &graph; }
  std::vector<int> SelectedRows() override { return selected; }
  void UpdateMenuCheckboxes() override {}
};

// Five frames of the synthetic field a minute apart, each with its own noise; the listed stars
// are five catalogue stars, the third of which can be made variable and the fifth moved off one
// frame (its light gone there).
class CompStarSeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    field_ = std::make_unique<SyntheticSkyField>();
    // The five listed stars: brightest catalogue stars well inside the frame.
    const auto& stars = field_->stars();
    for (size_t i = 0; i + 1 < stars.size() && listed_.size() < 5; ++i) {
      if (stars[i].x > 30 && stars[i].x < 270 && stars[i].y > 30 && stars[i].y < 270) listed_.push_back(i);
    }
    ASSERT_EQ(listed_.size(), 5u);
  }

  // Builds the frames; `deltaMag[f]` dims the third listed star on frame f.
  void MakeFrames(const std::vector<double>& deltaMag = {}) {
    harnesses_.clear();
    host_.images.clear();
    for (int f = 0; f < kFrames; ++f) {
      std::vector<testsupport::SyntheticStar> stars = field_->stars();
      if (!deltaMag.empty()) stars[listed_[2]].flux *= std::pow(10.0, -0.4 * deltaMag[static_cast<size_t>(f)]);
      testsupport::StarFieldOptions o;
      o.width = o.height = 300;
      o.noise = 4;
      o.seed = static_cast<uint32_t>(40 + f);
      const std::vector<uint16_t> pixels = testsupport::RenderStarField(o, stars);
      CImgData* image = nullptr;
      if (f == 0) {
        image = &field_->image();
      } else {
        auto harness = std::make_unique<testsupport::ImageHarness>(300, 300);
        testsupport::WriteSolvedFrame(dir_.File("frame.fits"), field_->frame());
        EXPECT_EQ(harness->Load(dir_.File("frame.fits")), IMG_LOAD_OK);
        image = &harness->image();
        harnesses_.push_back(std::move(harness));
      }
      std::memcpy(image->GetPixels(), pixels.data(), pixels.size() * sizeof(uint16_t));
      image->SetObsTime(kStart + kCadence * f);
      host_.images.push_back(image);
    }
    host_.first = host_.images[0];
    host_.catalog = &field_->catalog();
    host_.context = field_->Context();
  }

  void ListStars(CCompStarsActiveDlg& dlg) {
    const CatalogStarRefs& photometric = field_->catalog().GetPhotometricStars();
    for (size_t i : listed_) {
      double ra = 0, dec = 0;
      field_->TrueSky(field_->stars()[i].x, field_->stars()[i].y, &ra, &dec);
      const CATALOG_STAR* found = nullptr;
      for (const CATALOG_STAR* s : photometric) {
        if (std::fabs(s->ra - ra) < 1e-6 && std::fabs(s->dec - dec) < 1e-6) found = s;
      }
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(dlg.AddCompStar(*found, false), kCompStarAdded);
    }
  }

  // Runs a generation to its end on the test's loop.
  void Generate(CCompStarsActiveDlg& dlg) {
    dlg.GenerateData();
    ASSERT_TRUE(dlg.IsBusy());
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsBusy(); }, 120));
  }

  double CatalogueMag(size_t row) const { return field_->mags()[listed_[row]]; }

  testsupport::RecordingMessageBox alerts_;
  testsupport::ScopedAppData dir_;
  std::unique_ptr<SyntheticSkyField> field_;
  std::vector<size_t> listed_;
  std::vector<std::unique_ptr<testsupport::ImageHarness>> harnesses_;
  phototest::CompStarsTestHost host_;
  SeriesView view_;
};

TEST(CompStarSeriesShares, WorkersTakeEveryNthImage) {
  EXPECT_EQ(CompStarSeriesWorkerCount(8), 6);
  EXPECT_EQ(CompStarSeriesWorkerCount(2), 2);
  EXPECT_EQ(CompStarSeriesWorkerCount(0), 1);
  COMP_STAR_SERIES_INPUT input;
  input.images.assign(20, nullptr);
  CompStarSeriesRun run(input, CompStarSeriesWorkerCount(8), nullptr);
  EXPECT_EQ(run.ImagesOfWorker(2), (std::vector<int>{2, 8, 14}));
  std::vector<int> all;
  for (int w = 0; w < run.Workers(); ++w) {
    for (int i : run.ImagesOfWorker(w)) all.push_back(i);
  }
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], i);
}

TEST_F(CompStarSeriesTest, ConstantStarsGiveTheirCatalogueMagnitudesOnEveryImage) {
  MakeFrames();
  host_.processors = 8;
  CCompStarsActiveDlg dlg(&host_);
  dlg.SetWnd(&view_);
  view_.dlg = &dlg;
  ListStars(dlg);
  Generate(dlg);
  for (size_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    const CompStarSeries& series = dlg.GetSeries(row);
    ASSERT_EQ(series.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
      const COMP_STAR_MEASUREMENT& m = series[static_cast<size_t>(i)];
      EXPECT_EQ(m.imageIndex, i);
      EXPECT_DOUBLE_EQ(m.time, kStart + kCadence * i);
      ASSERT_TRUE(m.measured);
      EXPECT_NEAR(m.mag, CatalogueMag(row), 0.01);
      EXPECT_NEAR(FluxToMagnitude(m.flux) + phototest::kFieldZeroPoint, CatalogueMag(row), 0.01);
    }
  }
  // The last row is selected and plotted as raw magnitudes, scaled to one magnitude round them.
  EXPECT_EQ(view_.selected, std::vector<int>{4});
  EXPECT_FALSE(view_.graph.IsStatusShown());
  EXPECT_EQ(view_.graph.Points().size(), static_cast<size_t>(kFrames));
  EXPECT_EQ(view_.graph.Title(), "Raw Magnitude vs Time");
  EXPECT_TRUE(view_.graph.IsInvertY());
  EXPECT_NEAR(view_.graph.GetYMax() - view_.graph.GetYMin(), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(view_.graph.Points().back().x, kCadence * (kFrames - 1));
}

TEST_F(CompStarSeriesTest, AVariableStarShowsItsAmplitudeInTheComparisonPlots) {
  const std::vector<double> delta = {0, 0.3, 0, -0.3, 0};
  MakeFrames(delta);
  host_.processors = 3;
  CCompStarsActiveDlg dlg(&host_);
  dlg.SetWnd(&view_);
  ListStars(dlg);
  Generate(dlg);
  view_.selected = {0};
  // Dimming by d lowers the star's zero point by d; the average of five moves by d / 5, the
  // median of the other four not at all.
  for (int kind : {kCompGraphAgainstAverage, kCompGraphAgainstMedian}) {
    SCOPED_TRACE(kind);
    dlg.SetGraphKind(kind);
    EXPECT_TRUE(view_.graph.IsMultiSeries());
    ASSERT_EQ(view_.graph.Points().size(), static_cast<size_t>(5 * kFrames));
    const double share = kind == kCompGraphAgainstAverage ? 0.8 : 1.0;
    for (const COMP_STAR_GRAPH_POINT& p : view_.graph.Points()) {
      const int frame = static_cast<int>(std::lround(p.x / kCadence));
      const double expected = p.series == 2 ? -share * delta[static_cast<size_t>(frame)]
                              : kind == kCompGraphAgainstAverage ? 0.2 * delta[static_cast<size_t>(frame)]
                                                                 : 0.0;
      EXPECT_NEAR(p.y, expected, 0.015) << "series " << p.series << " frame " << frame;
    }
  }
  EXPECT_EQ(view_.graph.Title(), "Comp Star Comparison (Median)");
}

TEST_F(CompStarSeriesTest, AStarOffOneFrameLeavesTheOthersDeltasUnchanged) {
  MakeFrames();
  CCompStarsActiveDlg reference(&host_);
  reference.SetWnd(&view_);
  ListStars(reference);
  Generate(reference);

  // The fifth star's light is gone from frame 2 (as if it fell outside the frame or on a gap):
  // its measurement there fails and takes no part in the others' calibration or ensemble.
  const auto& star = field_->stars()[listed_[4]];
  uint16_t* pixels = const_cast<CImgData*>(host_.images[2])->GetPixels();
  for (int y = static_cast<int>(star.y) - 8; y <= static_cast<int>(star.y) + 8; ++y) {
    for (int x = static_cast<int>(star.x) - 8; x <= static_cast<int>(star.x) + 8; ++x) pixels[y * 300 + x] = 0;
  }
  SeriesView view;
  CCompStarsActiveDlg dlg(&host_);
  dlg.SetWnd(&view);
  ListStars(dlg);
  Generate(dlg);
  ASSERT_EQ(dlg.GetSeries(4).size(), static_cast<size_t>(kFrames));
  EXPECT_FALSE(dlg.GetSeries(4)[2].measured);
  EXPECT_EQ(dlg.GetSeries(4)[2].flux, 0);
  for (size_t row = 0; row < 4; ++row) {
    EXPECT_NEAR(dlg.GetSeries(row)[2].mag, CatalogueMag(row), 0.012);
  }
  view.selected = {0};
  view_.selected = {0};
  dlg.SetGraphKind(kCompGraphAgainstMedian);
  reference.SetGraphKind(kCompGraphAgainstMedian);
  ASSERT_EQ(view.graph.Points().size(), static_cast<size_t>(5 * kFrames - 1));
  // Without the fifth star the median of four is the mean of the middle two: deltas move only
  // by the spread of the four, well under the tolerance of a real change.
  for (const COMP_STAR_GRAPH_POINT& p : view.graph.Points()) EXPECT_NEAR(p.y, 0, 0.015);
}

TEST_F(CompStarSeriesTest, OneWorkerAndSixWorkersAgree) {
  MakeFrames();
  CCompStarsActiveDlg dlg(&host_);
  ListStars(dlg);
  COMP_STAR_SERIES_INPUT input;
  input.context = field_->Context();
  input.images = host_.images;
  input.stars = dlg.GetCompStarList();
  input.apertureRadius = 4;
  CompStarSeriesRun one(input, 1, nullptr), six(input, 6, nullptr);
  one.MeasureShare(0);
  for (int w = 5; w >= 0; --w) six.MeasureShare(w);
  const auto a = one.TakeResults(), b = six.TakeResults();
  ASSERT_EQ(a.size(), 25u);
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_TRUE(a[i] && b[i]);
    EXPECT_EQ(a[i]->flux, b[i]->flux);
    EXPECT_EQ(a[i]->mag, b[i]->mag);
    EXPECT_EQ(a[i]->imageIndex, b[i]->imageIndex);
  }
}

TEST_F(CompStarSeriesTest, RefusalsAndAWindowClosedWhileItsWorkersRun) {
  MakeFrames();
  std::weak_ptr<CompStarSeriesRun> run;
  {
    CCompStarsActiveDlg dlg(&host_);
    dlg.SetWnd(&view_);
    std::vector<const CImgData*> images = host_.images;
    host_.images.clear();
    dlg.GenerateData();
    EXPECT_EQ(alerts_.Alerts().back().request.text, "This feature only works when image data is available.");
    host_.images = images;
    ListStars(dlg);
    host_.processors = 6;
    dlg.GenerateData();
    ASSERT_TRUE(dlg.IsBusy());
    dlg.GenerateData();
    EXPECT_EQ(alerts_.Alerts().back().request.text, "Processing in progress; please wait.");
    run = dlg.CurrentRun();
  }
  // The workers finish on their own; their messages to the closed window are dropped.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return run.expired(); }, 120));
  platform::DefaultPlainLoop().ProcessPending();
}

TEST_F(CompStarSeriesTest, EnsembleOfTwoStarsGivesTheSameAverageAndMedian) {
  CATALOG_STAR a{}, b{};
  a.magnitude = 12;
  b.magnitude = 13;
  CompStarSeries sa(2), sb(1);
  for (COMP_STAR_MEASUREMENT* m : {&sa[0], &sa[1], &sb[0]}) m->measured = true;
  sa[0].flux = std::pow(10.0, -0.4 * (12 - 22.5));
  sa[1].flux = std::pow(10.0, -0.4 * (12 - 22.0));
  sb[0].flux = std::pow(10.0, -0.4 * (13 - 22.7));
  const COMP_STAR_ENSEMBLE e = ComputeEnsembleZeroPoints({&a, &b}, {&sa, &sb});
  ASSERT_EQ(e.average.size(), 2u);
  EXPECT_NEAR(e.average[0], 22.6, 1e-9);
  EXPECT_NEAR(e.median[0], 22.6, 1e-9);
  // Only the first star was measured at the second position.
  EXPECT_NEAR(e.average[1], 22.0, 1e-9);
  EXPECT_NEAR(e.median[1], 22.0, 1e-9);
}

}  // namespace
