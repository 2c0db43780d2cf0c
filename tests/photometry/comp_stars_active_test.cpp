// The active comparison-star list: the duplicate and busy rules, the table's texts, the marks it
// leaves on the catalogue, the click that adds a catalogue star, its settings file, measurements
// calibrated against it (on a synthetic field, and on the bundled sample against photutils), and
// copies taken by measurement threads while the list changes.
#include "photometry/comp_stars_active_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "photometry/create_observation.h"
#include "photometry/comp_stars_active_host.h"
#include "photometry/comp_stars_test_host.h"
#include "photometry/synthetic_sky_field.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using phototest::SyntheticSkyField;

using TestHost = phototest::CompStarsTestHost;

class RecordingView : public CompStarsActiveView {
 public:
  std::vector<int> selections;
  void RowsReloaded(int rowToSelect) override { selections.push_back(rowToSelect); }
  std::optional<std::string> ChooseExportPath() override { return std::nullopt; }
  std::optional<std::string> ChooseImportPath() override { return std::nullopt; }
  CGraphCompStarCtrl* Graph() override { return nullptr; }
  std::vector<int> SelectedRows() override { return {}; }
  void UpdateMenuCheckboxes() override {}
};

CATALOG_STAR StarAt(double ra, double dec) {
  CATALOG_STAR s = MakeCatalogStar();
  s.ra = ra;
  s.dec = dec;
  s.magnitude = 12;
  return s;
}

std::string LastAlertText(const testsupport::RecordingMessageBox& alerts) {
  const auto all = alerts.Alerts();
  return all.empty() ? std::string() : all.back().request.text;
}

class CompStarsActiveTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingMessageBox alerts_;
  TestHost host_;
};

TEST_F(CompStarsActiveTest, StarsWithinHalfAnArcsecondAreOneStar) {
  CCompStarsActiveDlg list(&host_);
  const CATALOG_STAR first = StarAt(150.0, 20.0);
  ASSERT_EQ(list.AddCompStar(first, false), kCompStarAdded);
  struct Case {
    double offsetArcsec;
    int result;
  };
  // Offsets in declination, so that the separation is the offset itself.
  for (const Case& c : {Case{0.0, kCompStarRefusedDuplicate}, Case{0.5, kCompStarRefusedDuplicate},
                        Case{0.6, kCompStarAdded}, Case{-0.6, kCompStarAdded}}) {
    const size_t before = list.GetCount();
    const size_t alertsBefore = alerts_.Count();
    EXPECT_EQ(list.AddCompStar(StarAt(150.0, 20.0 + c.offsetArcsec / 3600), false), c.result) << c.offsetArcsec;
    if (c.result == kCompStarAdded) {
      EXPECT_EQ(list.GetCount(), before + 1);
      EXPECT_EQ(alerts_.Count(), alertsBefore);
    } else {
      EXPECT_EQ(list.GetCount(), before);
      EXPECT_EQ(LastAlertText(alerts_), "Comparison star is already in list.");
    }
  }
  // A position that cannot be compared counts as already listed.
  EXPECT_EQ(list.AddCompStar(StarAt(std::nan(""), 20.0), false), kCompStarRefusedDuplicate);
}

TEST_F(CompStarsActiveTest, EveryChangeIsRefusedWhileASeriesReadsTheList) {
  CCompStarsActiveDlg list(&host_);
  ASSERT_EQ(list.AddCompStar(StarAt(150.0, 20.0), false), kCompStarAdded);
  list.BeginBusyJob();
  EXPECT_EQ(list.AddCompStar(StarAt(151.0, 20.0), false), kCompStarRefusedBusy);
  EXPECT_EQ(LastAlertText(alerts_), "Please wait for processing to finish.");
  EXPECT_FALSE(list.ReplaceList({StarAt(152.0, 20.0), StarAt(153.0, 20.0)}));
  EXPECT_EQ(LastAlertText(alerts_), "Please wait for processing to finish.");
  list.MarkSelectedRows({0});
  list.RemoveMarked();
  EXPECT_EQ(LastAlertText(alerts_), "Please wait for processing to finish");
  list.SetCheckStar(true);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.GetCompStarList()[0].star.ra, 150.0);
  EXPECT_EQ(list.GetCompStarList()[0].star.flags & CATALOG_STAR_CHECK_STAR, 0);
  EXPECT_EQ(alerts_.Count(), 4u);
  list.EndBusyJob();
  // Idle again: the replacement takes the stars as they are, duplicates included.
  EXPECT_TRUE(list.ReplaceList({StarAt(152.0, 20.0), StarAt(152.0, 20.0)}));
  EXPECT_EQ(list.GetCount(), 2u);
}

TEST_F(CompStarsActiveTest, TableRowsAndTheirSelection) {
  CCompStarsActiveDlg list(&host_);
  RecordingView view;
  list.SetWnd(&view);
  list.RefreshTable();
  EXPECT_TRUE(list.GetRows().empty());
  ASSERT_EQ(view.selections, std::vector<int>{-1});  // no row: the graph shows "Ready."

  CATALOG_STAR named = StarAt(150.0, 20.0);
  std::snprintf(named.name, sizeof named.name, "%s", "000-BBC-123");
  named.bandMag[1] = 12345;  // B
  named.bandMag[2] = 11000;  // V, no R
  CATALOG_STAR red = StarAt(150.1, 20.0);
  red.bandMag[2] = 11000;
  red.bandMag[3] = 10500;  // V and R, no B
  red.magnitude = 10.25;
  list.AddCompStar(named, false);
  list.AddCompStar(red, false);
  list.RefreshTable();
  const auto& rows = list.GetRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].num, 0);
  EXPECT_EQ(rows[0].bv, "  1.345");
  EXPECT_EQ(rows[0].vr, "---");
  EXPECT_EQ(rows[0].ident, "000-BBC-123");
  EXPECT_EQ(rows[1].num, 1);
  EXPECT_EQ(rows[1].bv, "---");
  EXPECT_EQ(rows[1].vr, "  0.500");
  EXPECT_EQ(rows[1].ident, "---");
  EXPECT_EQ(rows[1].mag, 10.25);
  EXPECT_EQ(view.selections.back(), 1);  // the last row ends selected
  EXPECT_GE(host_.viewerRefreshes, 2);

  // Set as check star, then remove: only marked rows change; no selection removes nothing.
  list.MarkSelectedRows({1});
  list.SetCheckStar(true);
  EXPECT_FALSE(list.GetRows()[0].checkStar);
  EXPECT_TRUE(list.GetRows()[1].checkStar);
  list.MarkSelectedRows({});
  const size_t reloads = view.selections.size();
  list.RemoveMarked();
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(view.selections.size(), reloads + 1);  // still refreshed
  list.MarkSelectedRows({0});
  list.RemoveMarked();
  ASSERT_EQ(list.GetRows().size(), 1u);
  EXPECT_EQ(list.GetRows()[0].ra, 150.1);
  EXPECT_EQ(list.GetRows()[0].num, 0);
}

TEST_F(CompStarsActiveTest, CatalogueStarsCarryTheListsMarks) {
  SyntheticSkyField field;
  host_.catalog = &field.catalog();
  host_.first = &field.image();
  const CatalogStarRefs& photometric = field.catalog().GetPhotometricStars();
  ASSERT_GE(photometric.size(), 4u);
  photometric[3]->flags |= CATALOG_STAR_ACTIVE_COMP | CATALOG_STAR_CHECK_STAR;  // stale marks
  CCompStarsActiveDlg list(&host_);
  // The list's copies lie a fraction of a pixel off their catalogue stars.
  for (int i = 0; i < 2; ++i) {
    CATALOG_STAR copy = *photometric[static_cast<size_t>(i)];
    copy.dec += 0.4 / 3600;
    ASSERT_EQ(list.AddCompStar(copy, false), kCompStarAdded);
  }
  list.MarkSelectedRows({1});
  list.SetCheckStar(true);
  EXPECT_EQ(photometric[0]->flags & 0x90, CATALOG_STAR_ACTIVE_COMP);
  EXPECT_EQ(photometric[1]->flags & 0x90, 0x90);
  EXPECT_EQ(photometric[2]->flags & 0x90, 0);
  EXPECT_EQ(photometric[3]->flags & 0x90, 0);
  EXPECT_NE(photometric[0]->flags & CATALOG_STAR_PHOTOMETRIC, 0);  // other bits kept
  list.SetCheckStar(false);
  EXPECT_EQ(photometric[1]->flags & 0x90, CATALOG_STAR_ACTIVE_COMP);
  list.ClearList();
  list.RefreshTable();
  EXPECT_EQ(photometric[0]->flags & 0x90, 0);

  EXPECT_TRUE(list.GetCompStarList().empty());
  list.AppendCopy(*photometric[0]);
  const CompStarList copy = list.GetCompStarList();
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].star.ra, photometric[0]->ra);
}

TEST_F(CompStarsActiveTest, AClickAddsTheCatalogueStarWithinFivePixels) {
  SyntheticSkyField field;
  host_.catalog = &field.catalog();
  host_.first = &field.image();
  const CATALOG_STAR target = *field.catalog().GetPhotometricStars()[0];
  const double pixel = field.image().GetPixelScale() / 3600;
  // Nothing within five pixels: a message, no window.
  EXPECT_FALSE(AddCompStarAt(host_, target.ra, target.dec + 40 * pixel));
  EXPECT_EQ(LastAlertText(alerts_), "There is no catalog star at this location");
  EXPECT_EQ(host_.shows, 0);
  // A window that cannot be made: nothing added, no message.
  host_.windowOpens = false;
  const size_t alertsBefore = alerts_.Count();
  EXPECT_FALSE(AddCompStarAt(host_, target.ra, target.dec + 3 * pixel));
  EXPECT_EQ(alerts_.Count(), alertsBefore);
  // Three pixels off: the star is added to the window opened for it, chart identifier and all.
  host_.windowOpens = true;
  host_.chartWindowOpen = true;
  host_.chartId = "X26153ABC";
  ASSERT_TRUE(AddCompStarAt(host_, target.ra, target.dec + 3 * pixel));
  ASSERT_NE(host_.dlg, nullptr);
  EXPECT_EQ(host_.dlg->chartId, "X26153ABC");
  ASSERT_EQ(host_.dlg->GetRows().size(), 1u);
  EXPECT_EQ(host_.dlg->GetRows()[0].ra, target.ra);
  EXPECT_EQ(host_.dlg->GetRows()[0].dec, target.dec);
  // The same star again is refused; an empty chart identifier replaces the last one.
  host_.chartId.clear();
  EXPECT_FALSE(AddCompStarAt(host_, target.ra, target.dec));
  EXPECT_EQ(LastAlertText(alerts_), "Comparison star is already in list.");
  const CATALOG_STAR other = *field.catalog().GetPhotometricStars()[1];
  ASSERT_TRUE(AddCompStarAt(host_, other.ra, other.dec));
  EXPECT_EQ(host_.dlg->chartId, "");
  // Reference stars of a stored measurement never touch the chart identifier.
  host_.dlg->chartId = "KEPT";
  const CatalogStarList refStars = {*field.catalog().GetPhotometricStars()[2], other};
  host_.dlg->AddFromObservation(&refStars);
  host_.dlg->AddFromObservation(nullptr);
  EXPECT_EQ(host_.dlg->GetCount(), 3u);
  EXPECT_EQ(host_.dlg->chartId, "KEPT");
}

TEST_F(CompStarsActiveTest, SettingsFileAgainstBytesWrittenByHand) {
  testsupport::ScopedAppData appData;
  SETTINGS_COMP_STARS_ACTIVE s;
  EXPECT_FALSE(ReadCompStarsActiveSettings(&s));  // missing: graph kind 1, scaling 1
  EXPECT_EQ(s.graphKind, 1);
  EXPECT_EQ(s.scaling, 1);

  const std::vector<uint8_t> stored = {0xFF, 0xFF, 0x01, 0x00,  // version word 0x1FFFF
                                       0x04, 0x00, 0x00, 0x00,  // graph kind 4: against the median
                                       0x02, 0x00, 0x00, 0x00,  // scaling 2: two magnitudes
                                       0, 0, 0, 0, 0, 0, 0, 0};
  testsupport::WriteBytes(appData.File(kCompStarsActiveSettingsFile), stored);
  ASSERT_TRUE(ReadCompStarsActiveSettings(&s));
  EXPECT_EQ(s.graphKind, kCompGraphAgainstMedian);
  EXPECT_EQ(s.scaling, kCompScaleTwoMag);
  ASSERT_TRUE(WriteCompStarsActiveSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(appData.File(kCompStarsActiveSettingsFile)), stored);

  std::vector<uint8_t> shortFile(stored.begin(), stored.end() - 1);
  std::vector<uint8_t> foreign = stored;
  foreign[2] = 0x02;  // 0x2FFFF
  for (const auto& bytes : {shortFile, foreign}) {
    testsupport::WriteBytes(appData.File(kCompStarsActiveSettingsFile), bytes);
    EXPECT_FALSE(ReadCompStarsActiveSettings(&s));
    EXPECT_EQ(s.graphKind, 1);
    EXPECT_EQ(s.scaling, 1);
  }
}

// The list's stars calibrate a measurement: on the synthetic field, whose catalogue follows a zero
// point of 22.5, five listed stars give it back, and a check star among them changes nothing.
TEST_F(CompStarsActiveTest, MeasurementsCalibrateAgainstTheListsCopy) {
  SyntheticSkyField field;
  host_.catalog = &field.catalog();
  host_.first = &field.image();
  CCompStarsActiveDlg list(&host_);
  const CatalogStarRefs& photometric = field.catalog().GetPhotometricStars();
  for (size_t i = 0; i < 5; ++i) ASSERT_EQ(list.AddCompStar(*photometric[i], false), kCompStarAdded);
  CompStarList active = list.GetCompStarList();
  ASSERT_EQ(active.size(), 5u);
  const OBSERVATION_CONTEXT c = field.Context();
  CREATE_OBS_INPUTS in = field.AtTarget(field.image().GetPixels());
  CompStarList used;
  in.activeCompStars = &active;
  in.usedCompStars = &used;
  CREATE_OBS_RESULT five;
  ASSERT_EQ(CreateObservation(c, in, &five), kCreateObsOk);
  EXPECT_EQ(used.size(), 5u);
  EXPECT_NEAR(five.photometry.zeroPoint, phototest::kFieldZeroPoint, 0.02);

  list.MarkSelectedRows({4});
  list.SetCheckStar(true);
  active = list.GetCompStarList();
  CREATE_OBS_RESULT withCheck;
  ASSERT_EQ(CreateObservation(c, in, &withCheck), kCreateObsOk);
  CompStarList four(active.begin(), active.begin() + 4);
  in.activeCompStars = &four;
  CREATE_OBS_RESULT fourOnly;
  ASSERT_EQ(CreateObservation(c, in, &fourOnly), kCreateObsOk);
  EXPECT_EQ(withCheck.photometry.zeroPoint, fourOnly.photometry.zeroPoint);
  EXPECT_EQ(withCheck.photometry.magError, fourOnly.photometry.magError);
}

// Two measuring threads take copies while the main thread adds stars: every copy is a whole list
// of whole records, and a change is refused while a series is marked busy.
TEST_F(CompStarsActiveTest, CopiesTakenWhileTheListGrowsAreWhole) {
  CCompStarsActiveDlg list(&host_);
  ASSERT_EQ(list.AddCompStar(StarAt(150.0, 20.0), false), kCompStarAdded);
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0}, copies{0};
  auto measure = [&] {
    while (!stop.load()) {
      const CompStarList copy = list.GetCompStarList();
      for (size_t i = 0; i < copy.size(); ++i) {
        // Star i lies at RA 150 + i with its index as magnitude.
        if (copy[i].star.ra != 150.0 + static_cast<double>(i) || copy[i].star.magnitude != static_cast<double>(i)) ++torn;
      }
      ++copies;
    }
  };
  CATALOG_STAR zero = StarAt(150.0, 20.0);
  zero.magnitude = 0;
  list.ReplaceList({zero});
  std::thread a(measure), b(measure);
  for (int i = 1; i < 200; ++i) {
    CATALOG_STAR s = StarAt(150.0 + i, 20.0);
    s.magnitude = i;
    ASSERT_EQ(list.AddCompStar(s, false), kCompStarAdded);
  }
  list.BeginBusyJob();
  EXPECT_EQ(list.AddCompStar(StarAt(10.0, 10.0), false), kCompStarRefusedBusy);
  list.EndBusyJob();
  while (copies.load() < 10) std::this_thread::yield();
  stop = true;
  a.join();
  b.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(list.GetCount(), 200u);
}

fs::path SamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

// Five of the sample's catalogue stars, added as the user adds them, calibrate frame 0 to the zero
// point photutils and astropy give for the same stars.
TEST(CompStarsActiveSample, FiveListedStarsGiveThePhotutilsZeroPoint) {
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  testsupport::DemoFieldSet set;
  CImgData& frame = set.Frame(0);
  StarCatalog catalog(nullptr);
  catalog.SetSettings(testsupport::CatalogTestSettings(kCatalogKindEDR3, false,
                                                       (SamplesDir() / "catalog" / "gaia_edr3").string()));
  ASSERT_TRUE(catalog.LoadCatalogForImages(set.Images()));
  ASSERT_TRUE(catalog.ReduceStarsForImage(&frame));

  // Five stars of 13th to 15th magnitude well inside the frame, brightest first.
  std::vector<const CATALOG_STAR*> chosen;
  CatalogStarRefs candidates = catalog.GetPhotometricStars();
  std::sort(candidates.begin(), candidates.end(),
            [](const CATALOG_STAR* a, const CATALOG_STAR* b) { return a->magnitude < b->magnitude; });
  for (const CATALOG_STAR* s : candidates) {
    double x = 0, y = 0;
    frame.SkyToPixel(s->ra, s->dec, &x, &y);
    if (s->magnitude < 13 || s->magnitude > 15 || x < 40 || y < 40 || x > 472 || y > 472) continue;
    chosen.push_back(s);
    if (chosen.size() == 5) break;
  }
  ASSERT_EQ(chosen.size(), 5u);

  TestHost host;
  host.catalog = &catalog;
  host.first = &frame;
  CCompStarsActiveDlg list(&host);
  std::vector<std::string> args = {(SamplesDir() / "demofield" / "frame000.fit").string(),
                                   (SamplesDir() / "catalog" / "gaia_edr3").string()};
  for (const CATALOG_STAR* s : chosen) {
    ASSERT_EQ(list.AddCompStar(*s, false), kCompStarAdded);
    char text[40];
    std::snprintf(text, sizeof text, "%.9f", s->ra);
    args.push_back(text);
    std::snprintf(text, sizeof text, "%.9f", s->dec);
    args.push_back(text);
  }

  OBSERVATION_CONTEXT c;
  c.reference = &frame;
  c.indexImage = &frame;
  c.catalog = &catalog;
  InitApertureSettings(&c.aperture);
  InitObservatoryInfo(c.observatory);
  InitSkyBkgndSettings(&c.sky);
  int x = 0, y = 0;
  set.MoverPosition(0, 0, &x, &y);
  const double mx = x + 0.5, my = y + 0.5;
  const CompStarList active = list.GetCompStarList();
  CREATE_OBS_INPUTS in;
  in.knownX = &mx;
  in.knownY = &my;
  in.centroidPixels = in.targetPixels = in.fieldPixels = frame.GetPixels();
  in.imageIndex = 0;
  in.activeCompStars = &active;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  ASSERT_TRUE(r.photometry.calibrated);

  const platform::ChildResult py = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "photometry" / "comp_star_zero_point_reference.py", args);
  ASSERT_TRUE(py.Succeeded()) << py.err << py.error;
  const std::vector<double> reference = testsupport::NumbersOf(py.out);
  ASSERT_EQ(reference.size(), 1u) << py.out;
  EXPECT_NEAR(r.photometry.zeroPoint, reference[0], 0.02);
}

}  // namespace
