// The standard-pairs window's logic through a recording view: pairing radius
// from image 0, pop-ups, table rows, flags from the graph and the settings
// written by the refresh button.
#include "transforms/std_mag_pairs_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/observatory_info.h"
#include "image/wcs_solution.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/star_field.h"
#include "transforms/apply_transforms.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/std_coefficients_dlg.h"
#include "transforms/transform_names.h"

namespace {

// Stands in for the real window: setters store what the dialog sends and getters return the stored
// members. A test plays the user by writing type, quantity or limits directly and then calling the
// matching dialog handler, because changing a member alone notifies nobody.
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
    // Texts accumulate while the shown flag is overwritten, so a test can read the last text even
    // after the status has been hidden.
    statuses.push_back(t), statusShown = s;
  }

  std::vector<std::string> types, quantities, sizes, limits, statuses;
  // The -1 start values tell "the dialog set no selection" apart from the valid index 0.
  int type = -1, quantity = -1, size = -1, reloads = 0, marker = 0;
  bool statusShown = true;
  StdPairGraphData graph;
};

class TextCoefficientsView : public StdCoefficientsView {
public:
  void SetOutputText(const std::string &t) override { text = t; }
  void AddOutputLine(const std::string &l) override { text += l + "\n"; }
  std::string GetOutputText() const override { return text; }
  // An empty optional means no path was chosen; the test that needs a saved file calls SaveText
  // with its own path.
  std::optional<std::string> ChooseSavePath() override { return {}; }
  std::string text;
};

class NoProfileHost : public StdCoefficientsHost {
public:
  bool GetObservatoryLabel(std::string *) override { return false; }
};

// Owns a real CStdCoefficientsDlg, so the generate tests can inspect the coefficients and text the
// pairs window hands over. The counter shows how often that window was asked for.
class FakePairsHost : public StdMagPairsHost {
public:
  CStdCoefficientsDlg *ShowWndStdCoefficients() override {
    ++coefficientWindows;
    return &coefficients;
  }
  TextCoefficientsView coefficientsView;
  NoProfileHost profile;
  // Holds the addresses of profile and coefficientsView, so both must stay declared above it:
  // members are constructed in declaration order and destroyed in reverse.
  CStdCoefficientsDlg coefficients{&profile, &coefficientsView};
  int coefficientWindows = 0;
  const std::vector<STD_MEASUREMENT> *GetStdMeasurements() override {
    // Null stands for no measurement list at all, which is a different case from an existing but
    // empty vector.
    return open ? &measurements : nullptr;
  }
  double GetFirstImagePixelScale() override { return scale; }
  std::vector<STD_MEASUREMENT> measurements;
  bool open = true;
  double scale = 0;
};

// Builds one measurement at a fixed right ascension, so declination alone decides whether two of
// them lie close enough to pair. Errors are the same for each one, which keeps the expected
// signal-to-noise and fit errors easy to work out.
STD_MEASUREMENT Measured(int filter, double date, double stdMag, double instMag,
                         double dec = 20.0) {
  STD_MEASUREMENT m;
  // Zeroes the fields the helper does not set, so no test depends on indeterminate memory.
  std::memset(&m, 0, sizeof m);
  m.filter = filter, m.date = date, m.stdMag = stdMag, m.instMag = instMag,
  m.ra = 10.0, m.dec = dec;
  m.errStd = 0.01, m.errInst = 0.005, m.adu = 1000;
  return m;
}

class StdMagPairsDlgTest : public ::testing::Test {
protected:
  // Points the application data directory at a temporary one before a dialog exists, so settings
  // stored by one test cannot reach another. The default limits expected below depend on that.
  StdMagPairsDlgTest() : appData_("NORVEX_APPDATA", dir_.str()) {
    platform::MarkMainThread();
  }
  // Must stay above appData_, whose initialiser reads dir_.str(). The reverse destruction order
  // also ends the environment override before the directory object goes.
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
  // With no pairs the labels turn to text, yet the title keeps its number format with a zero slope
  // and R2.
  EXPECT_EQ(view_.graph.xLabel, "no data");
  EXPECT_EQ(view_.graph.yLabel, "no data");
  EXPECT_EQ(view_.graph.title, "Slope: 0.000   R2: 0.000");
  EXPECT_EQ(view_.limits,
            (std::vector<std::string>{"50.00", "900.00", "0", "45000"}));
  EXPECT_EQ(view_.size, 2);
  EXPECT_EQ(view_.statuses.back(), "Loading complete");
  // The view starts with statusShown true, so false here proves that the dialog hid the status
  // itself.
  EXPECT_FALSE(view_.statusShown);
}

TEST_F(StdMagPairsDlgTest,
       TheRadiusIsFivePixelsOfImageZeroOrFiveArcsecondsWithoutOne) {
  // The V star lies 7" from the B star: a pair at 1.5"/px, none at 1"/px or
  // with no image.
  for (const auto &[scale, pairs] :
       {std::pair{1.5, 1u}, std::pair{1.0, 0u}, std::pair{0.0, 0u}}) {
    // Five pixels at 1.5 give 7.5", which reaches the star 7" away; at 1.0 they give 5", which
    // does not. A scale of 0 means no image.
    host_.scale = scale;
    host_.measurements = {Measured(kFilterB, 100, 10.5, -3),
                          Measured(kFilterV, 100, 10.0, -4, 20.0 + 7.0 / 3600)};
    CStdMagPairsDlg dlg(&view_, &host_);
    dlg.InitWindow();
    EXPECT_EQ(dlg.Pairs().size(), pairs) << scale;
    // A missing scale is reported as 1.0, so the same five-pixel rule then yields 5" without a
    // separate case.
    EXPECT_EQ(dlg.PixelScale(), scale > 0 ? scale : 1.0);
  }
}

// Walks one dialog through its states in sequence, so each step relies on the flags left by the
// one before. Three positions give three B-V pairs, and the single R measurement adds one V-R pair
// at the first position.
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
  // The second star gives 12.0 - 11.2 = 0.8 for the standard colour and -1.2 + 2.1 = 0.9 for the
  // instrumental one.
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
  // The title carries the slope and R2, so comparing it as text shows whether the fit changed.
  const std::string before = view_.graph.title;
  dlg.SetSelectedFlags(true, false);
  ASSERT_EQ(dlg.Rows().size(), 2u);
  // Rows are renumbered after filtering: the former third pair, with 11.0 - 10.8 = 0.2, is now
  // number 2.
  EXPECT_EQ(dlg.Rows()[1].Num, "2");
  EXPECT_EQ(dlg.Rows()[1].UpperF1F2, "0.2000");
  EXPECT_EQ(view_.graph.points.size(), 3u);
  EXPECT_NE(view_.graph.title, before);
  // Applying the flags also clears the selection, so a later call does not act on the same pairs
  // again by accident. The delete step therefore has to select the pair anew.
  for (const auto &p : dlg.Pairs())
    EXPECT_FALSE(p.selected);

  // "Delete" takes it out of the graph too; the restore button brings it back.
  for (auto &p : dlg.Pairs())
    p.selected = p.deactivated;
  dlg.SetSelectedFlags(true, true);
  EXPECT_EQ(view_.graph.points.size(), 2u);
  dlg.RestoreAll();
  // Restoring clears both deactivation and deletion; the title must return to its first text
  // because the fit again uses the same three points.
  EXPECT_EQ(dlg.Rows().size(), 3u);
  EXPECT_EQ(view_.graph.title, before);

  // Another type refills the quantities.
  view_.type = 1;
  // The handler reads the selected type back from the view, so view_.type has to be set before the
  // call.
  dlg.OnPopUpHorz();
  EXPECT_EQ(view_.quantities, (std::vector<std::string>{"v-r", "V-v", "R-r"}));
  ASSERT_EQ(dlg.Rows().size(), 1u);
  EXPECT_EQ(dlg.Rows()[0].Type, "V-R");
}

// The first dialog lives in an inner scope so that it is gone before the second opens. What the
// second shows can then come only from stored settings, not from shared dialog state.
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
    // The marker size is the pop-up index plus one.
    EXPECT_EQ(view_.marker, 6);
  }
  CStdMagPairsDlg reopened(&view_, &host_);
  reopened.InitWindow();
  // Limits come back reformatted: "10" gains two decimals, and the unreadable "abc" was taken as
  // 0.
  EXPECT_EQ(view_.limits,
            (std::vector<std::string>{"10.00", "150.00", "0", "999"}));
  // The size was picked after the refresh, so it has to be kept without another press of the
  // button.
  EXPECT_EQ(view_.size, 5);
}

TEST_F(StdMagPairsDlgTest, GenerateFitsEveryQuantityOfEveryTypePresent) {
  // Three B-V stars, V = 11, B - V = c: b = B - 21 - 0.05 c, v = V - 21 +
  // 0.03 c, so b - v = 0.92 c, B - b = 21 + 0.05 c, V - v = 21 - 0.03 c. The
  // first star also has an R measurement: one V-R pair alone.
  const double colours[] = {0.2, 0.6, 1.1};
  for (int i = 0; i < 3; ++i) {
    // Stars are 0.01 degrees, or 36", apart, well beyond the 5" radius used when the host scale is
    // 0, so measurements of different stars cannot pair.
    const double c = colours[i], dec = 20 + 0.01 * i;
    host_.measurements.push_back(
        Measured(kFilterB, 100, 11 + c, -10 + 0.95 * c, dec));
    // The V date differs from the B date, so this also checks that pairing does not need equal
    // dates.
    host_.measurements.push_back(
        Measured(kFilterV, 160, 11, -10 + 0.03 * c, dec));
  }
  host_.measurements.push_back(Measured(kFilterR, 220, 10.6, -10.2, 20));
  CStdMagPairsDlg dlg(&view_, &host_);
  dlg.InitWindow();
  ASSERT_EQ(view_.types, (std::vector<std::string>{"B-V", "V-R"}));
  view_.quantity = 2; // "V-v" is shown while generating
  dlg.OnPopUpVert();
  dlg.SetSelectedFlags(false, false);
  // Generating must replace the list, not extend it; a surviving "stale" entry would break the
  // size check below.
  host_.coefficients.AddCoefficient("stale", 9, 9, 9);

  dlg.OnGenerate();
  // The coefficients window is requested once for the whole run, not once per coefficient.
  EXPECT_EQ(host_.coefficientWindows, 1);
  // Each error joins the two errors in the plotted quantity: b-v has two instrumental ones, about
  // 0.0071, while B-b has one standard and one instrumental, about 0.0112.
  const double colourErr = std::hypot(0.005, 0.005),
               magErr = std::hypot(0.01, 0.005);
  // Order matters, since results are compared by index: for each type the colour term comes first,
  // then the two magnitude terms. The colour term is the reciprocal of the b-v slope, 1 / 0.92 =
  // 1.087. A lone V-R pair fixes no slope, so its terms are 0 with R2 0, and the reciprocal must
  // not be taken of zero.
  const struct {
    const char *name;
    double value, error, rSquared;
  } expected[] = {{"Tbv", 1 / 0.92, colourErr, 1}, {"Tb_bv", 0.05, magErr, 1},
                  {"Tv_bv", -0.03, magErr, 1},     {"Tvr", 0, colourErr, 0},
                  {"Tv_vr", 0, magErr, 0},         {"Tr_vr", 0, magErr, 0}};
  const auto &got = host_.coefficients.Coefficients();
  ASSERT_EQ(got.size(), std::size(expected));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_STREQ(got[i].name, expected[i].name);
    EXPECT_NEAR(got[i].coefficient, expected[i].value, 1e-9) << i;
    EXPECT_NEAR(got[i].error, expected[i].error, 1e-12) << i;
    EXPECT_NEAR(got[i].rSquared, expected[i].rSquared, 1e-9) << i;
  }
  EXPECT_NE(host_.coefficientsView.text.find("\nTbv= 1.087\n"),
            std::string::npos);

  // The window shows what it showed before.
  EXPECT_EQ(view_.type, 0);
  EXPECT_EQ(view_.quantity, 2);
  EXPECT_EQ(view_.graph.yLabel, "V-v");
  EXPECT_EQ(dlg.Rows().size(), 3u);
  EXPECT_NEAR(dlg.LastFit().slope, -0.03, 1e-9);
}

namespace {

// Passes the engine's job messages back to it, as the apply-transforms window does.
class ChainEngineDriver : public CWnd {
public:
  // Borrowed, not owned. It stays null until the test has built the engine, and messages arriving
  // before then are ignored.
  CApplyTransforms *engine = nullptr;
  void HandleMessage(int code, int64_t wParam, int64_t) override {
    // The engine does not advance by itself here: a finished job with wParam 0 leads to the next
    // chart, and one with wParam 1 starts the processing.
    if (code != MSG_JOB_FINISHED || !engine)
      return;
    if (wParam == 0)
      engine->DownloadNextChart();
    if (wParam == 1)
      engine->Process();
  }
};

// Pixel position, V magnitude and B-V colour of one star; its B magnitude is v + bv.
struct ChainStar {
  double x, y, v, bv;
};

} // namespace

// B and V frames of a synthetic standard field whose instrumental magnitudes
// carry b = B + zb - 0.05 (B - V) and v = V + zv + 0.03 (B - V): the pairs give
// the coefficients, which the transform engine applies to a target measured on
// the same frames against a comparison star of the field.
TEST_F(StdMagPairsDlgTest, SyntheticFramesGiveTheTermsAndTheTargetsMagnitudes) {
  constexpr int kWidth = 200, kHeight = 160;
  // The constants shift only the intercepts: b - v becomes 0.5 + 0.92 (B - V), whose slope is the
  // same as without them. The fitted terms therefore do not depend on their values.
  constexpr double kZb = 0.3, kZv = -0.2, kZeroPoint = 22.5;
  const WCS_SOLUTION wcs =
      testsupport::CatalogTanPlate(kWidth, kHeight, 150, 20, 1.5);
  StdMeasureContext context;
  // The context keeps a pointer to wcs, so wcs must outlive it.
  context.width = kWidth, context.height = kHeight, context.wcs = &wcs;
  context.pixelScale = 1.5;
  InitApertureSettings(&context.aperture);
  InitSkyBkgndSettings(&context.sky);
  InitObservatoryInfo(context.observatory);
  context.observatory.camera_gain = 1;

  // The standards, then the target (last); the comparison star is standard 8,
  // 0.75 bluer than the target.
  const std::vector<ChainStar> stars = {
      {45, 45, 9.8, 0.05},  {80, 45, 10.4, 1.15},  {115, 45, 10.1, 0.45},
      {150, 45, 9.7, 0.8},  {45, 80, 10.5, 0.25},  {115, 80, 10.0, 0.6},
      {150, 80, 10.3, 1.0}, {45, 115, 9.9, 0.95},  {115, 115, 10.2, 0.15},
      {150, 115, 9.6, 0.7}, {80, 115, 10.6, 1.25}, {80, 80, 10.35, 0.9}};
  // kTarget is both the target's index, 11, and the number of standards before it, so the target
  // has to stay last in the list.
  const size_t kTarget = stars.size() - 1, kComp = 8;
  std::vector<STD_FIELD_STAR> standards;
  // The target gets an entry too, so it is measured by the same routine as the standards; it is
  // left out later, when the host's list is filled.
  for (const ChainStar &s : stars) {
    STD_FIELD_STAR star = NewStdStar();
    const std::array<double, 2> sky = WcsPixelToSky(wcs, s.x, s.y);
    star.ra = sky[0], star.dec = sky[1];
    star.magV = s.v, star.errV = 0.01;
    star.magB = s.v + s.bv, star.errB = 0.01;
    standards.push_back(star);
  }
  // Frame 0 through B (designation 1), frame 1 through V (2).
  std::vector<STD_MEASUREMENT> measured[2];
  for (int frame = 0; frame < 2; ++frame) {
    std::vector<testsupport::SyntheticStar> rendered;
    for (const ChainStar &s : stars) {
      const double inst = frame == 0 ? s.v + s.bv + kZb - 0.05 * s.bv
                                     : s.v + kZv + 0.03 * s.bv;
      // Brightness follows the magnitude law, with magnitude 22.5 giving 1. The first star in V
      // has 9.8 - 0.2 + 0.0015 = 9.6015 and so about 144,000.
      rendered.push_back({s.x + 0.5, s.y + 0.5,
                          std::pow(10, -0.4 * (inst - kZeroPoint)), 1.2});
    }
    testsupport::StarFieldOptions options;
    options.width = kWidth, options.height = kHeight;
    // A different seed per frame keeps the noise in B and V from being identical.
    options.sky = 100, options.noise = 1, options.seed = 11 + frame;
    const std::vector<uint16_t> pixels =
        testsupport::RenderStarField(options, rendered);
    for (const STD_FIELD_STAR &star : standards) {
      const auto m = MeasureStdStar(context, pixels.data(), frame, 1 + frame,
                                    1000.0 + 60 * frame, star);
      // Stops before the optional is dereferenced empty. It also keeps measured[frame] in step
      // with stars, which the later lookups by kComp and kTarget need.
      ASSERT_TRUE(m.has_value());
      measured[frame].push_back(*m);
    }
  }
  for (int frame = 0; frame < 2; ++frame)
    for (size_t i = 0; i < kTarget; ++i)
      host_.measurements.push_back(measured[frame][i]);
  // Gives a pairing radius of five pixels, while neighbouring stars are at least 35 pixels apart,
  // so each B measurement can meet only its own V.
  host_.scale = 1.5;

  CStdMagPairsDlg dlg(&view_, &host_);
  dlg.InitWindow();
  ASSERT_EQ(view_.types, std::vector<std::string>{"B-V"});
  ASSERT_EQ(dlg.Rows().size(), kTarget) << "every standard is paired and kept";
  dlg.OnGenerate();
  const auto &coefficients = host_.coefficients.Coefficients();
  ASSERT_EQ(coefficients.size(), 3u);
  EXPECT_STREQ(coefficients[0].name, "Tbv");
  // The tolerance leaves room for pixel noise, as these magnitudes are measured from rendered
  // frames and not entered exactly.
  EXPECT_NEAR(coefficients[0].coefficient, 1 / 0.92, 0.005);
  EXPECT_STREQ(coefficients[1].name, "Tb_bv");
  EXPECT_NEAR(coefficients[1].coefficient, 0.05, 0.005);
  EXPECT_STREQ(coefficients[2].name, "Tv_bv");
  EXPECT_NEAR(coefficients[2].coefficient, -0.03, 0.005);

  // Saved as the window saves it, then applied to the target's B and V rows:
  // MAG is the target's instrumental magnitude moved by the comparison star's
  // zero point; CMAGINS and CREFMAG carry the comparison star.
  const std::string coefficientsPath = (dir_ / "coefficients.txt").string();
  ASSERT_TRUE(host_.coefficients.SaveText(coefficientsPath));
  // The column order is shared with the row format below and with the result parser, which reads
  // MAG, FILT and TRANS at indexes 2, 4 and 5.
  std::string text = "#TYPE=EXTENDED\r\n#DELIM=tab\r\n#NAME\tDATE\tMAG\tMERR\t"
                     "FILT\tTRANS\tMTYPE\tCNAME\tCMAG\tKNAME\tKMAG\tAMASS\t"
                     "GROUP\tCHART\tNOTES\r\n";
  const char *filters[2] = {"B", "V"};
  for (int frame = 0; frame < 2; ++frame) {
    const double compStd = frame == 0 ? stars[kComp].v + stars[kComp].bv
                                      : stars[kComp].v;
    const double compInst = measured[frame][kComp].instMag;
    const double mag = measured[frame][kTarget].instMag + compStd - compInst;
    char row[400];
    // TRANS goes in as NO, so the YES expected in the results shows that the engine handled the
    // row.
    std::snprintf(row, sizeof row,
                  "TARGET\t%.6f\t%.4f\t0.010\t%s\tNO\tSTD\tCOMP\tna\tna\tna\t1."
                  "1\t1\tna\tCMAGINS=%.4f|CREFMAG=%.4f|\r\n",
                  2460000.5 + 0.001 * frame, mag, filters[frame], compInst,
                  compStd);
    text += row;
  }
  // Has to exist before Start. The settings name only the coefficients file, so this one is found
  // by its fixed name in the application data directory.
  testsupport::WriteBinaryFile(dir_ / "temp_transform_obs_file.txt", text);

  // Declared before the engine, so the window that m_pWndNotify points to outlives it. The two are
  // linked in both directions, and both links must be set before Start.
  ChainEngineDriver driver;
  CApplyTransforms engine;
  driver.engine = &engine;
  engine.m_pWndNotify = &driver;
  SETTINGS_APPLY_TRANSFORMS settings = DefaultApplyTransformsSettings();
  settings.coefficientsFromFile = 1;
  std::snprintf(settings.coefficientsPath, sizeof settings.coefficientsPath,
                "%s", coefficientsPath.c_str());
  ASSERT_TRUE(engine.Start(settings));
  // Waits for both conditions because downloading and processing are separate stages, and one may
  // be idle while the other is still due.
  platform::DefaultPlainLoop().RunUntil(
      [&] { return !engine.IsRunning() && !engine.IsDownloading(); }, 60);
  // Delivers messages still queued when the wait ended, before the result file is read.
  platform::DefaultPlainLoop().ProcessPending();

  std::istringstream results(
      testsupport::ReadBinaryFile(dir_ / "transform_results.txt"));
  std::map<std::string, double> transformed;
  for (std::string line; std::getline(results, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string f; std::getline(row, f, '\t');)
      fields.push_back(f);
    ASSERT_GE(fields.size(), 6u) << line;
    EXPECT_EQ(fields[5], "YES");
    // Keyed by filter, so the size check below shows that both B and V came through. It also keeps
    // operator[] from quietly adding a zero for a missing filter.
    transformed[fields[4]] = std::atof(fields[2].c_str());
  }
  ASSERT_EQ(transformed.size(), 2u);
  // The tolerance is tight enough to prove the correction. Untransformed, the 0.75 colour
  // difference would leave B off by 0.05 * 0.75 = 0.0375 and V by 0.03 * 0.75 = 0.0225.
  EXPECT_NEAR(transformed["B"], stars[kTarget].v + stars[kTarget].bv, 0.01);
  EXPECT_NEAR(transformed["V"], stars[kTarget].v, 0.01);
}
