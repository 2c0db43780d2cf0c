// The display-stretch window offscreen over the real image viewer: opened from the viewer's
// Settings menu, its sliders change the asinh mapping of every drawn pixel (checked against numpy),
// and the linear mapping comes back byte for byte with the box off or the window closed.
#include "viewer/windows/wnd_display_stretch.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <cstdio>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

using namespace testsupport;

constexpr int kRampSize = 768;

// Value of the ramp fixture at (x, y): rising along x, with a small step pattern along y.
uint16_t RampValue(int x, int y) { return static_cast<uint16_t>(20 + 55 * x + y % 50); }

std::string WriteRampFits(const TempDir& dir) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kRampSize; ++y)
    for (int x = 0; x < kRampSize; ++x) pixels.push_back(RampValue(x, y));
  const std::string bytes = UnsignedInt16FitsBytes(kRampSize, kRampSize, pixels);
  const std::string path = (dir / "ramp.fits").string();
  WriteBinaryFile(path, bytes);
  return path;
}

class WndDisplayStretchTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    ASSERT_EQ(harness_.Load(WriteRampFits(dir_)), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndDisplayStretch", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndImgViewer* OpenViewer() {
    core().ShowDlgImgViewer();
    Flush();
    return dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  }
  WndDisplayStretch* StretchWindow() {
    return dynamic_cast<WndDisplayStretch*>(core().FindWindow("WndDisplayStretch"));
  }
  // The red bytes of the viewer's bitmap, rendered now.
  static std::vector<uint8_t> RenderedBytes(CImgViewerDlg* dlg) {
    dlg->GetViewCtrl()->RenderMain(false);
    const uint32_t* words = dlg->GetViewCtrl()->GetMainBuffer();
    std::vector<uint8_t> bytes(static_cast<size_t>(kMainBitmapSize) * kMainBitmapSize);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(words[i] & 0xFF);
    return bytes;
  }
  // The largest difference between the drawn bytes and numpy's evaluation of the mapping.
  int WorstDifference(CImgViewerDlg* dlg, const std::vector<uint8_t>& shown, const SETTINGS_DISPLAY_STRETCH& s) {
    // At 1x on a 768-pixel image centred on (384, 384), bitmap pixel (j, i) shows image pixel (j, i).
    std::string values, bytes;
    for (int i = 0; i < kMainBitmapSize; ++i) {
      for (int j = 0; j < kMainBitmapSize; ++j) {
        const uint16_t v = RampValue(j, i);
        values += static_cast<char>(v & 0xFF);
        values += static_cast<char>(v >> 8);
        bytes += static_cast<char>(shown[static_cast<size_t>(i) * kMainBitmapSize + j]);
      }
    }
    WriteBinaryFile(dir_ / "values.u16", values);
    WriteBinaryFile(dir_ / "shown.u8", bytes);
    double mean = 0, sigma = 0;
    dlg->GetDisplayLevels(&mean, &sigma);
    char args[5][40];
    const double numbers[5] = {mean, sigma, s.min, s.max, s.add};
    std::vector<std::string> argv = {(dir_ / "values.u16").string(), (dir_ / "shown.u8").string()};
    for (int k = 0; k < 5; ++k) {
      std::snprintf(args[k], sizeof args[k], "%.17g", numbers[k]);
      argv.emplace_back(args[k]);
    }
    const auto r = RunPythonScript(FixtureDir() / "viewer" / "asinh_display_values.py", argv);
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    int count = 0, worst = -1;
    EXPECT_EQ(std::sscanf(r.out.c_str(), "count=%d worst=%d", &count, &worst), 2) << r.out;
    EXPECT_EQ(count, kMainBitmapSize * kMainBitmapSize);
    return worst;
  }

  TempDir dir_;
  ImageHarness harness_{kRampSize, kRampSize};
};

TEST_F(WndDisplayStretchTest, SlidersDriveTheAsinhMappingOfEveryDrawnPixel) {
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  const std::vector<uint8_t> linear = RenderedBytes(dlg);

  viewer->performMenuAction("onSettingsDisplayStretch");
  Flush();
  WndDisplayStretch* wnd = StretchWindow();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_EQ(core().GetDlgDisplayStretch(), wnd->getDlgDisplayStretch());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_display_stretch");
  EXPECT_TRUE(wnd->chkHyperbolic()->isChecked());
  EXPECT_EQ(wnd->sliderMin()->value(), 1000);
  EXPECT_EQ(wnd->txtAdd()->text().toStdString(), "0.000");

  struct Positions {
    int min, max, add;
  } positions[] = {{1000, 1000, 1000}, {500, 1200, 800}, {1500, 1100, 1300}};
  std::vector<uint8_t> previous;
  for (const Positions& p : positions) {
    wnd->sliderMin()->setValue(p.min);
    wnd->sliderMax()->setValue(p.max);
    wnd->sliderAdd()->setValue(p.add);
    const SETTINGS_DISPLAY_STRETCH& s = wnd->getDlgDisplayStretch()->GetSettings();
    EXPECT_DOUBLE_EQ(s.min, p.min / 1000.0);
    EXPECT_DOUBLE_EQ(s.add, (p.add / 1000.0 - 1) * 5);
    const std::vector<uint8_t> shown = RenderedBytes(dlg);
    EXPECT_NE(shown, linear);
    EXPECT_NE(shown, previous) << "each position changes the picture";
    EXPECT_LE(WorstDifference(dlg, shown, s), 1) << p.min << " " << p.max << " " << p.add;
    previous = shown;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", (1300 / 1000.0 - 1) * 5);
  EXPECT_EQ(wnd->txtAdd()->text().toStdString(), text);

  // Box off: the linear mapping, byte for byte; on again: the stretch is back.
  wnd->chkHyperbolic()->click();
  EXPECT_FALSE(wnd->chkHyperbolic()->isChecked());
  EXPECT_EQ(RenderedBytes(dlg), linear);
  wnd->chkHyperbolic()->click();
  EXPECT_EQ(RenderedBytes(dlg), previous);

  // Closed: no stretch logic remains and the linear mapping returns.
  core().ShowCatalogWindow("WndDisplayStretch", false);
  Flush();
  EXPECT_EQ(core().GetDlgDisplayStretch(), nullptr);
  EXPECT_EQ(RenderedBytes(dlg), linear);
}

TEST_F(WndDisplayStretchTest, SaveAndLoadRestoreTheSlidersAndTheWindowGrabs) {
  ASSERT_NE(OpenViewer(), nullptr);
  core().ShowWndDisplayStretch(true);
  Flush();
  WndDisplayStretch* wnd = StretchWindow();
  ASSERT_NE(wnd, nullptr);
  wnd->sliderMax()->setValue(1250);
  wnd->sliderAdd()->setValue(400);
  wnd->chkHyperbolic()->click();
  wnd->btnSave()->click();
  // Moved away, then loaded: the saved positions, texts and box come back.
  wnd->sliderMax()->setValue(1000);
  wnd->sliderAdd()->setValue(1000);
  wnd->chkHyperbolic()->click();
  wnd->btnLoad()->click();
  EXPECT_EQ(wnd->sliderMax()->value(), 1250);
  EXPECT_EQ(wnd->sliderAdd()->value(), 400);
  EXPECT_EQ(wnd->txtMax()->text().toStdString(), "1.250");
  EXPECT_EQ(wnd->txtAdd()->text().toStdString(), "-3.000");
  EXPECT_FALSE(wnd->chkHyperbolic()->isChecked());
  EXPECT_NE(wnd->getDlgDisplayStretch()->GetSettings().hyperbolic, 1);

  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "display_stretch.png").string());
  EXPECT_GT(grabbed.width(), 200);
  EXPECT_GT(grabbed.height(), 100);
}

}  // namespace
