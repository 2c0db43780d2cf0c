// The comparison-star finder: its settings file from bytes written by hand, the filter at and
// just beyond each limit, visibility and peak level over the loaded images, and a search on the
// synthetic field whose line and spread are checked against numpy, with a star planted a
// magnitude off, the rejection marks left on the catalogue, and a finder closed mid-search.
#include "photometry/comp_star_finder_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "core/format_text.h"
#include "photometry/comp_star_finder_host.h"
#include "photometry/graph_comp_star_ctrl.h"
#include "photometry/synthetic_sky_field.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using S = SETTINGS_COMP_STAR_FINDER;

// Tests the finder from its plain functions up to a full search. The settings, filter and
// visibility functions are called directly, while the search tests drive CCompStarFinderDlg with
// FinderHost supplying catalogue, images and context and FinderView recording what is shown. A
// search goes on after StartSearch returns, so the tests run the platform loop until the dialog is
// no longer busy and only then look at candidates, fit and table. Candidates point into the
// field's catalogue, which is how rejection marks can be checked on the stars themselves.
class FinderHost : public CompStarFinderHost {
 public:
  StarCatalog* catalog = nullptr;
  std::vector<const CImgData*> images;
  OBSERVATION_CONTEXT context;
  bool hasMarker = false;
  double markerX = 0, markerY = 0;
  std::vector<std::pair<double, double>> added;
  int viewerReloads = 0;
  StarCatalog* GetStarCatalog() override { return catalog; }
  std::vector<const CImgData*> GetImages() override { return images; }
  bool GetObservationContext(OBSERVATION_CONTEXT* c) override {
    *c = context;
    return true;
  }
  uint32_t StarColorForBV(double) override { return 0x112233; }
  // The coordinates are filled in either way; the return value alone tells whether there is a
  // marker.
  bool GetMarkerCentre(double* x, double* y) override {
    *x = markerX;
    *y = markerY;
    return hasMarker;
  }
  void GotoRADec(double, double) override {}
  void RefreshImgViewer() override {}
  void RefreshViewerStars() override { ++viewerReloads; }
  // Records the call before it answers, so the first star is accepted and the second refused, yet
  // both are counted.
  bool AddCompStarAt(double ra, double dec) override {
    added.emplace_back(ra, dec);
    return added.size() < 2;
  }
};

class FinderView : public CompStarFinderView {
 public:
  // Thirteen texts in the order magnitude, peak level, B-V, V-R, visibility and SNR, a minimum and
  // maximum for each, then the radius. What the dialog shows is handed back to it unless a test
  // puts its own texts here.
  std::vector<std::string> texts = std::vector<std::string>(13);
  std::vector<CSF_COMP_STAR> rows;
  std::vector<int> selected;
  CGraphCompStarCtrl graph;
  double ranges[4] = {};
  void ShowSettingTexts(const std::vector<std::string>& t) override { texts = t; }
  std::vector<std::string> SettingTexts() override { return texts; }
  void UpdateControls(const S&) override {}
  void SetRadiusSlider(int) override {}
  // A null pointer clears the table. The rows are copied, so a test can read them after the call
  // is over.
  void FillTable(const std::vector<CSF_COMP_STAR>* r) override { rows = r ? *r : std::vector<CSF_COMP_STAR>{}; }
  CGraphCompStarCtrl* Graph() override { return &graph; }
  void SetAxisRanges(double a, double b, double c, double d) override {
    ranges[0] = a;
    ranges[1] = b;
    ranges[2] = c;
    ranges[3] = d;
  }
  std::vector<int> SelectedNums() override { return selected; }
  void SelectNumAlone(int num) override { selected = {num}; }
};

TEST(CompStarFinderSettings, ReadFromBytesWrittenByHand) {
  testsupport::ScopedAppData appData;
  // Four bytes of version word and a record of 144 bytes, the 148 that the written file must have
  // too.
  std::string bytes(4 + 144, '\0');
  // Offsets count from the start of the record; the 4 skips the version word.
  auto put = [&](size_t offset, const void* v, size_t n) { std::memcpy(&bytes[4 + offset], v, n); };
  const uint32_t version = 0x20003;
  std::memcpy(&bytes[0], &version, 4);
  const double magMin = 10.5, bvMax = 1.25, visMin = 80, snrMax = 500, radius = 7.5;
  const int32_t aduMax = 40000;
  put(0, &magMin, 8);
  put(24, &aduMax, 4);
  put(40, &bvMax, 8);
  put(80, &visMin, 8);
  put(112, &snrMax, 8);
  put(128, &radius, 8);
  bytes[4 + 29] = 1;   // useAduMax
  bytes[4 + 137] = 0;  // applyFilter off
  testsupport::WriteBinaryFile(appData.File("settings_comp_star_finder.dat"), bytes);
  S s;
  ASSERT_TRUE(ReadCompStarFinderSettings(&s));
  EXPECT_EQ(s.magMin, 10.5);
  // Nothing was put at offset 8, so the zero in the file must come through and not be replaced by
  // the default of 20.
  EXPECT_EQ(s.magMax, 0);
  EXPECT_EQ(s.aduMax, 40000);
  EXPECT_EQ(s.useAduMax, 1);
  EXPECT_EQ(s.bvMax, 1.25);
  EXPECT_EQ(s.visMin, 80);
  EXPECT_EQ(s.snrMax, 500);
  EXPECT_EQ(s.radius, 7.5);
  EXPECT_EQ(s.applyFilter, 0);

  // Another version word: the defaults; writing: the word and the defaults' bytes.
  const uint32_t other = 0x20002;
  std::memcpy(&bytes[0], &other, 4);
  testsupport::WriteBinaryFile(appData.File("settings_comp_star_finder.dat"), bytes);
  EXPECT_FALSE(ReadCompStarFinderSettings(&s));
  // The record held 10.5 from the first read, so a refused file puts the defaults back and does
  // not leave the old values.
  EXPECT_EQ(s.magMin, 9.0);
  EXPECT_EQ(s.useBvMin, 1);
  ASSERT_TRUE(WriteCompStarFinderSettings(S{}));
  const std::string written = testsupport::ReadBinaryFile(appData.File("settings_comp_star_finder.dat"));
  ASSERT_EQ(written.size(), 148u);
  double d = 0;
  // Samples single fields at their offsets, this one being magMax. Together with the reads above,
  // it pins the layout from both directions.
  std::memcpy(&d, &written[4 + 8], 8);
  EXPECT_EQ(d, 20.0);
  int32_t i = 0;
  std::memcpy(&i, &written[4 + 24], 4);
  EXPECT_EQ(i, 65535);
  // The lower SNR limit, in the eight bytes before snrMax at 112.
  std::memcpy(&d, &written[4 + 104], 8);
  EXPECT_EQ(d, 10.0);
  EXPECT_EQ(written[4 + 120], 1);
  EXPECT_EQ(written[4 + 121], 0);
  EXPECT_EQ(written[4 + 137], 1);
}

TEST(CompStarFinderFilter, LimitsPassWhenEqualAndRejectJustBeyond) {
  // Switches on the limits that are off by default, so that every case in the table has an active
  // limit to meet.
  S all;
  all.useAduMin = all.useAduMax = all.useVrMin = all.useVrMax = all.useSnrMax = 1;
  all.vrMin = 0.1;
  all.vrMax = 0.4;
  CSF_COMP_STAR base;
  base.mag = 12;
  base.adu = 1000;
  base.bv = 0.7;
  base.vr = 0.2;
  base.vis = 100;
  base.snr = 50;
  // The base star passes with all limits on, so a rejection in the loop can only come from the one
  // field that was changed. The -1 means that there is no centre to measure from.
  EXPECT_FALSE(IsCompStarRejected(all, base, -1));
  struct Case {
    const char* what;
    // A pointer to member lets one loop change any of the double fields. The peak level is an
    // int32_t and so has its own loop below.
    double CSF_COMP_STAR::*field;
    double atLimit;
    double beyond;
  } cases[] = {
      {"mag min", &CSF_COMP_STAR::mag, 9.0, 8.999}, {"mag max", &CSF_COMP_STAR::mag, 20.0, 20.001},
      {"B-V min", &CSF_COMP_STAR::bv, 0.5, 0.499},  {"B-V max", &CSF_COMP_STAR::bv, 0.9, 0.901},
      {"V-R min", &CSF_COMP_STAR::vr, 0.1, 0.099},  {"V-R max", &CSF_COMP_STAR::vr, 0.4, 0.401},
      {"SNR min", &CSF_COMP_STAR::snr, 10, 9.999},  {"SNR max", &CSF_COMP_STAR::snr, 300, 300.001},
      {"visibility", &CSF_COMP_STAR::vis, 100, 99.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSF_COMP_STAR star = base;
    star.*c.field = c.atLimit;
    EXPECT_FALSE(IsCompStarRejected(all, star, -1));
    star.*c.field = c.beyond;
    EXPECT_TRUE(IsCompStarRejected(all, star, -1));
  }
  // The level is a whole number, so the first value beyond the default maximum of 65535 is 65536.
  // The lower limit is tried only at 0, where it passes.
  for (const auto& [adu, rejected] : {std::pair{0, false}, {65535, false}, {65536, true}}) {
    CSF_COMP_STAR star = base;
    star.adu = adu;
    EXPECT_EQ(IsCompStarRejected(all, star, -1), rejected) << adu;
  }
  // A missing colour (1000): rejected by either colour limit, kept with both off.
  CSF_COMP_STAR noColour = base;
  noColour.bv = 1000;
  EXPECT_TRUE(IsCompStarRejected(S{}, noColour, -1));
  // The B-V limits are on by default, which is why plain S{} rejected the star above.
  S noBv;
  noBv.useBvMin = noBv.useBvMax = 0;
  EXPECT_FALSE(IsCompStarRejected(noBv, noColour, -1));
  // The radius: only with a centre; equal passes.
  S radius;
  radius.useRadius = 1;
  EXPECT_FALSE(IsCompStarRejected(radius, base, 15.0));
  EXPECT_TRUE(IsCompStarRejected(radius, base, 15.001));
  // Without a centre the radius limit is passed over, even though it is switched on.
  EXPECT_FALSE(IsCompStarRejected(radius, base, -1));
  S off;
  off.applyFilter = 0;
  CSF_COMP_STAR faint = base;
  // Far beyond the default maximum of 20, but with applyFilter off no limit counts.
  faint.mag = 30;
  EXPECT_FALSE(IsCompStarRejected(off, faint, -1));
}

TEST(CompStarFinderFilter, VisibilityAndPeakLevelOverTheImages) {
  testsupport::ScopedAppData appData;
  phototest::SyntheticSkyField a, b({0, 5, 4}), c({0, 7, 4});
  const int x = 100, y = 120;
  // The width of the first image serves as the row length for all three, so they must be equally
  // wide.
  const int w = a.image().GetWidth();
  a.image().GetPixels()[y * w + x] = 5000;
  b.image().GetPixels()[y * w + x] = 7000;
  // The third image has no data round the star: every pixel of the block below 2.
  for (int j = y - 1; j <= y + 1; ++j) {
    // The whole 3 by 3 block has to be overwritten, since a single pixel of 2 or more would leave
    // data round the star.
    for (int i = x - 1; i <= x + 1; ++i) c.image().GetPixels()[j * w + i] = 1;
  }
  double vis = 0;
  int32_t adu = 0;
  MeasureCompStarVisibility({&a.image(), &b.image(), &c.image()}, w, a.image().GetHeight(), x, y, &vis, &adu);
  // Seen in two of three images, which is 66.7 percent. The third adds nothing to the mean level
  // either: (5000 + 7000) / 2 = 6000.
  EXPECT_NEAR(vis, 200.0 / 3.0, 1e-12);
  EXPECT_EQ(adu, 6000);  // the mean of two
  // A block that reaches over the edge counts in no image.
  MeasureCompStarVisibility({&a.image()}, w, a.image().GetHeight(), 0, 10, &vis, &adu);
  // At x = 0 the block would need column -1, so the one image does not count and the visibility is
  // 0.
  EXPECT_EQ(vis, 0);
}

class CompStarFinderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    host_.catalog = &field_.catalog();
    host_.images = {&field_.image()};
    host_.context = field_.Context();
    // Held by pointer so that a test can destroy the dialog in the middle of a search. As the last
    // member it also goes first, before the host and view it points to.
    dlg_ = std::make_unique<CCompStarFinderDlg>(&host_);
    dlg_->Attach(&view_);
    // The synthetic stars have no colour: B-V limits off.
    dlg_->Toggle(&S::useBvMin);
    // Toggle flips the switch, and both limits are on by default, so one call for each turns them
    // off.
    dlg_->Toggle(&S::useBvMax);
  }
  // A failed ASSERT in here leaves only this helper, not the test that called it.
  void Search() {
    dlg_->StartSearch();
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg_->IsBusy(); }, 120));
    // Runs what is still queued on the loop once the busy flag is off, before the tests look at
    // the view.
    platform::DefaultPlainLoop().ProcessPending();
  }
  testsupport::RecordingMessageBox alerts_;
  testsupport::ScopedAppData appData_;
  phototest::SyntheticSkyField field_;
  FinderHost host_;
  FinderView view_;
  std::unique_ptr<CCompStarFinderDlg> dlg_;
};

TEST_F(CompStarFinderSearchTest, TheLineAndSpreadMatchNumpyAndAPlantedStarIsListedButNotFitted) {
  // One catalogue star a magnitude fainter than its light says.
  CATALOG_STAR* planted = field_.catalog().GetPhotometricStars()[7];
  // The bands are in thousandths of a magnitude, so 1000 here equals the 1 added to magnitude.
  // Both change, so the star stays consistent within itself.
  for (uint16_t& m : planted->bandMag) m = static_cast<uint16_t>(m + 1000);
  planted->magnitude += 1;
  Search();
  const std::vector<CSF_COMP_STAR>& all = dlg_->Candidates();
  ASSERT_GT(all.size(), 10u);
  std::vector<std::string> args;
  size_t kept = 0;
  const CSF_COMP_STAR* plantedCandidate = nullptr;
  for (const CSF_COMP_STAR& c : all) {
    if (c.pStar == planted) plantedCandidate = &c;
    // Collects just the stars that belong in the fit, as pairs of instrumental and catalogue
    // magnitude. With 15 digits the printing error stays far below the 1e-9 allowed later.
    if (c.outlier || c.rejected) continue;
    ++kept;
    args.push_back(FormatText("%.15g", c.instMag));
    args.push_back(FormatText("%.15g", c.mag));
  }
  ASSERT_NE(plantedCandidate, nullptr);
  EXPECT_TRUE(plantedCandidate->outlier);
  // Outlier and rejected are separate marks: the filter lets this star pass, and only the fit
  // leaves it out.
  EXPECT_FALSE(plantedCandidate->rejected);
  bool listed = false;
  // Exact comparison works because the table rows are copies of the candidates, with no rounding
  // in between.
  for (const CSF_COMP_STAR& r : view_.rows) listed |= r.ra == plantedCandidate->ra && r.dec == plantedCandidate->dec;
  EXPECT_TRUE(listed) << "an outlier stays in the table";
  EXPECT_EQ(view_.graph.Points().size(), kept) << "but is neither plotted nor fitted";

  const platform::ChildResult py = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "photometry" / "comp_star_fit_reference.py", args);
  ASSERT_TRUE(py.Succeeded()) << py.err << py.error;
  const std::vector<double> ref = testsupport::NumbersOf(py.out);
  // The script prints slope, intercept and spread, in that order.
  ASSERT_EQ(ref.size(), 3u) << py.out;
  const CompStarFit& fit = dlg_->Fit();
  EXPECT_NEAR(fit.slope, ref[0], 1e-9);
  EXPECT_NEAR(fit.intercept, ref[1], 1e-9);
  EXPECT_NEAR(fit.spread, ref[2], 1e-9);
  // The checks above compare the arithmetic with numpy; these two compare the result with the
  // field itself, where one magnitude of light is one magnitude in the catalogue. They would not
  // catch the same errors.
  EXPECT_NEAR(fit.slope, 1.0, 0.01);
  EXPECT_NEAR(fit.intercept, phototest::kFieldZeroPoint, 0.01);
  EXPECT_TRUE(view_.graph.HasLine());
  EXPECT_EQ(view_.graph.Title(), FormatText("Slope: %.3f   Std: %.3f mag", fit.slope, fit.spread));
  // The view must be given the graph's own limits; the first and last show that the four come in
  // the right order.
  EXPECT_EQ(view_.ranges[0], view_.graph.GetXMin());
  EXPECT_EQ(view_.ranges[3], view_.graph.GetYMax());
  EXPECT_FALSE(view_.graph.IsStatusShown());
  EXPECT_GT(host_.viewerReloads, 0);
}

TEST_F(CompStarFinderSearchTest, RejectionsAreMarkedOnTheCatalogueWhenPublished) {
  // Only stars from 12 to 13 pass; the marks appear with the results, not before.
  view_.texts = {"12", "13", "0", "65535", "0.5", "0.9", "0", "0", "100", "100", "10", "300", "15"};
  // Every star starts out marked, so the search has to clear the mark on those that pass as well
  // as set it on the others.
  for (CATALOG_STAR* s : field_.catalog().GetPhotometricStars()) s->flags |= CATALOG_STAR_FINDER_REJECTED;
  dlg_->OnRefresh();
  // The refresh reads the typed texts and shows them again in its own format, so 12 comes back as
  // 12.0.
  EXPECT_EQ(view_.texts[0], "12.0");
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg_->IsBusy(); }, 120));
  platform::DefaultPlainLoop().ProcessPending();
  int rejected = 0, passed = 0;
  for (const CSF_COMP_STAR& c : dlg_->Candidates()) {
    ASSERT_NE(c.pStar, nullptr);
    EXPECT_EQ((c.pStar->flags & CATALOG_STAR_FINDER_REJECTED) != 0, c.rejected);
    // Only the magnitude decides here: the fixture has switched the B-V limits off, so the 0.5 and
    // 0.9 in the texts have no effect. Both ends of the range pass.
    EXPECT_EQ(c.rejected, c.mag < 12 || c.mag > 13) << c.mag;
    (c.rejected ? rejected : passed)++;
  }
  // Without stars on both sides, the comparisons in the loop would prove only half of the rule.
  EXPECT_GT(rejected, 0);
  EXPECT_GT(passed, 0);
  EXPECT_EQ(view_.rows.size(), static_cast<size_t>(passed));
  // The numbers run from 0 without gaps over the rows shown, not over all candidates. The
  // selection below uses them.
  for (size_t i = 0; i < view_.rows.size(); ++i) EXPECT_EQ(view_.rows[i].num, static_cast<int>(i));
  S saved;
  ASSERT_TRUE(ReadCompStarFinderSettings(&saved));
  // The refresh also wrote the settings to the file, with the limit taken from the text.
  EXPECT_EQ(saved.magMin, 12.0);

  // Rows added to the active list stop at the first refusal.
  view_.selected = {0, 1, 2};
  dlg_->AddSelectedToActive();
  // The host refuses the second star, so the third is not offered: two calls for three selected
  // rows.
  EXPECT_EQ(host_.added.size(), 2u);
}

TEST_F(CompStarFinderSearchTest, TheRadiusKeepsTheStarsNearTheMarkersCentre) {
  // One and a half arcminutes round pixel (150, 150): 60 pixels at 1.5 arcseconds a pixel.
  dlg_->Toggle(&S::useRadius);
  dlg_->OnRadiusText("1.5");
  // The marker must be in place before the search, since without a centre the radius would reject
  // nothing.
  host_.hasMarker = true;
  host_.markerX = host_.markerY = 150;
  Search();
  int inside = 0, outside = 0;
  for (const CSF_COMP_STAR& c : dlg_->Candidates()) {
    double x = 0, y = 0;
    ASSERT_TRUE(field_.image().SkyToPixel(c.ra, c.dec, &x, &y));
    // The plate's pixels count from 1 at the first pixel's centre: centre 150.5 is pixel 151.
    const double pixels = std::hypot(x - 150.5, y - 150.5);
    // Stars from 57 to 63 pixels are left unjudged, so small differences between pixel distance
    // and angle on the sky do not decide the test at the 60 pixel edge.
    if (pixels < 57) {
      EXPECT_FALSE(c.rejected) << pixels;
      ++inside;
    } else if (pixels > 63) {
      EXPECT_TRUE(c.rejected) << pixels;
      ++outside;
    }
  }
  // Guards against an empty result, with which the loop would pass without checking a star.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

TEST_F(CompStarFinderSearchTest, RefusalsAndAFinderClosedMidSearch) {
  dlg_->StartSearch();
  ASSERT_TRUE(dlg_->IsBusy());
  // The second start must be refused with a message while the first search goes on.
  dlg_->StartSearch();
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Processing in progress; please wait.");
  // The flag is shared, so it can still be read after the dialog is gone and tells when the search
  // has ended.
  const std::shared_ptr<const std::atomic<bool>> busy = dlg_->BusyFlag();
  dlg_.reset();
  // The search ends on its own; its results are dropped.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !busy->load(); }, 120));
  // Declared before the finder so that it outlives it; the host hands out a pointer to it.
  StarCatalog empty(nullptr);
  host_.catalog = &empty;
  CCompStarFinderDlg finder(&host_);
  finder.Attach(&view_);
  finder.StartSearch();
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Please load star catalog.");
  // A refused start must not leave the finder busy, or a later search would be turned away as
  // well.
  EXPECT_FALSE(finder.IsBusy());
}

}  // namespace
