// The viewer's measurements at the view centre and its frame-values window logic: the pixels each
// shown layer hands a measurement, refusals, the markers' midpoint as start position, the edit of
// an observation, the zero point's error, and the grid of values around the centre.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/test_paths.h"
#include "ui/my_frame_values_ctrl.h"
#include "viewer/frame_values_dlg.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// A small square is enough, because the layers used here are flat or follow a simple ramp.
constexpr int kSide = 64;

// Two flat frames, 60 s apart and without plate solution or catalogue, are the common start. Tests
// that expect a refusal rely on these two being absent.
class MeasureTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // The levels 300 and 310 differ so that a background value tells which frame it was taken
    // from.
    AddImage(kSide, kSide, std::vector<uint16_t>(kSide * kSide, 300)).SetTimeStamp(1000, 30);
    AddImage(kSide, kSide, std::vector<uint16_t>(kSide * kSide, 310)).SetTimeStamp(1060, 30);
    dlg_ = std::make_unique<CImgViewerDlg>(&host_);
    dlg_->Init();
  }
  std::unique_ptr<CImgViewerDlg> dlg_;
  testsupport::RecordingMessageBox alerts_;
};

// Each layer is flat at its own level, so pointers and background show exactly which planes were
// handed over. The tracked stack gives itself twice and the zero-motion stack for the last two
// planes, with the background of the latter: 500, not 600. The motion layer is measured with the
// tracked stack second and a background of 0.
TEST_F(MeasureTest, EachShownLayerHandsItsPlanesAndBackground) {
  const std::vector<uint16_t> z(kSide * kSide, 500), t(kSide * kSide, 600), m(kSide * kSide, 7);
  dlg_->SetZeroMotionStack(z.data());
  dlg_->SetTrackedStack(t.data(), nullptr, 10, 10, 10, 10);
  dlg_->SetMotionLayerStack(m.data(), nullptr, 10, 10, 10, 10);
  // The expected pointers are the dialog's own buffers, so they are fetched only after all three
  // stacks have been set.
  const uint16_t* F = images_[0]->GetPixels();
  const uint16_t* Z = dlg_->GetStackBuffer(kStackZeroMotion);
  const uint16_t* T = dlg_->GetStackBuffer(kStackTracked);
  const uint16_t* M = dlg_->GetStackBuffer(kStackMotionLayer);
  struct Case {
    bool stack;
    int layer;
    const uint16_t *measured, *second, *third, *fourth;
    double background;
  } cases[] = {
      {false, kStackTracked, F, F, F, F, 300},
      {true, kStackZeroMotion, Z, Z, Z, Z, 500},
      {true, kStackTracked, T, T, Z, Z, 500},
      {true, kStackMotionLayer, M, T, Z, Z, 0},
  };
  for (const Case& c : cases) {
    // The first case selects the tracked layer but leaves stacks off: the switch decides first,
    // and the frame is measured.
    dlg_->SetShowStack(c.stack);
    dlg_->SetStackLayer(c.layer);
    VIEWER_MEASURE_PIXELS p;
    std::string error;
    ASSERT_TRUE(dlg_->GetMeasurePixels(&p, &error)) << c.layer;
    EXPECT_EQ(p.measured, c.measured) << c.stack << " " << c.layer;
    EXPECT_EQ(p.second, c.second) << c.stack << " " << c.layer;
    EXPECT_EQ(p.third, c.third) << c.stack << " " << c.layer;
    EXPECT_EQ(p.fourth, c.fourth) << c.stack << " " << c.layer;
    EXPECT_DOUBLE_EQ(p.background, c.background) << c.stack << " " << c.layer;
  }
}

TEST_F(MeasureTest, AnOutsideImageInUseIsRefused) {
  std::vector<uint16_t> outside(kSide * kSide, 900);
  VIEWER_EXTERNAL_IMAGE external{outside.data()};
  dlg_->SetExternalImage(&external);
  dlg_->SetUseExternalImage(true);
  // With measuring enabled in the host, the outside image is what remains to stop the observation.
  // The measured count of 0 confirms that the refusal comes before the host is told anything.
  host_.measuring = true;
  dlg_->CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Observations must be made from normal (non-animating) stacks");
  EXPECT_EQ(host_.measured, 0);
}

// The midpoint counts only if it lies close to the view centre, with a distance of exactly 2 still
// accepted, and if both markers belong to the same range. The last case repeats the accepted first
// one and changes only the range of marker 2.
TEST_F(MeasureTest, TheMarkersMidpointIsUsedOnlyNearTheCentreOnOneRange) {
  dlg_->SetCenter(32, 32);
  struct Case {
    double x1, y1, x2, y2;
    int lastImage2;
    bool used;
  } cases[] = {
      {30.0, 31.0, 37.0, 31.0, 0, true},    // midpoint (33.5, 31): 1.5 and 1 away
      {30.0, 33.0, 39.0, 33.0, 0, false},   // (34.5, 33): 2.5 away
      {30.0, 30.0, 34.0, 30.0, 0, true},    // (32, 30): exactly 2
      {30.0, 31.0, 37.0, 31.0, 1, false},   // marker 2 placed on another range
  };
  for (const Case& c : cases) {
    dlg_->GetMarker(1) = USER_MARKER{1000, 1000, 30, 30, c.x1, c.y1, 1, 0, 0};
    dlg_->GetMarker(2) = USER_MARKER{1000, 1060, 30, 30, c.x2, c.y2, 1, 0, c.lastImage2};
    // Starting from -1 shows that a refusal still writes the outputs: they become 0 and do not
    // keep the caller's values.
    double x = -1, y = -1;
    EXPECT_EQ(dlg_->GetMarkerMidpointNearCenter(&x, &y), c.used) << c.x1 << " " << c.x2;
    EXPECT_DOUBLE_EQ(x, c.used ? (c.x1 + c.x2) / 2 : 0);
    EXPECT_DOUBLE_EQ(y, c.used ? (c.y1 + c.y2) / 2 : 0);
  }
  // One marker alone has no midpoint, even though marker 1 is still set.
  dlg_->ClearMarker(2);
  double x = -1, y = -1;
  EXPECT_FALSE(dlg_->GetMarkerMidpointNearCenter(&x, &y));
}

// The calls that must do nothing come first, so the message count of 0 covers all of them. Only
// then follows a call that really tries to measure and fails for want of a catalogue.
TEST_F(MeasureTest, AnObservationEditActsOnlyInItsTwoModes) {
  OBSERVATION_ENTRY selected{};
  std::snprintf(selected.trkSub, sizeof selected.trkSub, "ABC0001");
  host_.selectedAdes = &selected;
  host_.measuring = true;
  double x = 12, y = 13;
  for (int kind : {0, 1}) dlg_->ApplyObservationEdit(2, kind, &x, &y);
  dlg_->ApplyObservationEdit(0, 3, &x, &y);
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_EQ(host_.measured, 0);
  EXPECT_EQ(host_.adesReplaced, 0);
  // The position is passed by pointer, so an ignored call must leave it untouched as well.
  EXPECT_EQ(x, 12);
  // A measurement that fails leaves the entry as it was.
  dlg_->ApplyObservationEdit(1, 0, &x, &y);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Star catalog not loaded");
  // The replacement has to come after a successful measurement. Done earlier, a failure would
  // already have overwritten the selected observation.
  EXPECT_EQ(host_.adesReplaced, 0);
  EXPECT_STREQ(selected.trkSub, "ABC0001");
}

// Neither frame has a plate solution, so the calculation must stop with a critical message that
// gives the cause.
TEST_F(MeasureTest, ZeroPointOfAnUnsolvedImageShowsTheReason) {
  dlg_->ComputeMZERO();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Image must be plate solved");
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
}

// A frame-values window without Qt: the grid control and a count of redraws.
class FakeFrameValuesWindow : public FrameValuesWindow {
 public:
  // The control belongs to the window, so the test can read the grid values directly after an
  // update.
  CMyFrameValuesCtrl* GetFrameValuesCtrl() override { return &ctrl; }
  void SetNeedsDisplay() override { ++redraws; }
  CMyFrameValuesCtrl ctrl;
  int redraws = 0;
};

TEST_F(MeasureTest, FrameValuesAroundTheCentreWithZerosOutsideAndRedrawWithoutPixels) {
  // Adding 1 keeps every ramp value above zero, so a 0 in the grid can only mean a cell outside
  // the image. Column and row can both be read from a value: 2001 is column 0 of row 20.
  std::vector<uint16_t> ramp(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) ramp[static_cast<size_t>(y) * kSide + x] = static_cast<uint16_t>(1 + x + 100 * y);
  dlg_->ShowImageAsStack(ramp.data());
  FakeFrameValuesWindow window;
  CFrameValuesDlg values(&window);
  host_.frameValues = &values;
  // The centre on the left edge: the two columns left of it are outside the image.
  dlg_->SetCenter(0, 20);
  // The host already points to the values dialog here; without that the viewer would have no
  // window to fill.
  dlg_->UpdateFrameValuesAtCenter();
  const int n = CMyFrameValuesCtrl::kColumns, half = n / 2;
  for (int j = 0; j < CMyFrameValuesCtrl::kRows; ++j) {
    for (int i = 0; i < n; ++i) {
      // Cell (half, half) is the view centre. With the centre in column 0, the cells left of it
      // get negative columns and must be 0, not the end of the previous row.
      const int x = i - half, y = 20 + j - half;
      EXPECT_EQ(window.ctrl.Value(i, j), x < 0 ? 0 : 1 + x + 100 * y) << i << "," << j;
    }
  }
  EXPECT_EQ(window.redraws, 1);
  // An update without pixels only redraws.
  values.Update(40, 40, nullptr, kSide, kSide);
  EXPECT_EQ(window.redraws, 2);
  // The null update has changed neither the position nor the numbers: the centre cell still shows
  // 1 + 0 + 2000, although the call named (40, 40).
  EXPECT_EQ(window.ctrl.Value(half, half), 1 + 100 * 20);
  // Every move of the view centre updates the open window.
  dlg_->OnArrowRight();
  EXPECT_EQ(window.redraws, 3);
  EXPECT_EQ(window.ctrl.Value(half, half), 2 + 100 * 20);
  // The window and its dialog are locals, while the host belongs to the fixture and outlives them.
  // Clearing the pointer keeps it from dangling.
  host_.frameValues = nullptr;
}

TEST_F(MeasureTest, FrameValuesOfTheSampleEqualAstropysPixels) {
  testsupport::DemoFieldSet set;
  // The sample frames replace the fixture's flat ones in the host, and a new dialog is made to
  // start from them.
  host_.images = set.Images();
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  FakeFrameValuesWindow window;
  CFrameValuesDlg values(&window);
  host_.frameValues = &values;
  dlg.SetCenter(200, 311);
  dlg.UpdateFrameValuesAtCenter();
  // The grid is already filled, so the host can let go of the dialog before the locals end.
  host_.frameValues = nullptr;
  const int n = CMyFrameValuesCtrl::kColumns, rows = CMyFrameValuesCtrl::kRows;
  // The script gets the first column and row of the block and then its size. Half the grid is
  // subtracted from the centre with the same integer division the grid uses, so both cover the
  // same pixels.
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "viewer" / "pixel_block.py",
      {(std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit").string(),
       std::to_string(200 - n / 2), std::to_string(311 - rows / 2), std::to_string(n), std::to_string(rows)});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json block = nlohmann::json::parse(r.out);
  // The script's answer is indexed by row first, the control by column first.
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < n; ++i) EXPECT_EQ(window.ctrl.Value(i, j), block[j][i].get<int>()) << i << "," << j;
}

}  // namespace

namespace {

// Needs no members of its own; the frames here are 512 square to fit the sample's plate solution.
class PhotometryAlongMotionTest : public ViewerTest {};

// Removes one obstacle at a time and reads the message for the next, which fixes the order of the
// checks: plate solution, catalogue, its stars, then the source of the motion. The track is handed
// to the host only when all of them are met.
TEST_F(PhotometryAlongMotionTest, WhatIsMissingIsToldAndTheMarkersMotionBecomesTheTrack) {
  CImgData& image = AddImage(512, 512, std::vector<uint16_t>(512 * 512, 100));
  image.SetTimeStamp(1773543600, 30);
  AddImage(512, 512, std::vector<uint16_t>(512 * 512, 100)).SetTimeStamp(1773543600 + 600, 30);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  testsupport::RecordingMessageBox alerts;
  // Returns only the latest message. A call that stays silent would leave the older text in place,
  // so silence is checked by the count instead.
  auto said = [&] { return alerts.Count() == 0 ? std::string() : alerts.Alerts().back().request.text; };

  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(said(), "Image has not been plate solved.");
  ASSERT_TRUE(image.LoadWCSFromFile((testsupport::SamplesDir() / "demofield" / "frame000.fit").string()));
  image.SetWCSValid(true);
  // Scale and rotation are refreshed after the solution has been loaded and marked valid, since
  // they derive from it.
  image.UpdateScaleAndRotation();
  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(said(), "(1) Please load star catalog, either manually or set Auto Load in \"Settings->Star Catalog\".");
  StarCatalog catalog(nullptr);
  SETTINGS_STARCATALOG settings = testsupport::CatalogTestSettings(
      kCatalogKindEDR3, false, (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string());
  // The catalogue now exists but holds no stars yet. That case has its own message, without the
  // leading (1) of a missing catalogue.
  catalog.SetSettings(settings);
  host_.catalog = &catalog;
  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(said(), "Please load star catalog, either manually or set Auto Load in \"Settings->Star Catalog\".");
  // Stars are loaded first and then reduced to the field of this image; the second step has
  // nothing to work on without the first.
  ASSERT_TRUE(catalog.LoadCatalogForImages({&image}));
  ASSERT_TRUE(catalog.ReduceStarsForImage(&image));
  ASSERT_FALSE(catalog.GetFieldStars().empty());

  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(said(), "Marker 1 is not set");
  // The flag selects where the motion comes from: true takes the two markers, false the ephemeris.
  // Each source reports its own absence.
  dlg.PhotometryAlongMotion(false);
  EXPECT_EQ(said(), "Please attach ephemeris to the dataset.  Refer to the Ephemeris menu from the \"Image Manager\" window.");
  EXPECT_TRUE(host_.photometryTracks.empty());

  // Markers 600 s apart, 30 px right and 12 px down: a track of 20 and 50 s per pixel.
  dlg.GetMarker(1) = USER_MARKER{1773543600, 1773543600, 30, 30, 100, 200, 1, 0, 0};
  // Marker 2 lies on the second frame, 600 s later. Rates are time per pixel, not pixels per time:
  // 600 / 30 = 20 along x and 600 / 12 = 50 along y.
  dlg.GetMarker(2) = USER_MARKER{1773544200, 1773544200, 30, 30, 130, 212, 1, 1, 1};
  const size_t before = alerts.Count();
  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(alerts.Count(), before);
  ASSERT_EQ(host_.photometryTracks.size(), 1u);
  ASSERT_NE(host_.photometryTracks[0], nullptr);
  EXPECT_DOUBLE_EQ(host_.photometryTracks[0]->xRateStart, 20);
  EXPECT_DOUBLE_EQ(host_.photometryTracks[0]->yRateStart, 50);
  host_.verifyTrackAvailable = false;
  // The track is as good as before; only the host's refusal to open the window differs, and here
  // it is the viewer that tells the user.
  dlg.PhotometryAlongMotion(true);
  EXPECT_EQ(said(), "Unable to instantiate VerifyTrack dialog.");

  // A profile window the host cannot open: the host has told the user, the viewer adds nothing.
  const size_t beforeProfile = alerts.Count();
  dlg.ShowObjectProfile(true);
  EXPECT_EQ(alerts.Count(), beforeProfile);
  // The catalogue is a local of this test, so the host's pointer has to be cleared before it goes
  // out of scope.
  host_.catalog = nullptr;
}

}  // namespace
