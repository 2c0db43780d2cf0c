// The stack window as the viewer's Create > Stack - Custom opens it over the first six frames of
// the sample field: the stored motion shown, typing into an initial field copying into the final
// one, and mover A's motion from the truth file (speed and position angle) converted through the
// first frame's plate solution and stacked by the viewer, where A stands as a point within 1.5 px
// of its truth at the stack's reference time.
#include "processing/windows/wnd_stack.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "compute/motion_shift_tables.h"
#include "image/image_context.h"
#include "image/img_data.h"
#include "processing/windows/demofield_frames_test.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using StackWindowTest = DemofieldFramesTest;

// The intensity-weighted centre of the 5 x 5 pixels around the brightest pixel within 6 of (x, y),
// above the median of the ring 8 pixels out.
void StackPointNear(const uint16_t* pixels, int width, double x, double y, double* cx, double* cy, double* peak,
                    double* background) {
  const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
  int px = ix, py = iy;
  for (int j = iy - 6; j <= iy + 6; ++j) {
    for (int i = ix - 6; i <= ix + 6; ++i) {
      if (pixels[j * width + i] > pixels[py * width + px]) px = i, py = j;
    }
  }
  std::vector<uint16_t> ring;
  for (int k = -8; k <= 8; ++k) {
    ring.insert(ring.end(), {pixels[(py - 8) * width + px + k], pixels[(py + 8) * width + px + k],
                             pixels[(py + k) * width + px - 8], pixels[(py + k) * width + px + 8]});
  }
  std::nth_element(ring.begin(), ring.begin() + static_cast<long>(ring.size() / 2), ring.end());
  *background = ring[ring.size() / 2];
  *peak = pixels[py * width + px];
  double sum = 0, sx = 0, sy = 0;
  for (int j = py - 2; j <= py + 2; ++j) {
    for (int i = px - 2; i <= px + 2; ++i) {
      const double v = std::max(0.0, pixels[j * width + i] - *background);
      sum += v;
      sx += v * i;
      sy += v * j;
    }
  }
  *cx = sum > 0 ? sx / sum : px;
  *cy = sum > 0 ? sy / sum : py;
}

TEST_F(StackWindowTest, MoverAStacksToAPointAtItsTruth) {
  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json mover = nlohmann::json::parse(truthFile)["movers"][0];
  ASSERT_EQ(mover["name"], "A");
  ListFrames(6);
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 6);
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onCreateStackCustom");
  Flush();
  auto* wnd = dynamic_cast<WndStack*>(norvex().getWindow("WndStack"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(wnd->getDlgStack(), nullptr);
  EXPECT_EQ(wnd->txtInitialSpeed()->text().toStdString(), "0.500000");
  EXPECT_EQ(wnd->txtFinalPA()->text().toStdString(), "230.000000");
  EXPECT_EQ(wnd->txtInitialX()->text().toStdString(), "80.000000");
  EXPECT_EQ(wnd->txtFinalY()->text().toStdString(), "55.000000");

  // Typing into an initial field copies it; the final field is then edited on its own.
  wnd->txtInitialSpeed()->setText("1.5");
  emit wnd->txtInitialSpeed()->textEdited("1.5");
  EXPECT_EQ(wnd->txtFinalSpeed()->text().toStdString(), "1.5");
  wnd->txtFinalSpeed()->setText("2");
  emit wnd->txtFinalSpeed()->textEdited("2");
  EXPECT_EQ(wnd->txtInitialSpeed()->text().toStdString(), "1.5");

  const QString speed = QString::number(mover["arcsec_per_minute"].get<double>(), 'g', 17);
  const QString pa = QString::number(mover["position_angle_deg"].get<double>(), 'g', 17);
  for (QLineEdit* field : {wnd->txtInitialSpeed(), wnd->txtInitialPA()}) {
    const QString text = field == wnd->txtInitialSpeed() ? speed : pa;
    field->setText(text);
    emit field->textEdited(text);
  }
  wnd->btnCreateSPA()->click();
  Flush();
  // 1.5 arcsec per pixel, 4.24"/min toward 225 degrees: 30 s per pixel along +x and along -y.
  EXPECT_NEAR(wnd->txtInitialX()->text().toDouble(), 30.0, 0.01);
  EXPECT_NEAR(wnd->txtFinalY()->text().toDouble(), -30.0, 0.01);
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "stack.png").string()).isNull());

  CImgViewerDlg* dlg = core().GetImgViewerDlg();
  const uint16_t* tracked = dlg->GetStackBuffer(kStackTracked);
  const uint16_t* zero = dlg->GetStackBuffer(kStackZeroMotion);
  ASSERT_NE(tracked, nullptr);
  ASSERT_NE(zero, nullptr);

  // The truth at the stack's reference time.
  const nlohmann::json& frames = mover["frames"];
  const int mode = core().GetImage(0)->GetContext()->GetComputePassOption();
  const double fraction = mode == REF_TIME_FIRST ? 0.0 : mode == REF_TIME_LAST ? 1.0 : 0.5;
  const double x = frames[0]["x"].get<double>() + fraction * (frames[5]["x"].get<double>() - frames[0]["x"].get<double>());
  const double y = frames[0]["y"].get<double>() + fraction * (frames[5]["y"].get<double>() - frames[0]["y"].get<double>());
  double cx = 0, cy = 0, peak = 0, background = 0;
  StackPointNear(tracked, 512, x, y, &cx, &cy, &peak, &background);
  EXPECT_LE(std::hypot(cx - x, cy - y), 1.5) << cx << "," << cy << " truth " << x << "," << y;
  // A point: far brighter than the trail the same frames leave unshifted.
  double zx = 0, zy = 0, smeared = 0, zeroBackground = 0;
  StackPointNear(zero, 512, x, y, &zx, &zy, &smeared, &zeroBackground);
  EXPECT_GE(peak - background, 2 * (smeared - zeroBackground)) << peak << " " << smeared;
}

}  // namespace
}  // namespace windowtest
