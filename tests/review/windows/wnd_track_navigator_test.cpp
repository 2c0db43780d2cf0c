// The track navigator window offscreen: opened through the controller as MSG_VIEW_TRACKS opens it,
// its menus, the table's texts and confidence colours following the selection, the PA sort, the
// find-by-pixel item running its dialog, the Delete key's focus rule and the context menu's delete.
#include "review/windows/wnd_track_navigator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <functional>
#include <memory>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "review/track_nav_cells.h"
#include "review/track_navigator_dlg.h"
#include "support/catalog_field.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "tracking/settings_track_navigator.h"

namespace windowtest {
namespace {

// Once the modal window whose title begins with `title` shows, hands it to `drive` (which ends it).
void DriveNavModalWhenShown(const QString& title, std::function<void(QWidget*)> drive, int attemptsLeft = 1000) {
  // A modal dialog holds its caller until it ends, so this must be called before the action that
  // opens the dialog; the timer then fires inside the dialog's own event loop. The lambda copies
  // its captures because this function has returned by then. With the default of 1000 there are at
  // most 1001 checks, at least 5 ms apart, and then the polling stops.
  QTimer::singleShot(5, [title, drive, attemptsLeft] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The prefix match lets a caller give just enough of the title to tell one dialog from
      // another.
      if (w->isVisible() && w->isModal() && w->windowTitle().startsWith(title)) {
        drive(w);
        return;
      }
    }
    if (attemptsLeft > 0) DriveNavModalWhenShown(title, drive, attemptsLeft - 1);
  });
}

// Returns the first button whose text matches exactly, or null if there is none; callers use the
// result directly, so the text must be one that the dialog has.
QPushButton* NavButton(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Gives the navigator one plain image and four tracks whose x tells them apart, so that a test can
// state a row order as a list of x values.
class WndTrackNavigatorTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    image_.SetSize(1000, 800);
    image_.SetPixels(pixels_.data());
    core().SetImages({&image_});
    // x holds the PA so that orders read easily; confidence 4 on the 5-degree track.
    const struct {
      // The order is deliberately unsorted: by x it would be 5, 90, 180, 355, so each sort has
      // rows to move.
      double pa;
      int confidence;
    } tracks[] = {{90, 0}, {355, 2}, {5, 4}, {180, 1}};
    for (const auto& t : tracks) {
      auto track = std::make_unique<IMG_TRACK>();
      // A track with this distance shows "---" in the Distance column until a find gives it a real
      // one.
      track->knownDistance = 1e9;
      track->x = static_cast<int>(t.pa);
      track->y = 100;
      // The rates are reciprocals, so a large value means almost no motion along that axis. For 90
      // degrees the x rate is 1 and the y rate is huge; for 355 degrees they are about -11.47 and
      // 1.004. M_PI is rounded, so the cosine at 90 degrees is tiny but not zero and the division
      // stays finite.
      track->xRateStart = track->xRateEnd = 1 / std::sin(t.pa * M_PI / 180);
      track->yRateStart = track->yRateEnd = 1 / std::cos(t.pa * M_PI / 180);
      track->confidence = t.confidence;
      core().GetTrackerResult().tracks.push_back(std::move(track));
    }
  }
  void TearDown() override {
    // The window closes first, while the tracks and the image it displays still exist. The image
    // list is emptied afterwards because core() was given a pointer to image_, which dies with the
    // fixture.
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    core().GetTrackerResult().tracks.clear();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Shows the window by its catalog name; the cast yields null for a missing window or one of
  // another type, such as a placeholder.
  WndTrackNavigator* Open() {
    core().ShowCatalogWindow("WndTrackNavigator", true);
    Flush();
    return dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
  }
  // The column must be an existing identifier: ColumnOf gives -1 for an unknown one, and the table
  // has no item there to read.
  static std::string Cell(WndTrackNavigator* wnd, int row, const char* column) {
    return wnd->tableTracks()->item(row, WndTrackNavigator::ColumnOf(column))->text().toStdString();
  }
  // Reads the X cells from top to bottom, so the result is the displayed order and not the order
  // of the track list.
  static std::vector<int> XOrder(WndTrackNavigator* wnd) {
    std::vector<int> xs;
    for (int r = 0; r < wnd->tableTracks()->rowCount(); ++r) xs.push_back(std::stoi(Cell(wnd, r, "X")));
    return xs;
  }
  // Callers test the style for an uncoloured cell, because a default brush still reports a colour.
  static QBrush ConfidenceBrush(WndTrackNavigator* wnd, int row) {
    return wnd->tableTracks()->item(row, WndTrackNavigator::ColumnOf("Confidence"))->background();
  }

  // Declared before image_ and therefore destroyed after it, so the buffer handed to SetPixels
  // outlives the image. Its length has to match the 1000 by 800 size set there.
  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(1000 * 800, 1000);
  CImgData image_;
};

// Identifiers name the columns in table order, exactly as written.
TEST(WndTrackNavigatorColumns, EveryIdentifierFindsItsColumn) {
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  // The round trip also proves the identifiers unique, since a duplicate could not return both
  // indexes.
  for (int i = 0; i < count; ++i) EXPECT_EQ(WndTrackNavigator::ColumnOf(TrackNavColumnId(columns[i])), i);
  // The match is case-sensitive: "calcPA" is a column, "calcpa" is not.
  EXPECT_EQ(WndTrackNavigator::ColumnOf("calcpa"), -1);
  EXPECT_EQ(WndTrackNavigator::ColumnOf(""), -1);
}

TEST_F(WndTrackNavigatorTest, TableColoursFollowTheSelectionAndPASortsFromNorth) {
  WndTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the navigator, not a placeholder";
  ASSERT_NE(core().GetDlgTrackNavigator(), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_track_navigator");
  std::vector<std::string> menus;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) menus.push_back(submenu->getTitle());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Find Object", "Actions", "Metadata"}));
  EXPECT_NE(wnd->viewMenuBar()->getMenuItemWithSelector("onVerifyTracks"), nullptr);

  ASSERT_EQ(wnd->tableTracks()->rowCount(), 4);
  // Without a selection the text gives the total; with one it gives the position, as in "Track
  // 3/4" for row 2 below.
  EXPECT_EQ(wnd->txtTracks()->text().toStdString(), "4 Tracks (4 displayed, 0 filtered)");
  EXPECT_EQ(Cell(wnd, 2, "Num"), "3");
  EXPECT_EQ(Cell(wnd, 2, "Confidence"), "High");
  EXPECT_EQ(Cell(wnd, 0, "Confidence"), "---");
  EXPECT_EQ(Cell(wnd, 0, "ObjName"), "---");
  EXPECT_EQ(Cell(wnd, 0, "Distance"), "---");
  // Confidence 4 is green and 2 is red, while 0 gets no brush at all.
  EXPECT_EQ(ConfidenceBrush(wnd, 2).color(), QColor(0, 255, 0));
  EXPECT_EQ(ConfidenceBrush(wnd, 1).color(), QColor(255, 0, 0));
  EXPECT_EQ(ConfidenceBrush(wnd, 0).style(), Qt::NoBrush) << "ungraded rows are not coloured";

  // Selected by the user: the row loses its colour, the navigator follows, and it regains the
  // colour once another row is selected.
  wnd->tableTracks()->selectRow(2);
  EXPECT_EQ(ConfidenceBrush(wnd, 2).style(), Qt::NoBrush);
  EXPECT_EQ(core().GetDlgTrackNavigator()->GetSelectedTrack()->x, 5);
  EXPECT_EQ(wnd->txtTracks()->text().toStdString(), "Track 3/4 (4 displayed, 0 filtered)");
  wnd->tableTracks()->selectRow(3);
  EXPECT_EQ(ConfidenceBrush(wnd, 2).color(), QColor(0, 255, 0));
  EXPECT_EQ(ConfidenceBrush(wnd, 3).style(), Qt::NoBrush);

  // Next from the navigator moves the table's selection.
  core().GetDlgTrackNavigator()->SelectNextTrack();
  // Row 3 was the last of the four, so Next wraps round to row 0.
  ASSERT_EQ(wnd->tableTracks()->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(wnd->tableTracks()->selectionModel()->selectedRows()[0].row(), 0);

  wnd->sortByPA();
  // The key acts as the angle away from north: 355 and 5 are both 5 degrees off, then come 90 and
  // 180. The tied pair keeps its order, so 355 stays ahead of 5 in the descending sort too, and
  // that result is not simply this one reversed.
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{355, 5, 90, 180}));
  // Emits the header's signal directly, as a click on the column would; sortByPA counts as the
  // first sort, so this one reverses the direction.
  wnd->tableTracks()->horizontalHeader()->sectionClicked(WndTrackNavigator::ColumnOf("calcPA"));
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{180, 90, 355, 5})) << "a second click sorts descending";

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "navigator.png").string()).width(), 100);

  // File > Settings... opens the settings window as the navigator's child; it goes with it.
  wnd->viewMenuBar()->getMenuItemWithSelector("onSettings")->invokeIfEnabled();
  EXPECT_NE(wnd->getWndSettingsTrackNavigator(), nullptr);
  core().ShowCatalogWindow("WndTrackNavigator", false);
  Flush();
  EXPECT_EQ(core().GetDlgTrackNavigator(), nullptr);
  EXPECT_EQ(norvex().getWindow("WndSettingsTrackNavigator"), nullptr);
}

TEST_F(WndTrackNavigatorTest, HighlightOffLeavesEveryCellPlain) {
  SETTINGS_TRACK_NAVIGATOR settings;
  InitSettingsTrackNavigator(settings);
  settings.highlightConfidence = 0;
  // Saved before Open so that the window starts with highlighting off; the tracks graded 4 and 2
  // would otherwise be coloured.
  ASSERT_TRUE(SaveSettingsTrackNavigator(settings));
  WndTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(ConfidenceBrush(wnd, r).style(), Qt::NoBrush) << r;
}

TEST_F(WndTrackNavigatorTest, FindByPixelRunsItsDialogAndSortsByDistance) {
  WndTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Scheduled first, because performMenuAction does not return until the dialog has ended.
  DriveNavModalWhenShown("Find Track XY", [](QWidget* dialog) {
    const auto fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 3);
    fields[1]->setText("170");
    fields[2]->setText("100");
    NavButton(dialog, "OK")->click();
  });
  wnd->performMenuAction("onFindXY");
  // All tracks have y 100, so the distances from (170, 100) are just differences in x: 10 for 180,
  // 80 for 90, 165 for 5 and 185 for 355.
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{180, 90, 5, 355}));
  EXPECT_EQ(Cell(wnd, 0, "Distance"), "10.000");
  EXPECT_EQ(core().GetDlgTrackNavigator()->GetSelectedTrack()->x, 180) << "row 0 shown";

  // Cancel leaves the order as it was.
  wnd->sortByColumn("X");
  DriveNavModalWhenShown("Find Track XY", [](QWidget* dialog) { NavButton(dialog, "Cancel")->click(); });
  wnd->performMenuAction("onFindXY");
  // The X order differs from the distance order, so a cancelled find that still sorted would show
  // up here.
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{5, 90, 180, 355}));

  // Created only now, so that the one alert counted is the one from the ephemeris action.
  testsupport::RecordingMessageBox alerts;
  wnd->performMenuAction("onFindEphemeris");
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Ephemeris information has not been attached to the dataset");
}

TEST_F(WndTrackNavigatorTest, FindBySkyPositionRunsItsDialog) {
  image_.CopyWCS(testsupport::CatalogTanPlate(1000, 800, 150, 20, 1.0));  // 1"/px
  image_.SetWCSValid(true);
  double ra = 0, dec = 0;
  image_.PixelToSky(171, 101, &ra, &dec);  // pixel index (170, 100) in the plate solution's 1-based pixels
  WndTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // The prefix is enough to pick this dialog and cannot match "Find Track XY".
  DriveNavModalWhenShown("Find Track R", [ra, dec](QWidget* dialog) {
    const auto fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 9);
    // Eight decimals keep the rounding far below one pixel at this plate scale.
    fields[7]->setText(QString::number(ra, 'f', 8));  // the decimal pair, last in the dialog
    fields[8]->setText(QString::number(dec, 'f', 8));
    const auto oks = dialog->findChildren<QPushButton*>();
    // Chosen by its place among the dialog's push buttons, so the order in which they are created
    // matters here.
    oks[1]->click();  // the decimal OK
  });
  wnd->performMenuAction("onFindRADec");
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{180, 90, 5, 355}));
  // Ten pixels at one arcsecond each are 10/60, about 0.167 arcminutes; the tolerance of 0.002 is
  // 0.12 arcseconds, roughly an eighth of a pixel.
  EXPECT_NEAR(std::stod(Cell(wnd, 0, "Distance")), 10.0 / 60, 0.002) << "arcminutes";
}

TEST_F(WndTrackNavigatorTest, DeleteKeyNeedsTheFocusedTableAndTheContextMenuDeletes) {
  WndTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  QTableWidget* table = wnd->tableTracks();
  // A widget has keyboard focus only in the active window, so activation comes before setFocus,
  // and Flush lets both take effect.
  wnd->window()->activateWindow();
  table->setFocus();
  Flush();
  ASSERT_TRUE(wnd->hasFocus());

  auto pressDelete = [table] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(table, &press);
  };
  bool respond = false;
  // The answer comes back through the pointer. Focus alone is not enough: a row must be selected
  // too.
  wnd->shouldRespondToDelete(&respond);
  EXPECT_FALSE(respond) << "no row selected";
  pressDelete();
  EXPECT_EQ(core().GetTrackerResult().tracks.size(), 4u);

  table->selectRow(1);
  table->clearFocus();
  wnd->shouldRespondToDelete(&respond);
  EXPECT_FALSE(respond) << "the table has no focus";
  // Called directly to show that handleDelete applies the focus rule itself and does not rely on
  // the caller having asked first.
  wnd->handleDelete();
  EXPECT_EQ(core().GetTrackerResult().tracks.size(), 4u);

  table->setFocus();
  wnd->shouldRespondToDelete(&respond);
  EXPECT_TRUE(respond);
  pressDelete();
  ASSERT_EQ(core().GetTrackerResult().tracks.size(), 3u);
  // Row 1, the track at 355, is gone and the others keep their order; the selection moves up to
  // row 0.
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{90, 5, 180}));
  EXPECT_EQ(core().GetDlgTrackNavigator()->GetSelectedTrack()->x, 90) << "the row before the deleted one";

  QAction* deleteTrack = nullptr;
  for (QAction* action : wnd->contextMenu()->actions()) {
    if (action->text() == "Delete Track") deleteTrack = action;
  }
  ASSERT_NE(deleteTrack, nullptr);
  // Row 2 now holds the track at 180, so 90 and 5 remain.
  table->selectRow(2);
  deleteTrack->trigger();
  EXPECT_EQ(core().GetTrackerResult().tracks.size(), 2u);
  EXPECT_EQ(XOrder(wnd), (std::vector<int>{90, 5}));
}

// A navigator host whose observation step waits until released, and which records any use after
// its destruction.
struct BlockingHostState {
  // Atomic because the test thread and the worker both use them. The test sets release; the host
  // sets the other two flags.
  std::atomic<bool> release{false}, destroyed{false}, usedAfterDestroy{false};
  std::atomic<int> entered{0};
};

// Stands in for the real host so that the test decides how long an observation step lasts. The
// state is shared, not owned, so the test can still read it after the host is destroyed.
class BlockingObservationHost : public TrackNavigatorHost {
 public:
  explicit BlockingObservationHost(std::shared_ptr<BlockingHostState> state) : m_state(std::move(state)) {
    m_image.SetSize(100, 100);
    for (int i = 0; i < 2; ++i) {
      auto track = std::make_unique<IMG_TRACK>();
      track->knownDistance = 1e9;
      track->x = 10 * (i + 1);
      // As reciprocal rates these leave the tracks practically still.
      track->xRateStart = track->xRateEnd = track->yRateStart = track->yRateEnd = 1e9;
      m_tracks.push_back(std::move(track));
    }
  }
  ~BlockingObservationHost() override { m_state->destroyed = true; }
  CImgData* GetReferenceImage() override { return &m_image; }
  TrackList& GetTrackList() override { return m_tracks; }
  bool PrepareObservationWindows(std::string* /*error*/) override { return true; }
  void ResumeWaitingPlugins() override {}
  void FailWaitingPlugins() override {}
  void CreateTrackObservations(const IMG_TRACK& /*track*/, const OBS_IDENT& /*ident*/) override {
    // Counted before the wait, so the test sees 1 while the first track is still held inside this
    // call.
    ++m_state->entered;
    while (!m_state->release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  void SendProgress(int /*kind*/, int64_t /*value*/, const std::string& /*title*/) override { Touch(); }
  void RefreshObservationList() override { Touch(); }
  // Never reports an abort, so if the second track is skipped, the close must have caused it.
  bool IsProgressAborted() override { return false; }
  std::vector<CImgData*> GetImages() override { return {&m_image}; }
  bool LoadTrackerSettings(SETTINGS_TRACKER& settings) override { return LoadSettingsTracker(settings); }
  bool StartConfidence(CWnd* /*navigator*/) override { return false; }
  ConfidencePruneLimits GetConfidencePruneLimits() override { return {}; }
  void ShowTrackInViewer(const IMG_TRACK& /*track*/) override {}
  void SetViewerCrosshair(bool /*on*/) override {}
  TrackFluxMeasure GetFluxMeasure() override { return {}; }
  void AddTrackToADESReport(const IMG_TRACK& /*track*/) override {}

 private:
  // Called by SendProgress and RefreshObservationList, the two calls watched for use after
  // destruction.
  void Touch() {
    if (m_state->destroyed) m_state->usedAfterDestroy = true;
  }
  std::shared_ptr<BlockingHostState> m_state;
  CImgData m_image;
  TrackList m_tracks;
};

// Uses the base fixture because the test builds its own window and host instead of taking the
// navigator from the catalog.
TEST_F(NorvexTest, ClosingTheNavigatorWhileItCreatesObservationsCancelsAndKeepsTheHost) {
  testsupport::RecordingMessageBox alerts;  // verification is not available with this host
  auto state = std::make_shared<BlockingHostState>();
  // The window takes the host over; the test keeps only the shared state to watch it through.
  auto wnd = std::make_unique<WndTrackNavigator>("WndTrackNavigator",
                                                 std::make_unique<BlockingObservationHost>(state));
  wnd->window();
  ASSERT_EQ(wnd->tableTracks()->rowCount(), 2);
  // Both tracks are selected so that a second one is waiting when the close comes.
  wnd->tableTracks()->selectAll();
  QAction* create = nullptr;
  for (QAction* action : wnd->contextMenu()->actions()) {
    if (action->text() == "Create Observations") create = action;
  }
  ASSERT_NE(create, nullptr);
  create->trigger();
  // Closing before the worker has entered the first step would not test a close during running
  // work.
  ASSERT_TRUE(PumpUntil([&] { return state->entered.load() == 1; }, 10));

  wnd->doClose();
  // Destroys the window while the worker is still blocked, so the host must be kept alive by
  // something other than the window.
  wnd.reset();
  EXPECT_FALSE(state->destroyed) << "the running worker still has the host";
  // The blocked step notices this at its next 5 ms check and returns; the wait below then needs
  // the host's destructor to run.
  state->release = true;
  ASSERT_TRUE(PumpUntil([&] { return state->destroyed.load(); }, 10)) << "the host goes once the worker is done";
  // Read after the host is gone, when no further step can start, so the count is final.
  EXPECT_EQ(state->entered.load(), 1) << "the close cancelled the second track";
  EXPECT_FALSE(state->usedAfterDestroy);
}

}  // namespace
}  // namespace windowtest
