// The tracker metadata window through the real main object: opened from the navigator's
// Metadata > View, it lists the controller's metadata (or says there is none).
#include <gtest/gtest.h>

#include <memory>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "review/windows/wnd_track_navigator.h"
#include "review/windows/wnd_tracker_metadata.h"
#include "support/test_paths.h"
#include "tracking/tracker_metadata.h"

namespace windowtest {
namespace {

class TrackerMetaDataWindowTest : public NorvexTest {
 protected:
  // Closes the metadata window before the navigator it was opened from, then lets the pending
  // events run before the base fixture is torn down.
  void TearDown() override {
    core().ShowCatalogWindow("WndTrackerMetaData", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Takes the user's way in, through the navigator's menu action. It returns null when the
  // navigator is not open or when the window found under that name has another type, so callers
  // assert the result before using it.
  WndTrackerMetaData* OpenFromNavigator() {
    auto* nav = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
    if (nav == nullptr) return nullptr;
    nav->performMenuAction("onViewMetadata");
    Flush();
    return dynamic_cast<WndTrackerMetaData*>(core().FindWindow("WndTrackerMetaData"));
  }
};

TEST_F(TrackerMetaDataWindowTest, ListsTheControllersMetadataOrItsAbsence) {
  core().SetRunType(RUN_LOAD_TRACKS);
  core().ShowCatalogWindow("WndTrackNavigator", true);
  Flush();
  WndTrackerMetaData* wnd = OpenFromNavigator();
  ASSERT_NE(wnd, nullptr) << "Metadata > View opens the window";
  // Without metadata the table shrinks to a single row whose value column reads False.
  ASSERT_EQ(wnd->tableTrackFileInfo()->rowCount(), 1);
  EXPECT_EQ(wnd->tableTrackFileInfo()->item(0, 1)->text().toStdString(), "False");
  // Closed here so that the next menu action opens the window again, now with metadata to show.
  core().ShowCatalogWindow("WndTrackerMetaData", false);
  Flush();

  TRACKER_METADATA metadata;
  // The metadata owns its configuration through the unique_ptr, so nothing is freed by hand.
  metadata.config = std::make_unique<TRACKER_CONFIG>();
  metadata.config->skipConfig = 1;
  metadata.motionVectorCount = 40;
  metadata.imageCount = 12;
  metadata.width = 256;
  metadata.height = 256;
  metadata.elapsedSeconds = 3;
  core().SetTrackerMetadata(&metadata);
  wnd = OpenFromNavigator();
  ASSERT_NE(wnd, nullptr);
  QTableWidget* table = wnd->tableTrackFileInfo();
  // Thirteen rows in place of one. Column 0 holds the label and column 1 the value, so row 2 must
  // show the motionVectorCount of 40 set above.
  ASSERT_EQ(table->rowCount(), 13);
  EXPECT_EQ(table->item(2, 0)->text().toStdString(), "Num vectors");
  EXPECT_EQ(table->item(2, 1)->text().toStdString(), "40");
  EXPECT_EQ(table->item(12, 1)->text().toStdString(), "Manual");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir.path() / "tracker_metadata.png").string()).width(), 50);
}

}  // namespace
}  // namespace windowtest
