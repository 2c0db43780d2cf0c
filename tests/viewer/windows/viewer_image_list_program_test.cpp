// The image list drives the image viewer, through the main object and the list's window: one
// selected row is shown as the current frame, several rows as their stack, the list's animation
// steps the viewer through the frames, "Follow Object on Selection" centres on the target's
// expected position, rows selected while the viewer is closed show when it opens, and a dataset
// ephemeris from the orbit service fills the overlay's object data.
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "core/message_codes.h"
#include "core/time_utils.h"
#include "core/wnd.h"
#include "image/ephemeris_result_file.h"
#include "image/image_manager_dlg.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/sanitized_build.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/wnd_image_manager.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

// Adds the image list window to the sample-field viewer fixture. The tests change the list's
// selection and read the result from viewer_, so a test that closes the viewer has to point
// viewer_ at the new one before using it again.
class ViewerImageListTest : public DemofieldViewerTest {
 protected:
  void SetUp() override {
    DemofieldViewerTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines below would run on a half-built program.
    if (HasFatalFailure()) return;
    norvex().InitImageManager();
    list_ = dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
    ASSERT_NE(list_, nullptr);
    // The tests select rows up to index 4 and read the image of the same index, so both the table
    // and the loaded images must reach that far.
    ASSERT_GE(list_->tableImages()->rowCount(), 6);
    ASSERT_GE(core().GetImageCount(), 6);
  }
  CImageManagerDlg& List() { return *core().GetImageManagerDlg(); }
  int ShownStart() const {
    int start = 0, end = 0;
    viewer_->GetFrameIndexes(&start, &end);
    return start;
  }
  // Selects the rows as a user does and waits for the list to hand the change on.
  void SelectRows(int first, int count) {
    // Read before the selection is touched: a delivery made while the rows are still being
    // selected then counts too, and the wait below cannot miss it.
    const int before = list_->selectionDeliveries();
    list_->tableImages()->clearSelection();
    for (int row = first; row < first + count; ++row) {
      // Select adds to what is already selected, which is why the old selection is cleared first;
      // Rows widens the single cell of column 0 to its whole row.
      list_->tableImages()->selectionModel()->select(list_->tableImages()->model()->index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ASSERT_TRUE(PumpUntil([&] { return list_->selectionDeliveries() > before; }, 10));
    Flush();
  }

  // Borrowed from the main object in SetUp; nothing here deletes it.
  WndImageManager* list_ = nullptr;
};

TEST_F(ViewerImageListTest, OneRowShowsItsFrameAndSeveralRowsTheirStack) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the list's logic tests check its choices there");
  // Starts in stack mode, so that finding it off after the selection shows that the list switched
  // it.
  viewer_->ShowImageAsStack(core().GetImage(0)->GetPixels());
  ASSERT_TRUE(viewer_->IsShowStack());
  SelectRows(3, 1);
  EXPECT_FALSE(viewer_->IsShowStack()) << "the stack gives way to the selected frame";
  EXPECT_EQ(ShownStart(), 3);
  EXPECT_EQ(viewer_->GetDisplayedPixels(false), core().GetImage(3)->GetPixels());
  EXPECT_EQ(viewer_->GetStackSource(), 0);

  SelectRows(1, 4);
  ASSERT_TRUE(viewer_->IsShowStack());
  int start = 0, end = 0;
  viewer_->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 4);
  const uint16_t* zero = viewer_->GetStackBuffer(kStackZeroMotion);
  const uint16_t* tracked = viewer_->GetStackBuffer(kStackTracked);
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(tracked, nullptr);
  int width = 0, height = 0;
  viewer_->GetImageSize(&width, &height);
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  EXPECT_TRUE(std::equal(zero, zero + n, tracked)) << "one stack stands for both layers";
  // The median of frames 1 to 4 lies within each pixel's values and differs from any one frame.
  size_t outside = 0, differentFromFirst = 0;
  // Samples pixels 0, 97, 194 and so on. For frame values 10, 12, 11 and 30 the range is 10 to 30:
  // a stack value of 12 passes, while 31 counts as outside.
  for (size_t k = 0; k < n; k += 97) {
    uint16_t low = 65535, high = 0;
    for (int i = 1; i <= 4; ++i) {
      low = std::min(low, core().GetImage(i)->GetPixels()[k]);
      high = std::max(high, core().GetImage(i)->GetPixels()[k]);
    }
    if (zero[k] < low || zero[k] > high) ++outside;
    // A plain copy of frame 1 would pass the range check, since its values lie within the range;
    // this count rules that out.
    if (zero[k] != core().GetImage(1)->GetPixels()[k]) ++differentFromFirst;
  }
  EXPECT_EQ(outside, 0u);
  EXPECT_GT(differentFromFirst, 0u);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(ViewerImageListTest, RowsSelectedBeforeTheViewerOpensShowWhenItOpens) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the list's logic tests check its choices there");
  struct Case {
    int first, count;
    bool stack;
  };
  for (const Case& c : {Case{3, 1, false}, Case{1, 4, true}}) {
    SCOPED_TRACE(testing::Message() << "rows " << c.first << " to " << c.first + c.count - 1);
    // From here until viewer_ is assigned again it refers to the closed viewer, so nothing in
    // between may use it. The second case closes the viewer that the first one opened.
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    ASSERT_EQ(core().GetImgViewerDlg(), nullptr);
    SelectRows(c.first, c.count);
    core().ShowDlgImgViewer();
    Flush();
    viewer_ = core().GetImgViewerDlg();
    ASSERT_NE(viewer_, nullptr);
    EXPECT_EQ(viewer_->IsShowStack(), c.stack);
    int start = 0, end = 0;
    viewer_->GetFrameIndexes(&start, &end);
    EXPECT_EQ(start, c.first);
    // The end index is inclusive: rows 1 to 4 give 1 + 4 - 1 = 4, and a single row 3 gives 3 for
    // both ends.
    EXPECT_EQ(end, c.first + c.count - 1);
    if (!c.stack) {
      EXPECT_EQ(viewer_->GetDisplayedPixels(false), core().GetImage(c.first)->GetPixels());
    }
  }
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(ViewerImageListTest, TheListsAnimationStepsTheViewerThroughTheFrames) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the list's logic tests check its choices there");
  ASSERT_TRUE(list_->viewMenuBar()->getMenuItemWithSelector("onAnimate50")->invokeIfEnabled());
  // Polling may see one frame many times; the set keeps each start index once, so four entries
  // mean four different frames, in whatever order they came.
  std::set<int> shown;
  EXPECT_TRUE(PumpUntil(
      [&] {
        shown.insert(ShownStart());
        return shown.size() >= 4;
      },
      20));
  EXPECT_TRUE(List().IsAnimating()) << "the list's own steps leave the animation running";
  EXPECT_FALSE(viewer_->IsShowStack());
  ASSERT_TRUE(list_->viewMenuBar()->getMenuItemWithSelector("onAnimateNone")->invokeIfEnabled());
  EXPECT_FALSE(List().IsAnimating());
}

TEST_F(ViewerImageListTest, FollowObjectCentresOnTheTargetsExpectedPosition) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the list's logic tests check its choices there");
  // A target crossing the field: each image's line 10 pixels further right and 5 further down.
  std::vector<LINE_EPHEMERIS> lines;
  for (int i = 0; i < core().GetImageCount(); ++i) {
    LINE_EPHEMERIS line{};
    line.time = core().GetImage(i)->GetObsTime();
    // Image 2 gets 100 + 10 * 2 = 120 and 200 + 5 * 2 = 210, the centre expected below. Image 4
    // gets 140 and 220, so a view that still followed would be noticed.
    line.pixelX = 100.0 + 10 * i;
    line.pixelY = 200.0 + 5 * i;
    line.inImage = 1;
    lines.push_back(line);
  }
  List().SetDatasetEphemeris(lines);
  ASSERT_NE(List().GetSettings().followObject, 0) << "follow is on by default";
  SelectRows(2, 1);
  int x = 0, y = 0;
  viewer_->GetCenter(&x, &y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 210);
  EXPECT_EQ(ShownStart(), 2);

  // The same menu item turns following off only because it was on, as asserted above.
  ASSERT_TRUE(list_->viewMenuBar()->getMenuItemWithSelector("onFollowObject")->invokeIfEnabled());
  EXPECT_EQ(List().GetSettings().followObject, 0);
  SelectRows(4, 1);
  viewer_->GetCenter(&x, &y);
  EXPECT_EQ(x, 120) << "without following the view stays where it was";
  EXPECT_EQ(y, 210);
  EXPECT_EQ(ShownStart(), 4);
}

TEST_F(ViewerImageListTest, AnEphemerisFromTheOrbitServiceFillsTheOverlaysObjectData) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the list's logic tests check its choices there");
  CImgData* first = core().GetImage(0);
  // Checked before the ephemeris arrives, so that valid data later can only have come from it.
  ASSERT_FALSE(viewer_->GetObsOverlay()->IsObjectDataValid());
  EXPECT_EQ(viewer_->GetObsOverlay()->ObjectPanelText(viewer_->GetOverlaySettings()), "---");
  ephemerisbytes::Record record;
  // Three different values, so that a mix-up between the distances and the altitude would show in
  // the checks below.
  record.delta = 0.75;
  record.r = 1.6;
  record.elevation = 45.5;
  // Gives the record the first image's observation time, converted to a Julian date.
  UnixTimeToJD(&record.jd, first->GetObsTime());
  const std::vector<uint8_t> block = ephemerisbytes::BlockBytes({record});
  const std::filesystem::path path = GetOnlineFindOrbResultPath();
  std::filesystem::create_directories(path.parent_path());
  // The file has to be complete before the message is posted, because the message itself carries
  // no data.
  testsupport::WriteBytes(path, ephemerisbytes::FileBytes(100, 1, static_cast<uint32_t>(block.size()), {block}));
  // The orbit service's answer for the dataset reaches the list as it does after "Attach to Dataset".
  PostMessage(core().GetImageManagerDlg(), MSG_EPHEMERIS_READY, 0, 0);
  Flush();
  ASSERT_EQ(List().GetDatasetEphemeris().size(), 1u);
  // This overlay is reached through the current viewer; after the viewer is closed below, the
  // pointer must not be used, and the reopened viewer is asked for its own.
  ObsOverlay* overlay = viewer_->GetObsOverlay();
  ASSERT_TRUE(overlay->IsObjectDataValid());
  EXPECT_DOUBLE_EQ(overlay->GetObjectEarthDistance(), 0.75);
  EXPECT_DOUBLE_EQ(overlay->GetObjectSunDistance(), 1.6);
  EXPECT_DOUBLE_EQ(overlay->GetObjectAltitude(), 45.5);
  EXPECT_NE(overlay->ObjectPanelText(viewer_->GetOverlaySettings()), "---");

  // A viewer opened later takes the dataset's object data when it opens.
  core().ShowCatalogWindow("WndImgViewer", false);
  Flush();
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* reopened = core().GetImgViewerDlg();
  ASSERT_NE(reopened, nullptr);
  ASSERT_TRUE(reopened->GetObsOverlay()->IsObjectDataValid());
  EXPECT_DOUBLE_EQ(reopened->GetObsOverlay()->GetObjectEarthDistance(), 0.75);
  // viewer_ still refers to the viewer closed above, so it is moved to the live one for whatever
  // uses it after the test body.
  viewer_ = reopened;
}

}  // namespace
}  // namespace windowtest
