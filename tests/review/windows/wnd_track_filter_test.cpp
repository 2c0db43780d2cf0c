// The track filter window through the real main object on the sample field: opened from the
// navigator's "Apply Filter", a filter "Include Confidence High" built in the window and applied
// leaves mover A's row, No Filter shows both again; the window reopened restores the filters,
// the current one and the editor's values from the file; the Delete key removes the selection.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <fstream>
#include <nlohmann/json.hpp>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "image/image_file_adder.h"
#include "review/track_filter.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_filter.h"
#include "review/windows/wnd_track_navigator.h"
#include "support/demo_settings.h"
#include "support/mover_track.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

using testsupport::SamplesDir;

// Runs the window against the real main object with the sample frames entered and their truth data
// loaded; the test supplies the tracks itself, so no tracker run is needed.
class TrackFilterWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    std::string error;
    // Written before the base SetUp, so the demo settings are in place when it runs. A failed
    // write returns from SetUp here, and gtest then skips the test body.
    ASSERT_TRUE(testsupport::WriteDemoSettings((SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
        << error;
    NorvexTest::SetUp();
    std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
    truth_ = nlohmann::json::parse(truthFile);
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
  }
  void TearDown() override {
    // Work started by the test has to end before its windows close; the filter window goes before
    // the navigator that opened it, and the base TearDown runs last because the calls above it
    // still use core().
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    core().ShowCatalogWindow("WndTrackFilter", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Goes through the navigator's menu action instead of showing the window directly. The result is
  // null when no window of that name exists or it has another type, so callers check it first.
  WndTrackFilter* OpenFromNavigator(WndTrackNavigator& nav) {
    nav.performMenuAction("onApplyFilter");
    Flush();
    return dynamic_cast<WndTrackFilter*>(core().FindWindow("WndTrackFilter"));
  }

  // gtest builds the members before SetUp and destroys them after TearDown, so the frame
  // directory, compute host and alert recorder last as long as the windows do.
  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  nlohmann::json truth_;
};

TEST_F(TrackFilterWindowTest, IncludeConfidenceHighLeavesMoverAAndNoFilterShowsBoth) {
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  ASSERT_EQ(core().GetImageCount(), 12);
  auto& tracks = core().GetTrackerResult().tracks;
  tracks.clear();
  tracks.push_back(testsupport::MoverTrack(truth_, 0));
  tracks.push_back(testsupport::MoverTrack(truth_, 1));
  // The two grades must differ, because the filter built below tells the tracks apart by
  // confidence alone.
  tracks[0]->confidence = 4;  // High
  tracks[1]->confidence = 3;  // Medium
  core().SetRunType(RUN_LOAD_TRACKS);
  core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
  Flush();
  auto* nav = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->tableTracks()->rowCount(), 2);

  WndTrackFilter* wnd = OpenFromNavigator(*nav);
  ASSERT_NE(wnd, nullptr) << "Apply Filter opens the track filter window";
  EXPECT_FALSE(wnd->btnApplySelected()->isEnabled()) << "no filter yet";
  EXPECT_FALSE(wnd->btnAdd()->isEnabled());

  // With no label entered the click must raise one alert and add no row.
  wnd->btnAddFilter()->click();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(wnd->tableFilter()->rowCount(), 0);

  wnd->txtFilterLabel()->setText("sure ones");
  // A successful add empties the label field and makes the new filter current, which enables Apply
  // even before it has a criterion.
  wnd->btnAddFilter()->click();
  ASSERT_EQ(wnd->tableFilter()->rowCount(), 1);
  EXPECT_EQ(wnd->tableFilter()->item(0, 1)->text().toStdString(), "sure ones");
  EXPECT_TRUE(wnd->txtFilterLabel()->text().isEmpty());
  EXPECT_TRUE(wnd->btnApplySelected()->isEnabled());

  wnd->comboFilter()->setCurrentIndex(kTrackFilterInclude);
  wnd->comboAttribute()->setCurrentIndex(kTrackFilterConfidence);
  // Confidence takes its limits from the combo boxes, so the numeric text field is disabled for
  // it.
  EXPECT_FALSE(wnd->txtMin()->isEnabled());
  EXPECT_TRUE(wnd->comboMin()->isEnabled());
  // Index 3 is the "High" entry. With both limits there the range holds one grade: mover A at 4
  // passes and mover B at 3 drops out.
  wnd->comboMin()->setCurrentIndex(3);
  wnd->comboMax()->setCurrentIndex(3);
  wnd->btnAdd()->click();
  ASSERT_EQ(wnd->tableCriteria()->rowCount(), 1);
  EXPECT_EQ(wnd->tableCriteria()->item(0, 1)->text().toStdString(), "Include");
  EXPECT_EQ(wnd->tableCriteria()->item(0, 2)->text().toStdString(), "Confidence");
  EXPECT_EQ(wnd->tableCriteria()->item(0, 3)->text().toStdString(), "High");
  // Column 3 counts the filter's criteria, so it reads "1" now and "0" once the criterion is
  // deleted below.
  EXPECT_EQ(wnd->tableFilter()->item(0, 3)->text().toStdString(), "1");

  wnd->btnApplySelected()->click();
  Flush();
  ASSERT_EQ(nav->tableTracks()->rowCount(), 1);
  CTrackNavigatorDlg* dlg = core().GetDlgTrackNavigator();
  EXPECT_EQ(dlg->GetRows()[0].track->trackNumber, 0) << "mover A stays";
  EXPECT_GT(GrabWindowToPng(*wnd, (dir_.path() / "track_filter.png").string()).width(), 100);

  // Only the filtering ends here; the definition stays, as the reopened window shows.
  wnd->btnNoFilter()->click();
  Flush();
  EXPECT_EQ(nav->tableTracks()->rowCount(), 2);

  // Reopened: the filter, the current one and the editor's values come back from the file.
  core().ShowCatalogWindow("WndTrackFilter", false);
  Flush();
  // The pointer is fetched again because the earlier one belongs to the window just closed.
  wnd = OpenFromNavigator(*nav);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->tableFilter()->rowCount(), 1);
  EXPECT_EQ(wnd->tableFilter()->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(wnd->tableCriteria()->rowCount(), 1);
  EXPECT_EQ(wnd->comboAttribute()->currentIndex(), kTrackFilterConfidence);
  EXPECT_EQ(wnd->comboMin()->currentIndex(), 3);

  // The Delete key in the criteria table, then in the filter table.
  wnd->tableCriteria()->setFocus();
  wnd->tableCriteria()->selectRow(0);
  EXPECT_TRUE(wnd->btnRemove()->isEnabled());
  // sendEvent delivers at once and leaves ownership with the caller, so one event on the stack
  // serves both tables.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(wnd->tableCriteria(), &del);
  EXPECT_EQ(wnd->tableCriteria()->rowCount(), 0);
  EXPECT_EQ(wnd->tableFilter()->item(0, 3)->text().toStdString(), "0");
  wnd->tableFilter()->setFocus();
  wnd->tableFilter()->selectRow(0);
  QCoreApplication::sendEvent(wnd->tableFilter(), &del);
  EXPECT_EQ(wnd->tableFilter()->rowCount(), 0);
  EXPECT_FALSE(wnd->btnApplySelected()->isEnabled()) << "the last filter removed leaves none current";
  EXPECT_FALSE(wnd->btnAdd()->isEnabled());
  // Reads the stored settings back, so the deletions must have reached the file and not just the
  // tables; -1 means that no filter is current.
  TRACK_FILTER_SETTINGS saved;
  ASSERT_TRUE(LoadTrackFilterSettings(saved));
  EXPECT_TRUE(saved.filters.empty());
  EXPECT_EQ(saved.current, -1);
}

}  // namespace
}  // namespace windowtest
