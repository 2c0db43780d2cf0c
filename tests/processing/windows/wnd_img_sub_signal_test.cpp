// The subtract-signal window as the viewer's Edit > Subtract Signal... opens it over the first six
// frames of the sample field: a region drawn by shift-drag round mover A in frame 5 that also
// holds field stars loses the stars to the background while A stays well above it; Revert and
// Redo; all images cannot be reverted; a double click resets the noise slider.
#include "processing/windows/wnd_img_sub_signal.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "image/img_data.h"
#include "processing/windows/demofield_frames_test.h"
#include "processing/windows/viewer_region_drag.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using SubSignalWindowTest = DemofieldFramesTest;

// Checks a signal subtraction by its effect on pixels. Frames are listed and shown, a region is
// dragged, and the window opened from the viewer then changes the image buffers in place. The test
// therefore copies a buffer before each step that will alter it and compares later states with
// those copies. Thresholds are not fixed grey levels: FrameLevels measures background and spread
// in frame 5, and Mean3x3 reads star brightness against them. The steps depend on order, since the
// region must exist before the subtraction, and Revert and Redo follow from the subtraction before
// them.
constexpr int kSubSignalSide = 512;

// Median and interquartile range of the frame's pixels outside a 60-pixel margin.
void FrameLevels(const std::vector<uint16_t>& pixels, double* median, double* iqr) {
  // The margin leaves 392 x 392 = 153664 values. Quartiles are used because a few bright stars
  // hardly move them, unlike a mean and standard deviation.
  std::vector<uint16_t> values;
  for (int y = 60; y < kSubSignalSide - 60; ++y) {
    for (int x = 60; x < kSubSignalSide - 60; ++x) values.push_back(pixels[y * kSubSignalSide + x]);
  }
  auto at = [&](double fraction) {
    // A fraction of 0.5 picks index 76832. The fraction must stay below 1, or nth would be the end
    // iterator and reading it invalid. nth_element reorders values but keeps the same set, so the
    // three calls can share the vector.
    auto nth = values.begin() + static_cast<long>(fraction * values.size());
    std::nth_element(values.begin(), nth, values.end());
    return static_cast<double>(*nth);
  };
  *median = at(0.5);
  *iqr = at(0.75) - at(0.25);
}

// Mean of the 3 x 3 pixels round (x, y).
double Mean3x3(const uint16_t* pixels, int x, int y) {
  // There is no bounds check: x and y must lie between 1 and 510 for the square to stay inside the
  // frame.
  double sum = 0;
  for (int j = y - 1; j <= y + 1; ++j) {
    for (int i = x - 1; i <= x + 1; ++i) sum += pixels[j * kSubSignalSide + i];
  }
  return sum / 9;
}

TEST_F(SubSignalWindowTest, StarsInTheRegionGoWhileMoverAStays) {
  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json frame5 = nlohmann::json::parse(truthFile)["movers"][0]["frames"][5];
  const int ax = frame5["x"].get<int>(), ay = frame5["y"].get<int>();
  ListFrames(6);
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 6);
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->getDlgImgViewer()->ShowFrame(5, 5);
  Flush();

  // Field stars of the median of the frames near A (found with numpy on the sample).
  const int stars[][2] = {{117, 146}, {137, 150}, {109, 218}};
  // The rectangle is 50 wide and 86 high and lopsided about A, so that it takes in all three stars
  // as well.
  ShiftDragRegion(*viewer, ax - 27, ay - 53, ax + 23, ay + 33);
  DRAWN_REGION region{};
  viewer->getDlgImgViewer()->GetViewCtrl()->GetDrawnRegion(&region);
  // Adding 0.5 before the cast rounds to the nearest pixel, so 106.6 becomes 107. Corners 0 and 1
  // give the x range, 0 and 2 the y range; x2 and y2 are treated as exclusive below.
  const int x1 = static_cast<int>(region.cornerX[0] + 0.5), x2 = static_cast<int>(region.cornerX[1] + 0.5);
  const int y1 = static_cast<int>(region.cornerY[0] + 0.5), y2 = static_cast<int>(region.cornerY[2] + 0.5);
  for (const auto& s : stars) {
    // Two pixels of room round a star keep its whole 3 x 3 mean inside the region.
    ASSERT_TRUE(s[0] - 2 >= x1 && s[0] + 2 < x2 && s[1] - 2 >= y1 && s[1] + 2 < y2) << s[0] << "," << s[1];
  }
  ASSERT_TRUE(ax - 3 >= x1 && ax + 3 < x2 && ay - 3 >= y1 && ay + 3 < y2);

  viewer->performMenuAction("onEditSubtractSignal");
  Flush();
  auto* wnd = dynamic_cast<WndImgSubSignal*>(viewer->getCompanion("WndImgSubSignal"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->txtNoise()->text(), "50.00%");
  EXPECT_EQ(wnd->txtSubCoefficient()->text(), "25.00%");
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());
  // Moving off 500 first makes the reset visible; 200 steps read as 20.00%, a tenth of a percent
  // each.
  wnd->sliderNoise()->setValue(200);
  EXPECT_EQ(wnd->txtNoise()->text(), "20.00%");
  const QPointF middle(wnd->sliderNoise()->width() / 2.0, wnd->sliderNoise()->height() / 2.0);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, middle, wnd->sliderNoise()->mapToGlobal(middle),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(wnd->sliderNoise(), &doubleClick);
  EXPECT_EQ(wnd->sliderNoise()->value(), 500);
  EXPECT_EQ(wnd->txtNoise()->text(), "50.00%");

  CImgData* image = core().GetImage(5);
  const std::vector<uint16_t> original(image->GetPixels(), image->GetPixels() + kSubSignalSide * kSubSignalSide);
  double g = 0, iqr = 0;
  FrameLevels(original, &g, &iqr);
  // For normally distributed noise the interquartile range is 1.349 standard deviations, so a
  // range of 14 gives a sigma of about 10.4.
  const double sigma = iqr / 1.349;
  // The stars must start above 10 sigma, otherwise ending below 3 sigma would prove nothing.
  for (const auto& s : stars) ASSERT_GT(Mean3x3(original.data(), s[0], s[1]), g + 10 * sigma);

  wnd->chkCurImg()->click();
  wnd->btnSubtract()->click();
  Flush();
  const uint16_t* pixels = image->GetPixels();
  for (const auto& s : stars) {
    EXPECT_LT(Mean3x3(pixels, s[0], s[1]), g + 3 * sigma) << "star at " << s[0] << "," << s[1];
  }
  // The peak of 5 x 5 pixels is taken because ax and ay are whole numbers and A's brightest pixel
  // may lie beside them.
  uint16_t peak = 0;
  for (int y = ay - 2; y <= ay + 2; ++y) {
    for (int x = ax - 2; x <= ax + 2; ++x) peak = std::max(peak, pixels[y * kSubSignalSide + x]);
  }
  EXPECT_GT(peak, g + 5 * sigma) << "mover A";
  for (int y = 0; y < kSubSignalSide; ++y) {
    for (int x = 0; x < kSubSignalSide; ++x) {
      // This is the exact complement of the half-open region, where even a change of one count
      // fails.
      if (x < x1 || x >= x2 || y < y1 || y >= y2) {
        const int i = y * kSubSignalSide + x;
        ASSERT_EQ(pixels[i], original[i]) << "outside the region at " << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "sub_signal.png").string()).isNull());
  EXPECT_FALSE(GrabWindowToPng(*viewer, (dir_ / "sub_signal_viewer.png").string()).isNull());

  // Copied before Revert overwrites the buffer, so Redo can be compared pixel for pixel.
  const std::vector<uint16_t> subtracted(pixels, pixels + kSubSignalSide * kSubSignalSide);
  ASSERT_TRUE(wnd->btnRevert()->isEnabled());
  EXPECT_FALSE(wnd->btnRedo()->isEnabled());
  wnd->btnRevert()->click();
  EXPECT_TRUE(std::equal(original.begin(), original.end(), image->GetPixels()));
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());
  EXPECT_TRUE(wnd->btnRedo()->isEnabled());
  wnd->btnRedo()->click();
  EXPECT_TRUE(std::equal(subtracted.begin(), subtracted.end(), image->GetPixels()));
  EXPECT_TRUE(wnd->btnRevert()->isEnabled());

  // Every image: no revert across several images.
  wnd->chkAllImg()->click();
  EXPECT_FALSE(wnd->chkCurImg()->isChecked());
  wnd->btnSubtract()->click();
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());
  EXPECT_FALSE(wnd->btnRedo()->isEnabled());
  // Frame 5's background and sigma serve as the yardstick for frame 0 too.
  EXPECT_LT(Mean3x3(core().GetImage(0)->GetPixels(), stars[0][0], stars[0][1]), g + 3 * sigma);
}

}  // namespace
}  // namespace windowtest
