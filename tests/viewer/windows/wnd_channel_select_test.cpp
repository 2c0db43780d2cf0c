// The channel-selection window in the program over a frame of the demo field: opened from the
// viewer's Settings menu, Apply and Make Active through its controls, the colour it turns on in
// the renderer (white balance, one channel alone), the grey picture back byte for byte once it
// closes, and the select-by-filter window's automatic RGB filling it.
#include "viewer/windows/wnd_channel_select.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_manager_dlg.h"
#include "image/select_by_filter_dlg.h"
#include "image/windows/wnd_select_by_filter.h"
#include "support/image_harness.h"
#include "support/list_entries.h"
#include "support/sample_truth.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

constexpr int kChannelSide = 512;

class ChannelSelectWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    ASSERT_EQ(harness_.Load((testsupport::SamplesDir() / "demofield" / "frame000.fit").string()), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndSelectByFilter", false);
    core().ShowCatalogWindow("WndChannelSelect", false);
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
  WndChannelSelect* ChannelWindow() {
    return dynamic_cast<WndChannelSelect*>(core().FindWindow("WndChannelSelect"));
  }
  static std::vector<uint32_t> Rendered(CImgViewerDlg* dlg) {
    dlg->GetViewCtrl()->RenderMain(false);
    const uint32_t* words = dlg->GetViewCtrl()->GetMainBuffer();
    return std::vector<uint32_t>(words, words + static_cast<size_t>(kMainBitmapSize) * kMainBitmapSize);
  }
  static int R(uint32_t w) { return static_cast<int>(w & 0xFF); }
  static int G(uint32_t w) { return static_cast<int>((w >> 8) & 0xFF); }
  static int B(uint32_t w) { return static_cast<int>((w >> 16) & 0xFF); }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kChannelSide, kChannelSide};
  std::vector<std::unique_ptr<testsupport::ImageHarness>> more_;  // further loaded frames of a test
};

TEST_F(ChannelSelectWindowTest, ApplyMakeActiveWhiteBalanceAndGreyAfterClose) {
  // The background sampling draws from the C library's generator: the same draws whatever tests
  // ran before.
  std::srand(1);
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* viewerDlg = viewer->getDlgImgViewer();
  const std::vector<uint32_t> grey = Rendered(viewerDlg);

  viewer->performMenuAction("onSettingsChannelSelector");
  Flush();
  WndChannelSelect* wnd = ChannelWindow();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  CChannelSelectDlg* dlg = wnd->getDlgChannelSelect();
  ASSERT_EQ(core().GetDlgChannelSelect(), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_channel_select");
  EXPECT_TRUE(wnd->chkAutoWhiteBalance()->isChecked());
  EXPECT_FALSE(wnd->btnApply()->isEnabled());
  EXPECT_EQ(wnd->rows().size(), 6u);
  EXPECT_EQ(Rendered(viewerDlg), grey) << "Raw draws grey";

  // Apply on the red row, then Make Active on it: the frame in red alone.
  wnd->tblChannels()->selectRow(1);
  EXPECT_FALSE(wnd->btnApply()->isEnabled()) << "Composite takes no image";
  wnd->tblChannels()->selectRow(3);
  ASSERT_TRUE(wnd->btnApply()->isEnabled());
  wnd->btnApply()->click();
  EXPECT_EQ(wnd->rows()[3].Data, "OK");
  EXPECT_EQ(wnd->rows()[1].Data, "R");
  wnd->btnMakeActive()->click();
  EXPECT_EQ(dlg->GetChannel(), 3);
  EXPECT_EQ(wnd->rows()[3].State, "Active");
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "channel_select.png").string());
  EXPECT_GT(grabbed.width(), 200);

  // The frame scaled by 1, 0.5 and 0.25 into red, green and blue.
  const std::vector<uint16_t> frame = harness_.Pixels();
  for (int k = 0; k < 3; ++k) {
    std::vector<uint16_t> scaled(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) scaled[i] = static_cast<uint16_t>(std::lround(frame[i] / double(1 << k)));
    dlg->SetChannelPixels(3 + k, scaled.data(), kChannelSide, kChannelSide);
  }
  dlg->SetChannel(kChannelComposite);
  const std::vector<uint32_t> balanced = Rendered(viewerDlg);
  // Grey: the balance scales green and blue by ratios of sampled background means, and the
  // 16-bit rounding of the quarter-scaled blue channel (half an ADU, times a gain of 4) adds to it.
  int unsaturated = 0;
  for (uint32_t w : balanced) {
    if (w == 0xFFFFFFFFu || (R(w) == 0 && G(w) == 0 && B(w) == 0)) continue;
    ++unsaturated;
    ASSERT_LE(std::abs(R(w) - G(w)), 4) << std::hex << w;
    ASSERT_LE(std::abs(R(w) - B(w)), 4) << std::hex << w;
  }
  EXPECT_GT(unsaturated, 10000);
  wnd->chkAutoWhiteBalance()->click();
  EXPECT_FALSE(dlg->IsAutoWhiteBalance());
  int red = 0;
  for (uint32_t w : Rendered(viewerDlg)) {
    if (w == 0xFFFFFFFFu || R(w) == 0) continue;
    ASSERT_GT(R(w), G(w));
    ASSERT_GE(G(w), B(w));
    ++red;
  }
  EXPECT_GT(red, 10000);

  // Channel 4 alone: green only (levels from the reference channel, red).
  dlg->SetChannel(4);
  int green = 0;
  for (uint32_t w : Rendered(viewerDlg)) {
    if (w == 0xFFFFFFFFu) continue;
    ASSERT_EQ(R(w), 0);
    ASSERT_EQ(B(w), 0);
    green += G(w) > 0;
  }
  EXPECT_GT(green, 100) << "the stars, above the red reference's lower level";

  // A double click on a factor slider gives 1.000.
  wnd->slider(1)->setValue(1500);
  EXPECT_EQ(wnd->txtFactor(1)->text(), "1.500");
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), wnd->slider(1)->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(wnd->slider(1), &twice);
  EXPECT_EQ(wnd->slider(1)->value(), 1000);
  EXPECT_EQ(wnd->txtFactor(1)->text(), "1.000");
  double l = 0, r = 0, g = 0, b = 0;
  dlg->GetFactors(&l, &r, &g, &b);
  EXPECT_EQ(r, 1.0);

  core().ShowCatalogWindow("WndChannelSelect", false);
  Flush();
  EXPECT_EQ(core().GetDlgChannelSelect(), nullptr);
  EXPECT_EQ(Rendered(viewerDlg), grey) << "closed: the grey picture, byte for byte";
}

TEST_F(ChannelSelectWindowTest, AutoRgbOfTheSelectByFilterWindowFillsTheChannels) {
  // One loaded frame per listed row: applying a filter's selection shows that row's frame.
  std::vector<CImgData*> images = {&harness_.image()};
  for (const char* name : {"frame001.fit", "frame002.fit", "frame003.fit"}) {
    more_.push_back(std::make_unique<testsupport::ImageHarness>(kChannelSide, kChannelSide));
    ASSERT_EQ(more_.back()->Load((testsupport::SamplesDir() / "demofield" / name).string()), IMG_LOAD_OK);
    images.push_back(&more_.back()->image());
  }
  core().SetImages(images);
  ASSERT_NE(OpenViewer(), nullptr);
  norvex().InitImageManager();
  CImageManagerDlg& list = *core().GetImageManagerDlg();
  testsupport::AddListEntries(list, {0, 60, 120, 180}, {"Red", "Green", "Blue", "Luminance"});
  auto* byFilter = dynamic_cast<WndSelectByFilter*>(norvex().showCatalogWindow("WndSelectByFilter", true));
  ASSERT_NE(byFilter, nullptr);
  ASSERT_EQ(ChannelWindow(), nullptr);
  byFilter->button("onAutoRGB")->click();
  Flush();
  WndChannelSelect* wnd = ChannelWindow();
  ASSERT_NE(wnd, nullptr) << "opened when missing";
  CChannelSelectDlg* dlg = wnd->getDlgChannelSelect();
  for (int channel = 2; channel <= 5; ++channel) {
    EXPECT_EQ(dlg->GetChannelInfo(channel).width, kChannelSide) << channel;
    EXPECT_EQ(wnd->rows()[static_cast<size_t>(channel)].Data, "OK") << channel;
  }
  EXPECT_EQ(wnd->rows()[1].Data, "LRGB");
  EXPECT_EQ(dlg->GetChannel(), kChannelComposite);
  EXPECT_EQ(wnd->rows()[1].State, "Active");
}

}  // namespace
}  // namespace windowtest
