// The track viewer offscreen through the program's own window class, opened as the dataset
// navigator opens it (a fake navigator here): the dataset's rows with their confidence colours,
// the first track's pictures animating with the frame label, the menu bar's checks, Pause and
// Resume, the context menu's entries, the notice for a track without pictures, and a grab to PNG.
#include "review/windows/wnd_track_viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/file_utils.h"
#include "reports/observations_file.h"
#include "reports/windows/wnd_existing_observations.h"
#include "review/track_c_observations.h"
#include "review/track_nav_cells.h"
#include "support/manual_timers.h"
#include "support/active_observatory.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The slot number goes into the red channel alone, so one pixel tells which picture is on screen.
// Slots run from 0 to 15, giving red 20 to 230, which still fits a byte; slot 7 gives 20 + 98 =
// 118.
SurfacePixel WndTrackViewerColour(int slot) { return {static_cast<uint8_t>(20 + 14 * slot), 70, 160, 255}; }

// Fixed answers in place of a real navigator. A minimum confidence of 1 lets both records of the
// fixture (4 and 2) into the table.
class WndTrackViewerNavigator : public TrackViewerNavigatorHost {
 public:
  int GetMinConfidence() override { return 1; }
  bool HasCurrentDataset() override { return true; }
  bool UseTargetName() override { return true; }
};

// Pictures are written for track 1 alone; track 2 exists as a record without a folder, which is
// what brings up the notice. The dialog is given pointers to navigator_ and tracks_, so both are
// members that outlive the window closed in TearDown.
class WndTrackViewerTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    const std::string folder = DatasetTrackFolder(dir_.str(), 1);
    fs::create_directories(folder);
    const char* const partNames[] = {"s00", "s01", "s02", "full_stack"};
    // Two zooms, two combine modes and four parts make 16 files, one for each slot.
    for (int zoom = 0; zoom < 2; ++zoom) {
      for (int mode = 0; mode < 2; ++mode) {
        for (int part = 0; part < 4; ++part) {
          ImageSurface picture(4, 4);
          picture.Clear(0, 0, 0, 1);
          for (int y = 0; y < 4; ++y) {
            // The slot is mode + 2 * zoom + 4 * part, and the tests rebuild it in the same way.
            // For example z04_s02_mean.png has mode 1, zoom 1 and part 2, so slot 11 and red 174.
            for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, WndTrackViewerColour(mode + 2 * zoom + 4 * part));
          }
          const std::string name =
              std::string(zoom ? "z04_" : "z02_") + partNames[part] + (mode ? "_mean" : "") + ".png";
          ASSERT_TRUE(picture.WritePng(folder + "/" + name));
        }
      }
    }
    tracks_.resize(2);
    tracks_[0].trackNo = 1;
    tracks_[0].conf = 4;
    tracks_[1].trackNo = 2;
    tracks_[1].conf = 2;
    tracks_[1].objNumber = "433";
    tracks_[1].objName = "Eros";
    tracks_[1].known = true;
  }
  // The windows are closed and the event queue drained before the base fixture goes down. A test
  // that opened only one of the two windows may still ask for both to be closed.
  void TearDown() override {
    core().ShowCatalogWindow("WndTrackViewer", false);
    core().ShowCatalogWindow("WndExistingObservations", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Draws the view at once and reads its middle pixel. When nothing is drawn it returns a default
  // pixel, so the caller's comparison decides and no null pointer is read.
  SurfacePixel Centre(WndTrackViewer& wnd) {
    const ImageSurface* drawn = wnd.viewImgDatasetTrack()->renderNow();
    return drawn ? drawn->PixelAt(drawn->Width() / 2, drawn->Height() / 2) : SurfacePixel{};
  }

  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
  WndTrackViewerNavigator navigator_;
  std::vector<DATASET_TRACK> tracks_;
};

TEST_F(WndTrackViewerTest, OpenedByTheNavigatorItAnimatesTheFirstTrack) {
  core().ShowCatalogWindow("WndTrackViewer", true);
  Flush();
  auto* wnd = dynamic_cast<WndTrackViewer*>(core().FindWindow("WndTrackViewer"));
  ASSERT_NE(wnd, nullptr);
  CTrackViewerDlg* dlg = core().WindowLogic<CTrackViewerDlg>("WndTrackViewer");
  // The controller's lookup by window name and the window's own accessor must lead to the same
  // dialog object, because the test drives the window through that dialog.
  ASSERT_EQ(dlg, wnd->getDlgTrackViewer());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_track_viewer");
  EXPECT_EQ(wnd->btnResume()->text().toStdString(), "Pause Animation");
  EXPECT_TRUE(wnd->btnResume()->isEnabled());
  // The text arrives through the event loop, so the test pumps events until it appears or the wait
  // runs out.
  EXPECT_TRUE(PumpUntil([&] { return wnd->txtOutput()->text().find("Ready.") != std::string::npos; }, 5));
  // Searching backwards from position 0 can match at the very start only, which makes this a test
  // that the text begins with a bracket.
  EXPECT_EQ(wnd->txtOutput()->text().rfind("[", 0), 0u);
  ASSERT_NE(wnd->viewMenuBar()->getMenuItemWithSelector("onAnimation250"), nullptr);
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onAnimation250")->isChecked());
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onZoom2x")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onZoom4x")->isChecked());
  // Without a dataset the image area shows the black notice.
  EXPECT_EQ(Centre(*wnd).alpha, 255);
  // At the centre only the opacity is checked; the black ground is read close to the corner.
  EXPECT_EQ(wnd->viewImgDatasetTrack()->renderNow()->PixelAt(1, 1), (SurfacePixel{0, 0, 0, 255}));

  // Put in place before SetDataset starts the animation, so that the frames step when the test
  // calls Advance and not by the clock.
  testsupport::ManualTimers timers(backend_.get());
  dlg->SetNavigatorHost(&navigator_);
  dlg->SetDataset(dir_.str(), false, "", &tracks_);
  ASSERT_EQ(wnd->tableTracks()->rowCount(), 2);
  EXPECT_EQ(wnd->tableTracks()->item(0, 3)->text().toStdString(), "High");
  // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so it is
  // taken apart before it can be compared with a QColor.
  const uint32_t high = TrackNavConfidenceColour(4);
  EXPECT_EQ(wnd->tableTracks()->item(0, 3)->background().color(),
            QColor((high >> 16) & 0xFF, (high >> 8) & 0xFF, high & 0xFF));
  EXPECT_EQ(wnd->tableTracks()->item(1, 5)->text().toStdString(), "Eros");
  // Slot 0 is the first part at 2x in the mode without "_mean", the state in which the viewer
  // starts.
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(0));
  EXPECT_EQ(wnd->txtFrame()->text().toStdString(), "Frame 1/4");
  // A quarter of a second is one step of the checked 250 entry. The part goes from 0 to 1, so the
  // slot rises by 4.
  timers.Advance(0.25);
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(4));
  EXPECT_EQ(wnd->txtFrame()->text().toStdString(), "Frame 2/4");

  // The menu bar's "4x" and "Average": same frame, other slot, checks moved.
  wnd->viewMenuBar()->getMenuItemWithSelector("onZoom4x")->invokeIfEnabled();
  wnd->viewMenuBar()->getMenuItemWithSelector("onCombineAverage")->invokeIfEnabled();
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onZoom4x")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onZoom2x")->isChecked());
  // The 1 is the averaged mode, the 2 is the 4x zoom and the 4 is the second part: slot 7. The
  // frame survived both menu choices.
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(1 + 2 + 4));

  // Pause, then the frame buttons, then Resume.
  wnd->btnResume()->click();
  EXPECT_EQ(wnd->btnResume()->text().toStdString(), "Resume Animation");
  // Pausing by the button also moves the menu's check, so the button and the menu show one state.
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onAnimationNone")->isChecked());
  wnd->btnNextFrame()->click();
  // From part 1 to part 2 in the same zoom and mode: 3 + 4 * 2 = slot 11.
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(3 + 8));
  wnd->btnPrevFrame()->click();
  wnd->btnPrevFrame()->click();
  // Two steps back from part 2 reach part 0, which leaves just the 3 for averaged 4x.
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(3 + 0));
  wnd->btnResume()->click();
  EXPECT_EQ(wnd->btnResume()->text().toStdString(), "Pause Animation");
  EXPECT_TRUE(dlg->IsTimerActive());

  // The context menu's entries, and "View Full Stack" from it.
  std::vector<std::string> entries;
  // The order matters as well as the texts, since the tests trigger entries by index: 4 here and 3
  // for the orbit.
  for (QAction* action : wnd->contextMenu()->actions()) entries.push_back(action->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"Fast Follow", "Add Observations", "View Digest2 Score...",
                                                "View Orbit...", "View Full Stack"}));
  wnd->contextMenu()->actions()[4]->trigger();
  EXPECT_FALSE(dlg->IsTimerActive());
  // The full stack is part 3, so the slot is 3 + 12 = 15. The timer has to stop too, or the next
  // tick would move the view off this frame.
  EXPECT_EQ(Centre(*wnd), WndTrackViewerColour(3 + 12));
  EXPECT_EQ(wnd->txtFrame()->text().toStdString(), "Frame 4/4");

  // The second track has no pictures: the notice; selecting it greys nothing else.
  wnd->tableTracks()->selectRow(1);
  EXPECT_EQ(dlg->GetSelectedRows(), std::vector<int>{1});
  EXPECT_EQ(Centre(*wnd).alpha, 255);
  EXPECT_EQ(wnd->viewImgDatasetTrack()->renderNow()->PixelAt(1, 1), (SurfacePixel{0, 0, 0, 255}));

  // Back to the track with pictures, so that the grabbed PNG shows one of them and not the notice.
  wnd->tableTracks()->selectRow(0);
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "track_viewer.png").string());
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_GT(grabbed.width(), 300);

  // The navigator frees its records: the rows go at once.
  dlg->ForgetDataset();
  // Read without a Flush in between: the table must be empty by the time ForgetDataset returns,
  // because the caller may destroy the records straight afterwards.
  EXPECT_EQ(wnd->tableTracks()->rowCount(), 0);
  // The dialog was given the address of the fixture's navigator, so it is detached before TearDown
  // closes the window.
  dlg->SetNavigatorHost(nullptr);
}

// One stored observation of the track folder: trkSub, start time and place.
OBSERVATION_ENTRY WndTrackViewerEntry(const char* trkSub, double t, double ra, double dec) {
  OBSERVATION_ENTRY e;
  // Clears the whole record first, so fields not named below are zero. It has to come before the
  // assignments, which it would wipe out.
  std::memset(&e, 0, sizeof e);
  CopyTextBounded(e.trkSub, trkSub, sizeof e.trkSub);
  e.motionX0 = e.motionY0 = e.motionX1 = e.motionY1 = kNoMotion;
  e.exposureFirst = e.exposureLast = 30.0;
  // First and last time are equal, so the entry stands for a single moment.
  e.timeFirst = e.timeLast = t;
  e.ra = ra;
  e.dec = dec;
  e.mag = 18.0;
  e.bandCode = 101;
  e.filterBandCode = -1;
  // The same code that the orbit test passes to ScopedReportCatalog.
  e.catalogCode = 103;
  return e;
}

TEST_F(WndTrackViewerTest, ViewOrbitHandsTheTrackToTheExistingObservationsWindow) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  // The observatory was just written to the settings store; the running controller takes it up
  // through this reload.
  core().ReloadObservatory();
  testsupport::ScopedReportCatalog catalog(103);
  ObservationList entries;
  // One entry named A0001 and three named C0001, the latter 300 seconds and 0.01 in right
  // ascension apart. The different names let the test tell which entries were passed on.
  entries.emplace_back(NewObservationCopy(WndTrackViewerEntry("A0001", 1.7e9, 150.0, 10.0)));
  for (int i = 0; i < 3; ++i) {
    entries.emplace_back(NewObservationCopy(WndTrackViewerEntry("C0001", 1.7e9 + 300 * i, 150.0 + 0.01 * i, 10.0)));
  }
  // The file must be in the folder of track 1 before the row is selected, since the selection is
  // what brings its observations into the output text.
  ASSERT_TRUE(WriteObservationsObs(entries, DatasetTrackFolder(dir_.str(), 1) + "/observations.obs"));

  core().ShowCatalogWindow("WndTrackViewer", true);
  Flush();
  auto* wnd = dynamic_cast<WndTrackViewer*>(core().FindWindow("WndTrackViewer"));
  ASSERT_NE(wnd, nullptr);
  CTrackViewerDlg* dlg = wnd->getDlgTrackViewer();
  dlg->SetNavigatorHost(&navigator_);
  dlg->SetDataset(dir_.str(), false, "", &tracks_);
  wnd->tableTracks()->selectRow(0);
  // The stored name C0001 is looked for as C00001, the form it takes in the output. On a timeout
  // the output and the last alert are printed with the failure.
  ASSERT_TRUE(PumpUntil([&] { return wnd->txtOutput()->text().find("C00001") != std::string::npos; }, 5))
      << wnd->txtOutput()->text() << alerts_.LastAlert();
  EXPECT_EQ(wnd->txtOutput()->text().find("A0001"), std::string::npos);

  wnd->contextMenu()->actions()[3]->trigger();  // "View Orbit..."
  Flush();
  auto* existing = dynamic_cast<WndExistingObservations*>(core().FindWindow("WndExistingObservations"));
  ASSERT_NE(existing, nullptr);
  const std::string buffer = existing->getBuffer();
  size_t lines = 0;
  // Counts the occurrences by searching again from one character past each hit. Three stored C0001
  // entries must give three.
  for (size_t at = buffer.find("C00001"); at != std::string::npos; at = buffer.find("C00001", at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << buffer;
  dlg->SetNavigatorHost(nullptr);
}

}  // namespace
}  // namespace windowtest
