// The comet Afrho calculator offscreen through the main object, beside the real image viewer:
// opened from Calculators > "Comet Afrho", the radius field moving only the aperture, Update, the
// viewer's rendered bitmap with and without the "Afrho: ... cm" lines of the object panel, OK
// saving and closing, and the grab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calculators/windows/wnd_calc_comet.h"
#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "support/fits_bytes.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/obs_overlay.h"

namespace windowtest {
namespace {

constexpr int kCalcCometImageSize = 64;
using CometCalc = CCalcCometDlg;

class WndCalcCometTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    const std::vector<uint16_t> pixels(kCalcCometImageSize * kCalcCometImageSize, 1000);
    testsupport::WriteBinaryFile(dir_.path() / "flat.fits",
                                 testsupport::UnsignedInt16FitsBytes(kCalcCometImageSize, kCalcCometImageSize, pixels));
    ASSERT_EQ(harness_.Load((dir_.path() / "flat.fits").string()), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndCalcComet", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    MainMenuTest::TearDown();
  }
  // The viewer's main bitmap with its overlay, as its PNG export renders it.
  QImage ViewerBitmap(const std::string& name) {
    const std::string path = (dir_.path() / (name + ".png")).string();
    EXPECT_TRUE(core().GetImgViewerDlg()->SaveViewToPng(path)) << name;
    return QImage(QString::fromStdString(path));
  }
  std::string Shown(WndCalcComet& wnd, int field) { return wnd.field(field)->text().toStdString(); }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kCalcCometImageSize, kCalcCometImageSize};
};

// The rows and columns where two pictures of one size differ: {left, top, right, bottom}, or
// {-1, -1, -1, -1} when they are equal.
std::vector<int> DifferingBox(const QImage& a, const QImage& b) {
  std::vector<int> box = {-1, -1, -1, -1};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (box[0] < 0) box = {x, y, x, y};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

TEST_F(WndCalcCometTest, OpenedFromTheMenuItsResultOnTheViewerWhileOpen) {
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  // Object data for the overlay's object panel, which the Afrho lines join.
  viewer->GetObsOverlay()->SetObjectData(10, 20, 30, 40, 50, 0.633, 1.377, 1, 2, 3, 270, 0, 0, 0);
  const SETTINGS_IMG_OVERLAY& overlay = viewer->GetOverlaySettings();
  EXPECT_EQ(viewer->GetObsOverlay()->ObjectPanelText(overlay).find("Afrho"), std::string::npos);
  const QImage closedBefore = ViewerBitmap("closed_before");

  QAction* item = FindMenuItem(*menuBar_, "Calculators", "Comet Afrho");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* wnd = dynamic_cast<WndCalcComet*>(norvex().getWindow("WndCalcComet"));
  ASSERT_NE(wnd, nullptr) << "the comet calculator, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_calc_comet");
  EXPECT_EQ(wnd->Logic().As<CCalcCometDlg>(), wnd->getDlgCalcComet());
  EXPECT_TRUE(wnd->button("Update")->isDefault());
  EXPECT_EQ(Shown(*wnd, CometCalc::kAperture), "16.764");
  EXPECT_EQ(Shown(*wnd, CometCalc::kRho), "3848");
  EXPECT_EQ(Shown(*wnd, CometCalc::kAfrho), "201");
  EXPECT_EQ(Shown(*wnd, CometCalc::kAfrho10k), "77");
  EXPECT_TRUE(wnd->checkBox(CometCalc::kShowOverlay)->isChecked());

  // With the window open and the overlay on, the object panel carries the two lines.
  const std::string panel = viewer->GetObsOverlay()->ObjectPanelText(overlay);
  EXPECT_NE(panel.find("\r\nAfrho: 77 cm\r\n  (at 10,000 km)"), std::string::npos) << panel;
  const QImage open = ViewerBitmap("open");
  ASSERT_EQ(open.size(), closedBefore.size());
  const std::vector<int> box = DifferingBox(open, closedBefore);
  ASSERT_GE(box[0], 0) << "the bitmap shows the Afrho lines";
  EXPECT_GT(box[0], open.width() / 2) << "in the object panel at the right";
  EXPECT_GT(box[3], open.height() / 2) << "below the middle, where the panel grew";

  // Typing a radius moves the aperture only.
  wnd->field(CometCalc::kRadius)->setText("10");
  emit wnd->field(CometCalc::kRadius)->textEdited("10");
  EXPECT_EQ(Shown(*wnd, CometCalc::kAperture), "25.400");
  EXPECT_EQ(Shown(*wnd, CometCalc::kAfrho10k), "77");
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_calc_comet.dat")));
  wnd->button("Update")->click();
  Flush();
  const std::string afrho10k = Shown(*wnd, CometCalc::kAfrho10k);
  EXPECT_NE(viewer->GetObsOverlay()->ObjectPanelText(overlay).find("Afrho: " + afrho10k + " cm"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(appData_.File("settings_calc_comet.dat"))) << "Update saves";

  // Unticked, the viewer draws no Afrho text.
  wnd->checkBox(CometCalc::kShowOverlay)->click();
  EXPECT_EQ(viewer->GetObsOverlay()->ObjectPanelText(overlay).find("Afrho"), std::string::npos);
  EXPECT_EQ(DifferingBox(ViewerBitmap("unticked"), closedBefore)[0], -1);
  wnd->checkBox(CometCalc::kShowOverlay)->click();
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_.path() / "wnd_calc_comet.png").string());
  EXPECT_GT(grabbed.width(), 50);
  EXPECT_GT(grabbed.height(), 50);

  // OK saves and closes; with the window gone the bitmap is the one before it opened.
  wnd->button("OK")->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndCalcComet"), nullptr);
  EXPECT_EQ(DifferingBox(ViewerBitmap("closed_after"), closedBefore)[0], -1) << "closing removes the text";
  const std::string saved = testsupport::ReadBinaryFile(appData_.File("settings_calc_comet.dat"));
  ASSERT_EQ(saved.size(), 156u);
  EXPECT_EQ(saved[4 + 88], 1) << "the overlay flag as shown";
}

}  // namespace
}  // namespace windowtest
