// The image statistics window offscreen, with the program's main object: the viewer's menu item
// opens it over the first sample frame with the sample catalogue loaded, Start collects rows into
// the report (a recording stand-in), the bar reaches 100, and a PNG grab of the window.
#include "astrometry/windows/wnd_img_stats.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "astrometry/catalog_codes.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/astrometry/img_stats_host.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/recording_img_stats_receiver.h"
#include "support/test_paths.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

fs::path ImgStatsSamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

// The report window's stand-in: its logic records the rows.
using RecordingReportController = LogicProbeController<testsupport::RecordingImgStatsReceiver>;

class ImgStatsWindowTest : public NorvexTest {
 protected:
  WndImgStats* Wnd() { return dynamic_cast<WndImgStats*>(norvex().getWindow("WndImgStats")); }
  testsupport::RecordingImgStatsReceiver* Report() {
    return core().WindowLogic<testsupport::RecordingImgStatsReceiver>("WndImgStatsReport");
  }
  // Pumps the event loop until pred holds or seconds passed.
  template <class Pred>
  static bool PumpUntil(Pred pred, int seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
      if (timer.elapsed() > seconds * 1000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  // The first sample frame as image 0 (its plate's reference point moved east by raShiftArcsec), the
  // sample catalogue loaded for it, and the viewer showing it.
  void ShowSampleField(testsupport::ImageHarness& harness, double raShiftArcsec, bool localAstrometryOff) {
    norvex().windowClasses().Register("WndImgStatsReport", Factory<RecordingReportController>());
    const fs::path frame = ImgStatsSamplesDir() / "demofield" / "frame000.fit";
    ASSERT_EQ(harness.Load(frame.string()), IMG_LOAD_OK);
    if (!harness.image().HasWCS()) {
      ASSERT_TRUE(harness.image().LoadWCSFromFile(frame.string()));
      harness.image().SetWCSValid(true);
    }
    core().SetImages({&harness.image()});
    SETTINGS_STARCATALOG s;
    InitStarCatalogSettings(&s);
    s.online = 0;
    s.kind = kCatalogKindEDR3;
    s.bandIndex = 0;  // G
    s.keepBrightest = 0;
    s.localAstrometryOff = localAstrometryOff ? 1 : 0;
    std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s",
                  (ImgStatsSamplesDir() / "catalog" / "gaia_edr3").c_str());
    ASSERT_TRUE(WriteStarCatalogSettings(s));
    ASSERT_TRUE(core().LoadStarCatalog(true));
    ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 30));
    ASSERT_EQ(core().GetStarCatalog()->GetFieldStars().size(), 120u);
    WCS_SOLUTION* wcs = harness.image().GetWCS();
    wcs->CRVAL1 += raShiftArcsec / 3600.0 / std::cos(wcs->CRVAL2 * M_PI / 180.0);
    core().ShowDlgImgViewer();
    Flush();
  }
  // Opens the window through the viewer's menu item, starts a collection and waits for its end.
  WndImgStats* CollectThroughTheMenu(const std::string& maxStars, int selection) {
    auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    if (viewer == nullptr) return nullptr;
    viewer->performMenuAction("onFileGenerateStats");
    Flush();
    WndImgStats* wnd = Wnd();
    if (wnd == nullptr) return nullptr;
    wnd->txtMaxStars()->setText(QString::fromStdString(maxStars));
    wnd->comboStarSelection()->setCurrentIndex(selection);
    wnd->btnStart()->click();
    if (!PumpUntil([&] { return Report() != nullptr && Report()->doneCount == 1; }, 60)) return nullptr;
    return wnd;
  }
  void CloseAll() {
    core().ShowCatalogWindow("WndImgStats", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
  }
};

TEST_F(ImgStatsWindowTest, ViewerMenuOpensItAndStartCollectsRowsIntoTheReport) {
  testsupport::ImageHarness harness(512, 512);
  ShowSampleField(harness, 0, false);
  if (HasFatalFailure()) return;
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onFileGenerateStats");
  Flush();
  WndImgStats* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_img_stats");
  EXPECT_EQ(wnd->txtMaxStars()->text().toStdString(), "2000");
  ASSERT_EQ(wnd->comboStarSelection()->count(), 2);
  EXPECT_EQ(wnd->comboStarSelection()->itemText(0).toStdString(), "Fixed");
  EXPECT_EQ(wnd->comboStarSelection()->itemText(1).toStdString(), "Random");
  EXPECT_EQ(wnd->comboStarSelection()->currentIndex(), 1);
  EXPECT_EQ(wnd->progress()->value(), 0);
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");

  std::vector<int> shown;
  QObject::connect(wnd->progress(), &QProgressBar::valueChanged, [&](int v) { shown.push_back(v); });
  wnd->txtMaxStars()->setText("40");
  wnd->comboStarSelection()->setCurrentIndex(0);
  wnd->btnStart()->click();
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Cancel");
  ASSERT_TRUE(PumpUntil([&] { return Report() != nullptr && Report()->doneCount == 1; }, 60));
  EXPECT_EQ(Report()->rows.size(), 40u);
  // The bar climbs to 100 without moving back while the workers report out of order, and is reset
  // when the collection ends.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back(), 0);
  shown.pop_back();
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(wnd->progress()->value(), 0);
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
  // The sample's stars are found where the plate puts them, with magnitudes near the catalogue's.
  for (const IMG_STAT& row : Report()->rows) {
    EXPECT_LT(row.MaxRes, 1.0);
    EXPECT_LT(std::hypot(row.ct_x - row.in_x, row.ct_y - row.in_y), 1.0);
  }

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "img_stats.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 50);

  CloseAll();
}

// The controller's host with a chosen worker count and the recording report.
class CountedImgStatsHost : public AppCoreImgStatsHost {
 public:
  int GetProcessorCount() override { return processors; }
  void PrepareReport() override {}
  CWnd* GetReportReceiver() override { return &report; }
  int processors = 6;
  testsupport::RecordingImgStatsReceiver report;
};

// The controls of the window, kept in memory.
class MemoryImgStatsView : public ImgStatsView {
 public:
  std::string GetMaxStarsText() const override { return "2000"; }
  void SetMaxStarsText(const std::string&) override {}
  void SetSelectionItems(const std::vector<std::string>&, int) override {}
  int GetSelectedIndex() const override { return 0; }
  void SetStartTitle(const std::string&) override {}
  void RaiseProgress(double) override {}
  void ResetProgress() override {}
};

TEST_F(ImgStatsWindowTest, RowsRecoverAPlantedPlateOffsetWithAnyWorkerCount) {
  testsupport::ImageHarness harness(512, 512);
  ShowSampleField(harness, 1.0, true);
  if (HasFatalFailure()) return;
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  std::vector<std::vector<std::pair<double, double>>> stars;
  for (const int workers : {6, 1}) {
    SCOPED_TRACE(workers);
    CountedImgStatsHost host;
    host.processors = workers;
    MemoryImgStatsView view;
    CImgStatsDlg dlg(&view, &host);
    dlg.OnStart();
    ASSERT_TRUE(PumpUntil([&] { return host.report.doneCount == 1; }, 60));
    EXPECT_EQ(dlg.GetWorkerCount(), workers);
    ASSERT_GT(host.report.rows.size(), 100u);
    std::vector<double> eRA, eDE, dMag;
    std::vector<std::pair<double, double>> sky;
    for (const IMG_STAT& row : host.report.rows) {
      eRA.push_back(row.eRA);
      eDE.push_back(row.eDE);
      dMag.push_back(row.dMag);
      EXPECT_NEAR(row.MaxRes, std::max(std::abs(row.eRA), std::abs(row.eDE)), 1e-12);
      sky.emplace_back(row.tRA, row.tDE);
    }
    // The header's reference point lies 1 arcsecond east of the truth, so every measured position
    // does; the magnitudes are calibrated on the frame's own catalogue stars.
    EXPECT_NEAR(median(eRA), -1.0, 0.05);
    EXPECT_NEAR(median(eDE), 0.0, 0.05);
    EXPECT_NEAR(median(dMag), 0.0, 0.05);
    std::sort(sky.begin(), sky.end());
    stars.push_back(sky);
  }
  EXPECT_EQ(stars[0], stars[1]);
  CloseAll();
}

}  // namespace
}  // namespace windowtest
