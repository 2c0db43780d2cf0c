// The viewer's stacks: method kernels and layer rules, the motion through the markers, tracks
// from the view, stack buffers of another set size, and a stack along a mover of the sample set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/recording_message_box.h"
#include "support/demofield_set.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/settings_img_viewer.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_stack_method.h"

namespace {

using viewertest::ViewerTest;

TEST(ViewerStackMethod, MethodsSelectTheirKernelsAndDamagedValuesFallBackToMedian) {
  struct Row {
    int method;
    StackKernel kernel;
    const char* name;
  };
  const Row rows[] = {{0, StackKernel::kMedian, "Abv (motion layer)"},
                      {1, StackKernel::kAverage, "Average"},
                      {2, StackKernel::kMaximum, "Maximum"},
                      {3, StackKernel::kMedian, "Median"},
                      {4, StackKernel::kKappaSigma, "K-Sigma (Regular)"},
                      {5, StackKernel::kKappaSigmaMedian, "K-Sigma (Median)"}};
  for (const Row& row : rows) {
    EXPECT_EQ(StackKernelOfMethod(row.method), row.kernel) << row.method;
    EXPECT_STREQ(kStackMethodNames[row.method], row.name);
    EXPECT_EQ(ValidStackMethod(row.method), row.method);
  }
  for (int bad : {-1, 6, 1000}) {
    EXPECT_EQ(StackKernelOfMethod(bad), StackKernel::kNone);
    EXPECT_EQ(ValidStackMethod(bad), 3);
  }
}

TEST_F(ViewerTest, SettingsWithAnUnknownStackMethodLoadAsMedian) {
  SETTINGS_IMG_VIEWER settings;
  SetImgViewerDefaults(settings);
  settings.stackMethod = 9;
  settings.stackLayer = 2;
  ASSERT_TRUE(SaveImgViewerSettings(settings));
  SETTINGS_IMG_VIEWER loaded;
  ASSERT_TRUE(LoadImgViewerSettings(loaded));
  EXPECT_EQ(loaded.stackMethod, 3);
  EXPECT_EQ(loaded.stackLayer, 2);
}

TEST_F(ViewerTest, NavigatorMethodAndLayerRules) {
  AddImage(8, 8, std::vector<uint16_t>(64, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.SetStackSource(4);
  dlg.OnStackingMethod(0);
  EXPECT_EQ(dlg.GetStackLayer(), kStackMotionLayer);
  NAVIGATOR_STACK_CONTROLS c = dlg.GetNavigatorStackControls();
  EXPECT_TRUE(c.trackedOn);
  EXPECT_FALSE(c.zeroMotionOn);
  EXPECT_FALSE(c.kappaEnabled);
  dlg.OnTracked();  // the motion layer stays
  EXPECT_EQ(dlg.GetStackLayer(), kStackMotionLayer);
  dlg.OnStackingMethod(1);
  EXPECT_EQ(dlg.GetStackLayer(), kStackTracked);
  dlg.OnZeroMotion();
  EXPECT_EQ(dlg.GetStackLayer(), kStackZeroMotion);
  dlg.OnTracked();
  EXPECT_EQ(dlg.GetStackLayer(), kStackTracked);
  dlg.OnKappaSigmaChanged(7, 2.5f);
  dlg.OnStackingMethod(5);
  c = dlg.GetNavigatorStackControls();
  EXPECT_EQ(c.methods.size(), 6u);
  EXPECT_EQ(c.selected, 5);
  EXPECT_EQ(c.iterations, "7");
  EXPECT_EQ(c.kappa, "2.50");
  EXPECT_TRUE(c.kappaEnabled);
  // The ADES list made the stack: it rebuilds on every method change; the viewer's own stacks do not.
  EXPECT_EQ(host_.rebuiltSources, (std::vector<int>{4, 4, 4}));
  dlg.SetStackSource(2);
  dlg.OnStackingMethod(2);
  EXPECT_EQ(host_.rebuiltSources.size(), 3u);
  // The choice is saved.
  SETTINGS_IMG_VIEWER saved;
  ASSERT_TRUE(LoadImgViewerSettings(saved));
  EXPECT_EQ(saved.stackMethod, 2);
}

// Two images 60 s apart with 30 s exposures; markers placed by hand.
class MarkerMotionTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    for (int k = 0; k < 2; ++k) AddImage(100, 100, std::vector<uint16_t>(10000, 0)).SetTimeStamp(1000 + 60 * k, 30);
    dlg_ = std::make_unique<CImgViewerDlg>(&host_);
    dlg_->Init();
  }
  void Place(int which, double start, double x, double y) {
    USER_MARKER& m = dlg_->GetMarker(which);
    m = USER_MARKER{start, start, 30, 30, x, y, 1, 0, 0};
  }
  std::unique_ptr<CImgViewerDlg> dlg_;
};

TEST_F(MarkerMotionTest, RatesFollowTheMarkersOrSayWhatIsMissing) {
  testsupport::RecordingMessageBox box;
  double r[4], midX, midY, x0, y0;
  EXPECT_FALSE(dlg_->GetMarkerMotion(&r[0], &r[1], &r[2], &r[3], &midX, &midY, &x0, &y0));
  Place(1, 1000, 10, 20);
  EXPECT_FALSE(dlg_->GetMarkerMotion(&r[0], &r[1], &r[2], &r[3], &midX, &midY, &x0, &y0));
  ASSERT_EQ(box.Count(), 2u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(box.Alerts()[0].request.text, "Marker 1 is not set");
  EXPECT_EQ(box.Alerts()[1].request.text, "Marker 2 is not set");

  // The same image: no time between them, no motion.
  Place(2, 1000, 30, 50);
  ASSERT_TRUE(dlg_->GetMarkerMotion(&r[0], &r[1], &r[2], &r[3], &midX, &midY, &x0, &y0));
  for (double v : r) EXPECT_EQ(v, 1e9);
  EXPECT_EQ(midX, 20);
  EXPECT_EQ(midY, 35);

  // Same x one frame later: no motion along x; 60 s over 30 pixels along y.
  Place(2, 1060, 10, 50);
  ASSERT_TRUE(dlg_->GetMarkerMotion(&r[0], &r[1], &r[2], &r[3], &midX, &midY, &x0, &y0));
  EXPECT_EQ(r[0], 1e9);
  EXPECT_EQ(r[2], 1e9);
  EXPECT_DOUBLE_EQ(r[1], 2.0);
  EXPECT_DOUBLE_EQ(r[3], 2.0);
  EXPECT_DOUBLE_EQ(y0, 20);  // marker 1 lies on the first image

  // Marker 1 a frame after the first image: the start position is taken back along the motion.
  Place(1, 1060, 10, 20);
  Place(2, 1120, 40, 50);
  ASSERT_TRUE(dlg_->GetMarkerMotion(&r[0], &r[1], &r[2], &r[3], &midX, &midY, &x0, &y0));
  EXPECT_DOUBLE_EQ(r[0], 2.0);
  EXPECT_DOUBLE_EQ(x0, -20);
  EXPECT_DOUBLE_EQ(y0, -10);
}

TEST_F(MarkerMotionTest, TracksNeedFourImages) {
  testsupport::RecordingMessageBox box;
  AddImage(100, 100, std::vector<uint16_t>(10000, 0)).SetTimeStamp(1120, 30);
  dlg_->CreateTrackAtCenter();
  dlg_->CreateTrackFromMarkers();
  ASSERT_EQ(box.Count(), 2u);
  EXPECT_EQ(box.Alerts()[0].request.text, "This feature requires at least four images to be loaded.");
  EXPECT_EQ(box.Alerts()[1].request.text, "This feature requires at least four images to be loaded.");
  EXPECT_TRUE(host_.tracks.empty());

  AddImage(100, 100, std::vector<uint16_t>(10000, 0)).SetTimeStamp(1180, 30);
  Place(1, 1000, 10, 20);
  Place(2, 1060, 30, 50);
  dlg_->CreateTrackFromMarkers();
  ASSERT_EQ(host_.tracks.size(), 1u);
  EXPECT_EQ(host_.tracks[0]->x, 10);
  EXPECT_EQ(host_.tracks[0]->y, 20);
  EXPECT_DOUBLE_EQ(host_.tracks[0]->xRateStart, 3.0);
  EXPECT_DOUBLE_EQ(host_.tracks[0]->yRateEnd, 2.0);
  // A single frame shown: the track at the centre has no motion.
  dlg_->SetFrameIndexes(2, 2);
  dlg_->SetCenter(40, 60);
  dlg_->CreateTrackAtCenter();
  ASSERT_EQ(host_.tracks.size(), 2u);
  EXPECT_EQ(host_.tracks[1]->x, 40);
  EXPECT_EQ(host_.tracks[1]->y, 60);
  EXPECT_EQ(host_.tracks[1]->xRateStart, 1e9);
  EXPECT_EQ(host_.trackWindowsShown, 2);
}

TEST_F(ViewerTest, StackBuffersFollowTheSizeOfTheLoadedSet) {
  CImgData& image = AddImage(4, 2, std::vector<uint16_t>(8, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  const std::vector<uint16_t> small(8, 7);
  dlg.SetTrackedStack(small.data(), nullptr, 1, 2, 3, 4);
  ASSERT_NE(dlg.GetStackBuffer(kStackTracked), nullptr);
  // The missing motion layer is made of zeros.
  ASSERT_NE(dlg.GetStackBuffer(kStackMotionLayer), nullptr);
  EXPECT_EQ(dlg.GetStackBuffer(kStackMotionLayer)[7], 0);
  double r[4];
  dlg.GetStackMotion(&r[0], &r[1], &r[2], &r[3]);
  EXPECT_EQ(r[3], 4);
  // A larger set replaces the first: the old buffers are not shown, new ones take the new size.
  std::vector<uint16_t> large(6 * 5, 9);
  image.SetSize(6, 5);
  image.SetPixels(large.data());
  EXPECT_EQ(dlg.GetStackBuffer(kStackTracked), nullptr);
  dlg.ShowImageAsStack(large.data());
  int w = 0, h = 0;
  dlg.GetImageSize(&w, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 5);
  ASSERT_NE(dlg.GetStackBuffer(kStackTracked), nullptr);
  EXPECT_EQ(dlg.GetStackBuffer(kStackTracked)[29], 9);
  EXPECT_EQ(dlg.GetStackLayer(), kStackTracked);
  EXPECT_TRUE(dlg.IsShowStack());
  EXPECT_EQ(dlg.GetStackSource(), 2);
}

TEST_F(ViewerTest, UndoBufferStates) {
  AddImage(3, 1, {1, 2, 3});
  AddImage(3, 1, {4, 5, 6});
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  ImgUndoBuffer& undo = dlg.GetUndoBuffer();
  EXPECT_FALSE(undo.Undo());
  EXPECT_FALSE(undo.Redo());
  uint16_t* pixels = images_[1]->GetPixels();
  undo.SetRedoIndex(-1);
  undo.SaveUndo(1);
  pixels[0] = 40;
  pixels[2] = 60;
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(std::vector<uint16_t>(pixels, pixels + 3), (std::vector<uint16_t>{4, 5, 6}));
  ASSERT_TRUE(undo.Redo());
  EXPECT_EQ(std::vector<uint16_t>(pixels, pixels + 3), (std::vector<uint16_t>{40, 5, 60}));
  ASSERT_TRUE(undo.Undo());  // the saved copy again
  EXPECT_EQ(std::vector<uint16_t>(pixels, pixels + 3), (std::vector<uint16_t>{4, 5, 6}));
  undo.SetRedoIndex(-1);
  EXPECT_FALSE(undo.Redo());
  // Saving an image of another size takes that size.
  AddImage(2, 2, {7, 8, 9, 10});
  undo.SaveUndo(2);
  int w = 0, h = 0;
  undo.GetSize(&w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
}

TEST_F(ViewerTest, UndoIntoAnImageOfAnotherSizeIsRefused) {
  CImgData& image = AddImage(4, 1, {1, 2, 3, 4});
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  ImgUndoBuffer& undo = dlg.GetUndoBuffer();
  undo.SaveUndo(0);
  ASSERT_TRUE(undo.Undo());
  // The image is replaced by a smaller one: neither copy fits it.
  std::vector<uint16_t> smaller = {50, 60};
  image.SetSize(2, 1);
  image.SetPixels(smaller.data());
  EXPECT_FALSE(undo.Undo());
  EXPECT_FALSE(undo.Redo());
  EXPECT_EQ(smaller, (std::vector<uint16_t>{50, 60}));
}

class SampleSetViewerTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    set_ = std::make_unique<testsupport::DemoFieldSet>();
    host_.images = set_->Images();
  }
  void MoverA(int k, int* x, int* y) const { set_->MoverPosition(0, k, x, y); }
  CImgData& Frame(int k) const { return set_->Frame(k); }
  std::unique_ptr<testsupport::DemoFieldSet> set_;
};

// The brightest pixel within r of (x, y).
uint16_t PeakNear(const uint16_t* pixels, int width, int x, int y, int r, int* px = nullptr, int* py = nullptr) {
  uint16_t best = 0;
  for (int j = y - r; j <= y + r; ++j) {
    for (int i = x - r; i <= x + r; ++i) {
      const uint16_t v = pixels[j * width + i];
      if (v > best) {
        best = v;
        if (px) *px = i;
        if (py) *py = j;
      }
    }
  }
  return best;
}

TEST_F(SampleSetViewerTest, StackAlongMoverPeaksAtItsTruth) {
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.GetSettings().stackMethod = 3;
  int x0, y0, x11, y11;
  MoverA(0, &x0, &y0);
  MoverA(11, &x11, &y11);
  USER_MARKER& m1 = dlg.GetMarker(1);
  USER_MARKER& m2 = dlg.GetMarker(2);
  m1 = USER_MARKER{Frame(0).GetObsTime(), Frame(0).GetObsTime(), Frame(0).GetExposure(),
                   Frame(0).GetExposure(), double(x0), double(y0), 1, 0, 0};
  m2 = USER_MARKER{Frame(11).GetObsTime(), Frame(11).GetObsTime(), Frame(11).GetExposure(),
                   Frame(11).GetExposure(), double(x11), double(y11), 1, 11, 11};
  dlg.StackFromMarkers();
  const uint16_t* tracked = dlg.GetStackBuffer(kStackTracked);
  const uint16_t* zero = dlg.GetStackBuffer(kStackZeroMotion);
  ASSERT_NE(tracked, nullptr);
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(dlg.GetStackBuffer(kStackMotionLayer), nullptr);
  int start = -1, end = -1;
  dlg.GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 11);
  // The stack refers to the middle of the range: the mover stands half-way between its ends.
  const int mx = (x0 + x11) / 2, my = (y0 + y11) / 2;
  int cx = 0, cy = 0;
  dlg.GetCenter(&cx, &cy);
  EXPECT_EQ(cx, mx);
  EXPECT_EQ(cy, my);
  int px = 0, py = 0;
  const uint16_t peak = PeakNear(tracked, 512, mx, my, 4, &px, &py);
  EXPECT_LE(std::abs(px - mx), 1);
  EXPECT_LE(std::abs(py - my), 1);
  const double background = zero[10 * 512 + 10];
  const double smeared = PeakNear(zero, 512, mx, my, 4) - background;
  EXPECT_GE(peak - background, 3 * smeared) << peak << " " << smeared << " " << background;
  // Stars stay sharp in the zero-motion stack: its brightest pixel stands far above the sky.
  uint16_t brightest = *std::max_element(zero, zero + 512 * 512);
  EXPECT_GT(brightest - background, 10 * (smeared > 1 ? smeared : 1));
}

TEST_F(SampleSetViewerTest, AMethodWithoutKernelLeavesTheEarlierStacksUnshownAndUncopied) {
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.CreateStack(nullptr, true, false, 30, -30, 30, -30);
  ASSERT_NE(dlg.GetStackBuffer(kStackZeroMotion), nullptr);
  const std::vector<uint16_t> first(dlg.GetStackBuffer(kStackTracked), dlg.GetStackBuffer(kStackTracked) + 512 * 512);
  // A method no kernel belongs to: the pass makes only the motion layer, and the stacks of the
  // earlier run are not taken for this one's.
  dlg.SetStackMethod(9);
  dlg.CreateStack(nullptr, true, false, -30, 30, -30, 30);
  ASSERT_NE(dlg.GetStackBuffer(kStackTracked), nullptr);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), dlg.GetStackBuffer(kStackTracked)));
  double r[4];
  dlg.GetStackMotion(&r[0], &r[1], &r[2], &r[3]);
  EXPECT_EQ(r[0], -30);  // the motion layer of the new motion was made
}

TEST_F(SampleSetViewerTest, StackWithoutImageManagerChangesNothing) {
  host_.managerOpen = false;
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.CreateStack(nullptr, true, false, 30, -30, 30, -30);
  EXPECT_EQ(dlg.GetStackBuffer(kStackTracked), nullptr);
  EXPECT_FALSE(dlg.IsShowStack());
}

}  // namespace
