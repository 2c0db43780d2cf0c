// The generate-transforms window offscreen over the real main object: opened from the viewer's
// Photometry > "Generate Transforms...", Create measuring the standard stars of the standard
// fields window on plate-solved frames of a synthetic standard field, the in-window menus, and
// Transforms > "Generate from Measurements" opening the standard pairs window; grabbed to PNG.
#include "transforms/windows/wnd_generate_transforms.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/star_field.h"
#include "support/test_paths.h"
#include "transforms/std_field_records.h"
#include "transforms/std_measurement_file.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// Standard minus instrumental magnitude that the rendered stars are built to give. A star of
// magnitude 11.0 is drawn with 10^(-0.4 * (11.0 - 22.5)), about 39811, whose instrumental
// magnitude is -11.5, and 11.0 - (-11.5) is 22.5 again.
constexpr double kZeroPoint = 22.50;

// Sets up three frames of one synthetic field, filtered V, B and V, together with a saved list of
// standard stars at the same places. The image manager entries and the controller's images are
// added in the same order, so an index means the same frame in both. The frames must outlive the
// windows that show them, which fixes the order in TearDown.
class WndGenerateTransformsTest : public NorvexTest {
 protected:
  // The solved file supplies the plate solution and the rendered stars then replace its pixels.
  // Sky positions and pixels come from the same star table, so a standard star looked up by its
  // coordinates lands on a drawn one. A failed assertion ends only this method; TearDown still
  // runs.
  void SetUp() override {
    NorvexTest::SetUp();
    frame_.width = 128;
    frame_.height = 96;
    const std::string path = (dir_ / "field.fits").string();
    testsupport::WriteSolvedFrame(path, frame_);
    const struct {
      double x, y, v;
    } stars[] = {{40, 40, 11.0}, {80, 50, 12.0}, {60, 60, 10.5}, {10, 10, 11.0}};
    std::vector<testsupport::SyntheticStar> rendered;
    std::vector<STD_FIELD_STAR> standards;
    for (const auto& s : stars) {
      // Brightness falls by a factor of 100 for five magnitudes: 10.5 gives about 63096 and 12.0
      // about 15849.
      rendered.push_back({s.x + 0.5, s.y + 0.5, std::pow(10, -0.4 * (s.v - kZeroPoint)), 1.0});
      STD_FIELD_STAR star = NewStdStar();
      std::strcpy(star.fieldId, "SYN");
      testsupport::SolvedFrameSkyOf(frame_, s.x, s.y, &star.ra, &star.dec);
      star.magV = s.v;
      star.errV = 0.01;
      standards.push_back(star);
    }
    ASSERT_TRUE(SaveStdStarList(standards));
    testsupport::StarFieldOptions options;
    options.width = frame_.width;
    options.height = frame_.height;
    options.noise = 2;
    for (int i = 0; i < 3; ++i) {
      auto harness = std::make_unique<testsupport::ImageHarness>(frame_.width, frame_.height);
      ASSERT_EQ(harness->Load(path), IMG_LOAD_OK);
      ASSERT_TRUE(harness->image().HasWCS());
      // Another seed for each frame gives different noise over the same stars.
      options.seed = 3 + i;
      const std::vector<uint16_t> pixels = testsupport::RenderStarField(options, rendered);
      // The copy has no bounds check of its own; it fits because the render options take their
      // width and height from the frame.
      std::copy(pixels.begin(), pixels.end(), harness->image().GetPixels());
      harnesses_.push_back(std::move(harness));
      auto entry = std::make_unique<IMG_MGR_ENTRY>();
      entry->path = path;
      // Only the middle frame is B, so choosing V has to pick rows 0 and 2 and skip the one
      // between them.
      entry->filter = i == 1 ? "B" : "V";
      core().GetImageManagerDlg()->AddEntry(std::move(entry));
    }
    core().SetImages({&harnesses_[0]->image(), &harnesses_[1]->image(), &harnesses_[2]->image()});
  }
  // The windows are closed before the images and entries they work on are taken away. The panel
  // runner is reset because the test's lambda refers to a local path that no longer exists here.
  void TearDown() override {
    for (const char* name : {"WndGenerateTransforms", "WndStdMagPairs", "WndStandardStars", "WndStandardFields",
                             "WndImgViewer"})
      core().ShowCatalogWindow(name, false);
    Flush();
    core().SetImages({});
    core().GetImageManagerDlg()->ClearEntries();
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }

  testsupport::TempDir dir_;
  testsupport::SolvedFrame frame_;
  // Owns the images to which the controller holds plain pointers. Each harness sits behind a
  // unique_ptr, so its image keeps its address when the vector grows.
  std::vector<std::unique_ptr<testsupport::ImageHarness>> harnesses_;
};

TEST_F(WndGenerateTransformsTest, CreateMeasuresTheStandardStarsOfTheChosenFilter) {
  testsupport::RecordingMessageBox alerts;
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryGenerateTransforms");
  Flush();
  auto* wnd = dynamic_cast<WndGenerateTransforms*>(core().FindWindow("WndGenerateTransforms"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_generate_transforms");
  // Three entries but two distinct filters; B is listed first although the first entry is V.
  ASSERT_EQ(wnd->comboImgFilter()->count(), 2);
  EXPECT_EQ(wnd->comboImgFilter()->itemText(0).toStdString(), "B");
  EXPECT_EQ(wnd->comboDesFilter()->currentText().toStdString(), "B");
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Ready.");

  // Without the standard fields window: the message, nothing measured.
  wnd->btnCreate()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please open the Standard Fields window first.");
  EXPECT_EQ(wnd->tableMeasurements()->rowCount(), 0);

  viewer->performMenuAction("onPhotometryStandardFields");
  Flush();
  ASSERT_NE(core().FindWindow("WndStandardFields"), nullptr);
  wnd->comboImgFilter()->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it to run the window's handler.
  emit wnd->comboImgFilter()->activated(1);
  EXPECT_EQ(wnd->comboDesFilter()->currentText().toStdString(), "V");
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), (std::vector<int>{0, 2}));
  wnd->btnCreate()->click();
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Ready.");
  // Two V frames of three stars each (the fourth lies within 30 pixels of the edge).
  CGenerateTransformsDlg* dlg = wnd->getDlgGenerateTransforms();
  // Asserted before the loop, which would pass without checking anything on an empty list.
  ASSERT_EQ(dlg->GetMeasurements().size(), 6u);
  for (const STD_MEASUREMENT& m : dlg->GetMeasurements()) {
    EXPECT_NEAR(m.stdMag - m.instMag, kZeroPoint, 0.01) << m.stdMag;
    // Index 1 is the B frame, which must not be measured for V.
    EXPECT_NE(m.imageIndex, 1);
    EXPECT_EQ(m.filter, 2);
  }
  ASSERT_EQ(wnd->tableMeasurements()->rowCount(), 6);
  EXPECT_EQ(wnd->tableMeasurements()->item(0, 1)->text().toStdString(), "V");
  EXPECT_EQ(wnd->tableMeasurements()->item(0, 3)->text().toStdString(), "11.0000");

  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "generate_transforms.png").string());
  EXPECT_GT(grabbed.width(), 300);

  // Measurements > Save... then Load (append) doubles the list.
  const std::string saved = (dir_ / "measurements.txt").string();
  // Answers both the save and the load panel with the same path, so the load reads back what was
  // just saved.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{saved};
  });
  wnd->performMenuAction("onMeasurementsSave");
  EXPECT_EQ(testsupport::ReadBinaryFile(saved), FormatStdMeasurements(dlg->GetMeasurements()));
  wnd->performMenuAction("onMeasurementsLoad");
  // Loading adds to the list and does not replace it: 6 + 6 = 12.
  EXPECT_EQ(wnd->tableMeasurements()->rowCount(), 12);
  wnd->performMenuAction("onMeasurementsReset");
  EXPECT_EQ(wnd->tableMeasurements()->rowCount(), 0);

  // Create Single: the standard star at the viewer's crosshair, then none near it.
  CImgViewerDlg* viewerDlg = viewer->getDlgImgViewer();
  // Aims at the star defined at 80, 50 and drawn at 80.5, 50.5, the only one of magnitude 12.0, so
  // the value below shows which star was taken.
  viewerDlg->SetCenter(81, 51);
  wnd->btnCreateSingle()->click();
  ASSERT_EQ(dlg->GetMeasurements().size(), 1u);
  EXPECT_EQ(dlg->GetMeasurements()[0].stdMag, 12.0);
  EXPECT_NEAR(dlg->GetMeasurements()[0].stdMinusInst, kZeroPoint, 0.01);
  EXPECT_EQ(alerts.Count(), 1u);
  // The nearest standard star is the one at 80, 50, about 36 pixels away, which is too far to
  // count.
  viewerDlg->SetCenter(100, 20);
  wnd->btnCreateSingle()->click();
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text, "There is no Standard field star at the location of the crosshairs.");
  // The failed attempt leaves the earlier single measurement in place.
  EXPECT_EQ(dlg->GetMeasurements().size(), 1u);

  wnd->performMenuAction("onTransformsGenerateFromMeasurements");
  Flush();
  EXPECT_NE(core().FindWindow("WndStdMagPairs"), nullptr);
  // Opening the pairs window over a single measurement raises no alert.
  EXPECT_EQ(alerts.Count(), 2u);
}

}  // namespace
}  // namespace windowtest
