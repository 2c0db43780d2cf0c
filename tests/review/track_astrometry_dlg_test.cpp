// The track astrometry logic: the rows of mover A on the sample field against its truth, the
// position's rounding and the time columns of hand-made time stamps, the missing inputs, and the
// viewer and blink stacks of selected rows.
#include "review/track_astrometry_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/sexagesimal.h"
#include "review/blink_stacks_dlg.h"
#include "review/observation_fixture.h"
#include "review/track_follow_test_host.h"
#include "support/demofield_set.h"
#include "support/mover_track.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Runs CTrackAstrometryDlg against a host that supplies images, track, viewer and blink list, and
// a view that counts reloads and hands over a chosen selection. RefreshPositions reads the host,
// fills the rows and reloads the view; OnSelectionChanged and AddStack then ask the view for its
// selected rows and pass those images to the viewer or the blink list. The view is therefore set
// before RefreshPositions, and the stack tests start from rows that are already filled. Host and
// view hold plain state that a test may change between two calls.
class SelectionView : public TrackAstrometryView {
 public:
  void ReloadTable() override { ++reloads; }
  std::vector<int> SelectedRows() override { return selected; }
  std::vector<int> selected;
  int reloads = 0;
};

TEST(TrackAstrometryRows, MoverAOnTheSampleFieldMatchesItsTruth) {
  testsupport::DemoFieldSet set;
  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  const nlohmann::json& frames = truth["movers"][0]["frames"];
  // The test keeps ownership of the track; the host gets the bare pointer, so this must outlive
  // the dialog's use of it.
  std::unique_ptr<IMG_TRACK> track = testsupport::MoverTrack(truth, 0);
  TrackFollowTestHost host;
  host.images = set.Images();
  host.track = track.get();
  testsupport::RecordingMessageBox alerts;
  CTrackAstrometryDlg dlg(&host);
  SelectionView view;
  dlg.SetView(&view);
  dlg.RefreshPositions();
  // Fatal on a wrong count, because the loop below indexes twelve rows.
  ASSERT_EQ(dlg.GetRows().size(), 12u) << alerts.LastAlert();
  EXPECT_EQ(view.reloads, 1);
  std::vector<std::string> dates;
  for (int i = 0; i < 12; ++i) {
    const TRACK_ASTROMETRY_ROW& row = dlg.GetRows()[static_cast<size_t>(i)];
    const nlohmann::json& f = frames[static_cast<size_t>(i)];
    EXPECT_EQ(row.img, i);
    // Row positions are whole pixels, so rounding alone can use up to half of this tolerance.
    EXPECT_LE(std::abs(row.x - f["x"].get<double>()), 1.0) << i;
    EXPECT_LE(std::abs(row.y - f["y"].get<double>()), 1.0) << i;
    double ra = 0, dec = 0;
    // The sky position is parsed back from the row's texts, so the check covers what the table
    // displays, formatting included.
    ParseRADecText(&ra, &dec, row.ra.c_str(), row.dec.c_str());
    EXPECT_LT(testsupport::SkySeparationArcsec(ra, dec, f["ra_deg"].get<double>(), f["dec_deg"].get<double>()), 0.5)
        << i << " " << row.ra << " " << row.dec;
    // deltaT counts minutes from the previous row and totalT from the first, so row 3 reads
    // "1.000000" and "3.000000"; the first row has no predecessor and shows zero.
    EXPECT_EQ(row.deltaT, i == 0 ? "0.000000" : "1.000000");
    EXPECT_EQ(row.totalT, std::to_string(i) + ".000000");
    dates.push_back(row.mpcDate);
  }
  // One script run converts the twelve dates together; the numbers must come back in the order the
  // dates were passed, since they are matched to the frames by index.
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "review" / "mpc_date_reference.py", dates);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> unix = testsupport::NumbersOf(r.out);
  ASSERT_EQ(unix.size(), 12u) << r.out;
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(unix[static_cast<size_t>(i)], frames[static_cast<size_t>(i)]["mid_exposure_unix"].get<double>(), 0.45)
        << dates[static_cast<size_t>(i)];
  }
}

TEST(TrackAstrometryRows, PositionsRoundHalfAwayAndTimesInMinutes) {
  // Time stamps 0 and 75 s: the second image lies 2.5 pixels along a rate of 30 s per pixel.
  CImgData first, second;
  // Both stamps share the same second argument, so the images differ by exactly 75 s, which is the
  // 1.25 minutes expected in deltaT.
  first.SetTimeStamp(1.7e9, 30);
  second.SetTimeStamp(1.7e9 + 75, 30);
  const struct {
    double xRate, yRate;
    std::vector<CImgData*> images;
    int x, y;
    const char* deltaT;
  } cases[] = {
      {30, -30, {&first, &second}, 103, 197, "1.250000"},  // +2.5 -> +3, -2.5 -> -3
      {1e9, 1e9, {&first, &second}, 100, 200, "1.250000"},  // no motion
      {30, -30, {&first}, 100, 200, "0.000000"},            // one image: the track's own place
  };
  for (const auto& c : cases) {
    IMG_TRACK track{};
    track.x = 100;
    track.y = 200;
    // Equal start and end rates keep the motion linear: 75 s / 30 s per pixel = 2.5 pixels. The y
    // case shows that the offset is rounded, not the sum: -2.5 becomes -3 and gives 197, while
    // rounding 197.5 away from zero would give 198.
    track.xRateStart = track.xRateEnd = c.xRate;
    track.yRateStart = track.yRateEnd = c.yRate;
    // The row of the last image: index 1 with two images, index 0 with one, where no earlier row
    // exists and deltaT stays zero.
    const int last = static_cast<int>(c.images.size()) - 1;
    const TRACK_ASTROMETRY_ROW row = MakeTrackAstrometryRow(track, c.images, last, MID_EXPOSURE_RULE{});
    EXPECT_EQ(row.x, c.x) << c.xRate;
    EXPECT_EQ(row.y, c.y) << c.yRate;
    EXPECT_EQ(row.deltaT, c.deltaT);
    EXPECT_EQ(row.ra, "---") << "no plate solution";
    EXPECT_EQ(row.dec, "---");
  }
}

// Each case takes away one input and leaves the other two in place, so the alert text identifies
// the check that refused.
TEST(TrackAstrometryRows, MissingInputsLeaveAnEmptyTable) {
  CImgData image;
  image.SetTimeStamp(1.7e9, 30);
  IMG_TRACK track{};
  const struct {
    bool navigator;
    bool images;
    bool track;
    const char* alert;
  } cases[] = {
      {false, true, true, "Error: RefreshPositions: pDlgTrackNavigator is null"},
      {true, false, true, "Error: RefreshPositions: pReferenceImg is null"},
      {true, true, false, "Error: RefreshPositions: Requested track index not found"},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so that LastAlert cannot return the text of the case before.
    testsupport::RecordingMessageBox alerts;
    TrackFollowTestHost host;
    host.navigatorOpen = c.navigator;
    if (c.images) host.images = {&image};
    host.track = c.track ? &track : nullptr;
    CTrackAstrometryDlg dlg(&host);
    SelectionView view;
    dlg.SetView(&view);
    dlg.RefreshPositions();
    EXPECT_TRUE(dlg.GetRows().empty());
    EXPECT_EQ(alerts.LastAlert(), c.alert);
    EXPECT_EQ(view.reloads, 1) << "the emptied table is shown";
  }
}

}  // namespace

namespace obstest {
namespace {

// Rows over frames whose every pixel holds 1000 + 100 k in frame k, so that a stack's value
// tells which frames it took.
class TrackAstrometryStackTest : public ObservationTest {
 protected:
  // Order matters here: the frames are loaded, overwritten with constants and the global buffer
  // refreshed before the dialog computes its rows.
  void SetUp() override {
    ObservationTest::SetUp();
    Load(10);
    int w = 0, h = 0;
    images_[0]->GetSize(&w, &h);
    for (int k = 0; k < 10; ++k) {
      uint16_t* p = images_[static_cast<size_t>(k)]->GetPixels();
      std::fill(p, p + static_cast<size_t>(w) * static_cast<size_t>(h), static_cast<uint16_t>(1000 + 100 * k));
    }
    // Refreshed after the last pixel write, so that the buffer is brought up to date with the
    // constant frames and not left with the loaded ones.
    images_[0]->GetGlobalBuffer()->RefreshGlobalBuffer();
    track_ = MoverTrack();
    host_.images = images_;
    host_.track = &track_;
    host_.viewer = &viewer_;
    host_.blink = &blink_;
    viewer_.SetStackMethod(3);  // median
    viewer_.SetStackLayer(1);   // tracked
    dlg_.SetView(&view_);
    dlg_.RefreshPositions();
    // A fatal failure in SetUp keeps the test body from running, so the tests may index rows up to
    // 9.
    ASSERT_EQ(dlg_.GetRows().size(), 10u);
  }
  // Undoes SetUp in reverse: the blink list is emptied before the base fixture tears down its own
  // state.
  void TearDown() override {
    blink_.Reset();
    ObservationTest::TearDown();
  }

  // Declaration order counts: dlg_ takes the address of host_ and comes last, so it is built after
  // the members it works with and destroyed before them.
  IMG_TRACK track_{};
  TrackFollowTestHost host_;
  CImgViewerDlg viewer_{&viewerHost_};
  CBlinkStacksDlg blink_{&blinkHost_};
  SelectionView view_;
  CTrackAstrometryDlg dlg_{&host_};
};

TEST_F(TrackAstrometryStackTest, RowsThreeFourAndSevenStackThoseImages) {
  view_.selected = {3, 4, 7};
  dlg_.OnSelectionChanged();
  int start = 0, end = 0;
  // The viewer's range runs from the first to the last selected image, 3 to 7, although images 5
  // and 6 are not part of the stack.
  viewer_.GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  EXPECT_TRUE(viewer_.IsShowStack());
  EXPECT_EQ(viewer_.GetStackSource(), CTrackAstrometryDlg::kStackSource);
  const uint16_t* tracked = viewer_.GetStackBuffer(1);
  ASSERT_NE(tracked, nullptr);
  // The index is row 64, column 64 at a row length of 128.
  EXPECT_EQ(tracked[64 * 128 + 64], 1400) << "median of 1300, 1400 and 1700 (1500 with images 5 and 6)";
  EXPECT_EQ(host_.animationStops, 1);

  // The viewer's method changes: the same rows are stacked again by the new method.
  viewer_.SetStackMethod(1);  // average
  dlg_.ReshowSelection();
  // The buffer is fetched again, since restacking may have replaced it. (1300 + 1400 + 1700) / 3 =
  // 1466.67, and the fraction is dropped.
  EXPECT_EQ(viewer_.GetStackBuffer(1)[64 * 128 + 64], 1466);
}

TEST_F(TrackAstrometryStackTest, OneRowShowsItsImageCentredOnTheTrack) {
  view_.selected = {5};
  dlg_.OnSelectionChanged();
  EXPECT_EQ(dlg_.GetCurrentRow(), 5);
  // A single row is shown as a plain frame with start and end equal, not as a stack of one.
  EXPECT_FALSE(viewer_.IsShowStack());
  int start = 0, end = 0, cx = 0, cy = 0;
  viewer_.GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 5);
  viewer_.GetCenter(&cx, &cy);
  const TRACK_ASTROMETRY_ROW& row = dlg_.GetRows()[5];
  int ix = 0, iy = 0;
  // The display centre is converted back to image pixels, so the comparison with the row holds
  // whatever the viewer's zoom and offset are.
  viewer_.DisplayToPixel(cx, cy, &ix, &iy);
  EXPECT_EQ(ix, row.x);
  EXPECT_EQ(iy, row.y);
}

TEST_F(TrackAstrometryStackTest, AddStackHandsTheSelectedImagesToTheBlinkList) {
  view_.selected = {2, 5, 6};
  // AddStack reads the selection from the view itself; no OnSelectionChanged is needed first.
  dlg_.AddStack();
  ASSERT_EQ(blink_.GetStackCount(), 1);
  const BLINK_STACK* stack = blink_.GetStack(0);
  // firstImage and imageCount do not describe a run of neighbours: 2 and 3 stand here for images
  // 2, 5 and 6.
  EXPECT_EQ(stack->firstImage, 2);
  EXPECT_EQ(stack->imageCount, 3);
  EXPECT_EQ(stack->pixels[64 * 128 + 64], 1500) << "median of 1200, 1500 and 1600 (1400 with images 3 and 4)";
  EXPECT_TRUE(viewer_.IsUseExternalImage());
  view_.selected.clear();
  dlg_.AddStack();
  EXPECT_EQ(blink_.GetStackCount(), 1) << "nothing without a selection";
}

TEST_F(TrackAstrometryStackTest, ArrowKeysWalkTheNavigatorOnlyWhileItIsOpen) {
  dlg_.SelectNextTrack();
  dlg_.SelectPreviousTrack();
  host_.navigatorOpen = false;
  dlg_.SelectNextTrack();
  // Next was requested twice, but the second request came after the navigator closed and must not
  // reach the host.
  EXPECT_EQ(host_.nextCalls, 1);
  EXPECT_EQ(host_.previousCalls, 1);
}

}  // namespace
}  // namespace obstest
