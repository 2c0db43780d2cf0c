// The uncertainty plot and the apply-object window offscreen through the program, both opened from
// the image viewer over a plate-solved frame: the viewer's overlay settings "Apply Object..." finds
// (433) Eros of the real NEA excerpt and applies it (the stand-in orbit program receives it and its
// answer fills the overlay's object panel), and
// View > "Uncertainty Plot" plots variants of Eros served by a loopback CGI stand-in, whose points
// the viewer draws; each window grabbed to PNG.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/settings_find_orb.h"
#include "orbits/settings_orbital_elements.h"
#include "orbits/windows/wnd_apply_object_data.h"
#include "orbits/windows/wnd_uncertainty_plot.h"
#include "controller/orbits/findorb_client_host.h"
#include "support/active_observatory.h"
#include "support/ephemeris_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/https_test_server.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "support/variant_orbits.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"
#include "viewer/windows/wnd_overlay_settings.h"

namespace windowtest {
namespace {

constexpr double kPlotFrameStart = 1562727585;  // mid-exposure 2019-07-10 03:00:00 UTC
constexpr double kPlotExposure = 30;

std::filesystem::path PlotNeaExcerpt() { return testsupport::SharedDataDir() / "elements" / "MPC_NEA_K1972_excerpt.txt"; }

// Pixels of the viewer's picture that are clearly green (the nominal variant's colour); -1 without
// a picture.
int CountGreen(WndImgViewer& viewer) {
  const ImageSurface* picture = viewer.getViewImgViewer()->captureFrameRep();
  if (picture == nullptr) return -1;
  int green = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) {
      const SurfacePixel p = picture->PixelAt(x, y);
      if (p.green - std::max(p.red, p.blue) > 60) ++green;
    }
  }
  return green;
}

class UncertaintyApplyObjectWindowsTest : public NorvexTest {
 protected:
  void TearDown() override {
    AppFindOrbClient().WaitIdle();
    core().ShowCatalogWindow("WndApplyObjectData", false);
    core().ShowCatalogWindow("WndUncertaintyPlot", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{200, 150};
};

TEST_F(UncertaintyApplyObjectWindowsTest, ObjectAppliedAndVariantsPlottedFromTheViewer) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::RecordingMessageBox alerts;
  const std::string variants = testsupport::ShiftedMeanAnomalyLines(PlotNeaExcerpt(), {0, 0.01, -0.01, 0.02, -0.03});
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& request) {
    if (request.target.rfind("/cgi-bin/showobsorbs.cgi?", 0) == 0) return testsupport::TextReply(200, variants);
    return testsupport::TextReply(404, "not here");
  });
  testsupport::ScopedEnv cgi(kMpcCgiHostVariable, server.Host());
  std::filesystem::copy_file(PlotNeaExcerpt(), GetAppDataDir() + "/MPCORB.DAT");
  SETTINGS_ORBITAL_ELEMENTS settings;
  ResetOrbitalElementsSettings(settings);
  settings.computePrecise = 0;
  ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  testsupport::FindOrbStandIn program;
  // The orbit program's one ephemeris point for the viewer.
  ephemerisbytes::Record point;
  point.delta = 0.25;
  point.r = 1.2;
  point.elevation = 33.5;
  const std::vector<uint8_t> block = ephemerisbytes::BlockBytes({point});
  program.SetBlock(std::string(block.begin(), block.end()));
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());

  // A frame around the nominal variant's place at mid-exposure.
  const std::string variantsPath = (dir_.path() / "variants.txt").string();
  { std::ofstream(variantsPath) << variants; }
  const platform::ChildResult place = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "orbits" / "uncertainty_variants.py", {"place", variantsPath, "2019-07-10T03:00:00"});
  ASSERT_TRUE(place.Succeeded()) << place.err;
  const std::vector<double> radec = testsupport::NumbersOf(place.out);
  ASSERT_GE(radec.size(), 2u);
  const std::string framePath = (dir_.path() / "frame.fits").string();
  testsupport::WriteSolvedFrameAround(framePath, radec[0], radec[1], kPlotFrameStart, kPlotExposure);
  ASSERT_EQ(harness_.Load(framePath), IMG_LOAD_OK);
  core().SetImages({&harness_.image()});
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);

  // Apply object: from the overlay settings' button, the store loads, (433) is found and applied.
  viewer->performMenuAction("onSettingsOverlay");
  Flush();
  auto* overlay = dynamic_cast<WndOverlaySettings*>(core().FindWindow("WndOverlaySettings"));
  ASSERT_NE(overlay, nullptr);
  overlay->btnApplyObject()->click();
  Flush();
  auto* apply = dynamic_cast<WndApplyObjectData*>(core().FindWindow("WndApplyObjectData"));
  ASSERT_NE(apply, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(apply->window()->frameAutosaveName(), "autosave_wnd_apply_object_data");
  ASSERT_TRUE(PumpUntil([&] { return apply->btnSearchNumber()->isEnabled(); }, 60)) << alerts.LastAlert();
  apply->txtObjectNumber()->setText("(433)");
  apply->btnSearchNumber()->click();
  ASSERT_EQ(apply->tableFoundObjects()->rowCount(), 1);
  EXPECT_EQ(apply->tableFoundObjects()->item(0, 1)->text().trimmed(), "Eros");
  apply->tableFoundObjects()->selectRow(0);
  EXPECT_EQ(apply->txtObjectName()->text().trimmed(), "Eros");
  EXPECT_TRUE(apply->chkApplyFromSelected()->isChecked());
  apply->btnOK()->click();
  AppFindOrbClient().WaitIdle();
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();
  ASSERT_GE(program.Call(0).size(), 2u);
  EXPECT_EQ(program.Call(0)[1], "102");  // the stand-in ran for the viewer's request
  // The answer fills the overlay's object panel.
  CImgViewerDlg* viewerDlg = core().GetImgViewerDlg();
  ASSERT_NE(viewerDlg, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return viewerDlg->GetObsOverlay()->IsObjectDataValid(); }, 10));
  EXPECT_DOUBLE_EQ(viewerDlg->GetObsOverlay()->GetObjectEarthDistance(), 0.25);
  EXPECT_DOUBLE_EQ(viewerDlg->GetObsOverlay()->GetObjectSunDistance(), 1.2);
  EXPECT_DOUBLE_EQ(viewerDlg->GetObsOverlay()->GetObjectAltitude(), 33.5);
  EXPECT_NE(viewerDlg->GetObsOverlay()->ObjectPanelText(viewerDlg->GetOverlaySettings()), "---");
  EXPECT_EQ(std::filesystem::file_size(GetAppDataDir() + "/settings_chosen_object.dat"), 268u);
  EXPECT_GT(GrabWindowToPng(*apply, (dir_ / "apply_object_data.png").string()).width(), 100);

  // Uncertainty plot: View > "Uncertainty Plot", Refresh, the points in the viewer.
  viewer->performMenuAction("onViewUncertaintyPlot");
  Flush();
  auto* plot = dynamic_cast<WndUncertaintyPlot*>(core().FindWindow("WndUncertaintyPlot"));
  ASSERT_NE(plot, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(plot->txtTimestamp()->text(), "2019-07-10 03:00:00");
  plot->comboObject()->setEditText("Eros variants");
  plot->btnRefresh()->click();
  EXPECT_FALSE(plot->btnRefresh()->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return plot->getDlgUncertaintyPlot()->GetPlottedVariants().size() == 5; }, 120))
      << alerts.LastAlert();
  EXPECT_TRUE(PumpUntil([&] { return plot->btnRefresh()->isEnabled(); }, 10));
  EXPECT_EQ(plot->btnRefresh()->text(), "Refresh");
  EXPECT_TRUE(plot->btnGotoNominal()->isEnabled());
  plot->btnGotoNominal()->click();
  Flush();

  // The nominal variant is drawn green on the grey frame.
  const int green = CountGreen(*viewer);
  EXPECT_GT(green, 0) << "no variant point in the view";
  EXPECT_GT(GrabWindowToPng(*viewer, (dir_ / "viewer_with_variants.png").string()).width(), 100);
  plot->chkShowPlot()->click();  // off: the viewer draws no points
  Flush();
  EXPECT_FALSE(plot->getDlgUncertaintyPlot()->IsPlotShown());
  EXPECT_EQ(CountGreen(*viewer), 0);
  EXPECT_GT(GrabWindowToPng(*plot, (dir_ / "uncertainty_plot.png").string()).width(), 100);
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();

  // Shown again, then the window closes: the viewer's picture loses the points.
  plot->chkShowPlot()->click();
  Flush();
  EXPECT_GT(CountGreen(*viewer), 0);
  plot->requestClose();
  Flush();
  EXPECT_EQ(core().FindWindow("WndUncertaintyPlot"), nullptr);
  EXPECT_EQ(CountGreen(*viewer), 0);
}

}  // namespace
}  // namespace windowtest
