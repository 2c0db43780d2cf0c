// The viewer's exports, measurements and frame-values window in the program offscreen, on the
// sample field: the File menu's PNG and FITS exports through their panels (and the modal FITS
// options), View > "Frame Values" with the values around the centre, Create > "Marker 1" on a star
// where sep centres it, and Create > "Observation" of mover A against the field's truth.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/modal_driver.h"
#include "core/windows/file_chooser.h"
#include "image/image_file_adder.h"
#include "reports/observations_dlg.h"
#include "reports/windows/demofield_window_fixture.h"
#include "reports/windows/wnd_observations.h"
#include "review/verify_track_dlg.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "ui/image_surface.h"
#include "ui/my_frame_values_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/demofield_viewer_fixture.h"
#include "viewer/windows/wnd_frame_values.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

class ViewerExportsProgramTest : public DemofieldViewerTest {
 protected:
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    core().ShowCatalogWindow("WndFrameValues", false);
    core().ShowCatalogWindow("WndObservations", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
  // Chooses the viewer's menu entry; the panels it opens answer with `answer` (none: cancelled).
  void Choose(const char* action, std::optional<std::string> answer = std::nullopt) {
    FileChooser::setPanelRunner([answer](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
      if (!answer) return std::nullopt;
      return std::vector<std::string>{*answer};
    });
    MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    ASSERT_TRUE(item->invokeIfEnabled()) << action;
    Flush();
  }
  std::string LastAlert() const {
    const auto alerts = alerts_.Alerts();
    return alerts.empty() ? "" : alerts.back().request.caption + ": " + alerts.back().request.text;
  }
  nlohmann::json AstropyCards(const std::filesystem::path& file, const std::vector<std::string>& keys) {
    std::vector<std::string> args = {file.string(), "-"};
    args.insert(args.end(), keys.begin(), keys.end());
    const platform::ChildResult r =
        testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "fits_export_reference.py", args);
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    return r.Succeeded() ? nlohmann::json::parse(r.out)["cards"] : nlohmann::json::object();
  }

  testsupport::TempDir out_;
};

TEST_F(ViewerExportsProgramTest, FileMenuExportsThroughTheirPanels) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check each export there");
  viewer_->SetShowStack(false);
  viewer_->ShowFrame(0, 0);
  const int zoom = viewer_->GetZoom();

  // A cancelled panel writes nothing and says nothing.
  const size_t before = alerts_.Count();
  Choose("onFileSaveEntireField1x");
  EXPECT_EQ(alerts_.Count(), before);

  Choose("onFileSaveEntireField1x", (out_ / "field.png").string());
  EXPECT_EQ(LastAlert(), "Info: Write OK");
  const auto png = ImageSurface::LoadPng((out_ / "field.png").string());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->Width(), 512);
  EXPECT_EQ(png->Height(), 512);
  EXPECT_EQ(viewer_->GetZoom(), zoom);

  // The options window runs modally; its Save starts the panel with the chosen exposure mode.
  DriveModalWhenShown("Save FITS", [](QWidget* options) {
    for (QCheckBox* box : options->findChildren<QCheckBox*>())
      if (box->text() == "Sum of the frame exposures") box->click();
    FindButtonByText(options, "Save")->click();
  });
  viewer_->ShowFrame(3, 7);
  Choose("onFileSaveFits", (out_ / "stack.fit").string());
  ASSERT_TRUE(std::filesystem::exists(out_ / "stack.fit")) << LastAlert();
  const nlohmann::json cards = AstropyCards(out_ / "stack.fit", {"STACK", "SUBFRMS", "EXPTIME", "DATE-BEG"});
  EXPECT_EQ(cards["STACK"], "T");
  EXPECT_EQ(cards["SUBFRMS"], 5);
  EXPECT_DOUBLE_EQ(cards["EXPTIME"].get<double>(), 150.0) << "five 30-s frames";
  EXPECT_TRUE(cards["DATE-BEG"].is_number());

  // The stored settings: no window.
  Choose("onFileSaveFitsStored", (out_ / "stored.fit").string());
  EXPECT_TRUE(std::filesystem::exists(out_ / "stored.fit"));

  // The sequence into a chosen folder: all twelve frames.
  std::filesystem::create_directories(out_ / "sequence");
  Choose("onFileSaveFitsSequence", (out_ / "sequence").string());
  EXPECT_EQ(LastAlert(), "Info: Images saved successfully.");
  EXPECT_EQ(testsupport::FolderEntries(out_ / "sequence").size(), 12u);
}

TEST_F(ViewerExportsProgramTest, FrameValuesMarkerAndObservationFromTheMenus) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check each step there");
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  viewer_->SetShowStack(false);
  viewer_->ShowFrame(5, 5);

  // View > Frame Values opens the window filled around the view centre.
  viewer_->CenterOnXY(200, 311);
  Choose("onViewFrameValues");
  auto* values = dynamic_cast<WndFrameValues*>(norvex().getWindow("WndFrameValues"));
  ASSERT_NE(values, nullptr) << "the frame-values window, not a placeholder";
  ASSERT_NE(values->getDlgFrameValues(), nullptr);
  const uint16_t* frame = core().GetImage(5)->GetPixels();
  const CMyFrameValuesCtrl* grid = values->getViewFrameValues()->getMyFrameValuesCtrl();
  const int half = CMyFrameValuesCtrl::kColumns / 2;
  for (int j = 0; j < CMyFrameValuesCtrl::kRows; ++j)
    for (int i = 0; i < CMyFrameValuesCtrl::kColumns; ++i)
      EXPECT_EQ(grid->Value(i, j), frame[static_cast<size_t>(311 + j - half) * 512 + 200 + i - half]) << i << "," << j;
  EXPECT_GT(GrabWindowToPng(*values, (pngs_ / "frame_values.png").string()).width(), 100);
  // A move of the view centre follows in the open window.
  wnd_->performMenuAction("onResetView");
  viewer_->CenterOnXY(201, 311);
  EXPECT_EQ(grid->Value(half, half), core().GetImage(0)->GetPixels()[311 * 512 + 201]);
  viewer_->ShowFrame(5, 5);

  // Create > Marker 1 next to a star lands on sep's centroid of it.
  testsupport::WriteBinaryFile(out_ / "frame5.raw", testsupport::LittleEndian16(frame, 512 * 512));
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "sep_reference.py", {(out_ / "frame5.raw").string(), "512", "512", "1.5"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  double sx = 0, sy = 0, flux = 0;
  for (const auto& s : nlohmann::json::parse(r.out)) {
    const double x = s[0].get<double>(), y = s[1].get<double>();
    if (s[2].get<double>() > flux && x > 40 && y > 40 && x < 472 && y < 472) {
      flux = s[2].get<double>();
      sx = x;
      sy = y;
    }
  }
  ASSERT_GT(flux, 0);
  viewer_->CenterOnXY(static_cast<int>(sx) + 1, static_cast<int>(sy));
  Choose("onCreateMarker1");
  const USER_MARKER& marker = viewer_->GetMarker(1);
  ASSERT_TRUE(marker.set);
  EXPECT_LT(std::hypot(marker.x - sx, marker.y - sy), 0.1) << marker.x << "," << marker.y << " sep " << sx << "," << sy;
  viewer_->ClearMarker(1);

  // Create > Observation near mover A in frame 5 adds its entry within 0.5" of the truth.
  const nlohmann::json& truth = truth_["movers"][0]["frames"][5];
  viewer_->CenterOnXY(static_cast<int>(truth["x"].get<double>()), static_cast<int>(truth["y"].get<double>()));
  Choose("onCreateObservation");
  auto* obsWnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(obsWnd, nullptr) << LastAlert();
  ASSERT_EQ(obsWnd->getDlgObservations()->GetObservations().size(), 1u) << LastAlert();
  const OBSERVATION_ENTRY& e = *obsWnd->getDlgObservations()->GetObservations()[0];
  double ra = 0, dec = 0;
  ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][0]["frames"], truth["mid_exposure_unix"].get<double>(), &ra, &dec));
  EXPECT_LT(testsupport::SkySeparationArcsec(e.ra, e.dec, ra, dec), 0.5);

  // The context menu's photometry from the markers: a track along mover A from frame 0 to 11 in
  // the verify-track window, whose photometry job runs over the twelve frames.
  const nlohmann::json& a0 = truth_["movers"][0]["frames"][0];
  const nlohmann::json& a11 = truth_["movers"][0]["frames"][11];
  viewer_->GetMarker(1) = USER_MARKER{core().GetImage(0)->GetObsTime(), core().GetImage(0)->GetObsTime(), 30, 30,
                                      a0["x"].get<double>(), a0["y"].get<double>(), 1, 0, 0};
  viewer_->GetMarker(2) = USER_MARKER{core().GetImage(11)->GetObsTime(), core().GetImage(11)->GetObsTime(), 30, 30,
                                      a11["x"].get<double>(), a11["y"].get<double>(), 1, 11, 11};
  const size_t tracksBefore = core().GetTrackerResult().tracks.size();
  wnd_->performContextAction("onCreatePhotometryFromMarkers");
  Flush();
  CVerifyTrackDlg* verify = core().GetDlgVerifyTrack();
  ASSERT_NE(verify, nullptr) << LastAlert();
  ASSERT_EQ(core().GetTrackerResult().tracks.size(), tracksBefore + 1);
  const IMG_TRACK* track = verify->GetCurrentTrack();
  ASSERT_EQ(track, core().GetTrackerResult().tracks.back().get());
  EXPECT_GT(track->speed, 0);
  EXPECT_TRUE(PumpUntil([&] { return !verify->IsBusy() && !verify->IsBusyShown(); }, 120));
  core().ShowCatalogWindow("WndVerifyTrack", false);
  Flush();

  // Photometry > Compute MZERO answers in a box of its own.
  const size_t before = alerts_.Count();
  Choose("onPhotometryComputeMzero");
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.Alerts().back().request.caption, "MagZeroPoint") << LastAlert();
  EXPECT_EQ(alerts_.Alerts().back().request.text.rfind("MZERO=[", 0), 0u) << LastAlert();
}

}  // namespace
}  // namespace windowtest
