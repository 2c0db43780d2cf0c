// The Z.A.Z.O. results and track positions windows in the program, offscreen: a run of type 22 on
// frames with three streaking movers opens the results through MSG_VIEW_TRACKS; each mover has a
// row, the menus and their check marks follow the settings, a selected row shows the viewer and
// the track positions with each hit's image and MPC date, the animation timer runs on a double
// click, the confidence colour leaves the selected row, and both windows are grabbed to PNG.
#include "review/windows/wnd_fast_tracker_results.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <cmath>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "core/mid_exposure.h"
#include "core/time_utils.h"
#include "controller/app_core.h"
#include "controller/viewer/viewer_host.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "support/active_observatory.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "orbits/findorb_exchange.h"
#include "reports/obs_list_ades_dlg.h"
#include "satellites/plot_sat_top_matches_dlg.h"
#include "satellites/settings_report_iod.h"
#include "satellites/tle_propagator_dlg.h"
#include "support/artsat_match_answer.h"
#include "support/artsat_query_harness.h"
#include "support/compute_service_stand_in.h"
#include "support/scoped_env.h"
#include "support/scoped_report_catalog.h"
#include "support/wcslib_header.h"
#include "tracking/track_file.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "review/fast_track_pos_dlg.h"
#include "review/settings_fast_tracker_results.h"
#include "review/windows/wnd_fast_track_pos.h"
#include "ui/windows/wnd_image_manager.h"
#include "viewer/img_viewer_dlg.h"
#include "support/file_bytes.h"
#include "support/manual_timers.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"
#include "support/tracker_search_set.h"
#include "ui/my_submenu.h"

namespace windowtest {
namespace {

constexpr const char* kFastIntervalItems[] = {"onAnimate250", "onAnimate300",  "onAnimate400",  "onAnimate500",
                                              "onAnimate750", "onAnimate1000", "onAnimate1500", "onAnimate2000"};

class WndFastTrackerResultsTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndFastTrackPos", false);
    core().ShowCatalogWindow("WndFastTrackerResults", false);
    Flush();
    NorvexTest::TearDown();
  }
  WndFastTrackerResults* Results() {
    return dynamic_cast<WndFastTrackerResults*>(core().FindWindow("WndFastTrackerResults"));
  }
  static std::string Cell(WndFastTrackerResults* wnd, int row, const char* column) {
    return wnd->tableTracks()->item(row, WndFastTrackerResults::ColumnOf(column))->text().toStdString();
  }
  static std::vector<std::string> CheckedIntervals(WndFastTrackerResults* wnd) {
    std::vector<std::string> checked;
    for (const char* action : kFastIntervalItems) {
      MyMenuItem* item = wnd->viewMenuBar()->getMenuItemWithSelector(action);
      if (item != nullptr && item->isChecked()) checked.push_back(action);
    }
    return checked;
  }

  // Lists the set's frames and runs the Z.A.Z.O. search (OK in its settings) until the results open.
  bool RunFastTracker(const testsupport::SearchTestSet& set) {
    std::vector<std::string> paths;
    for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
    EnterFiles(*core().GetImageManagerDlg(), paths);
    core().GetSettingsTracker().allowFewImages = 1;
    DriveModalWhenShown(QString::fromStdString(WindowNameWords("WndConfigTrackerFast")), [](QWidget* w) {
      if (QPushButton* ok = FindButtonByText(w, "OK")) ok->click();
    });
    return core().RunFastTracker() == nullptr && PumpUntil([&] { return Results() != nullptr; }, 120);
  }

  testsupport::RecordingMessageBox alerts_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
};

// An active observatory profile whose camera has a gain, which the photometry of each streak needs.
void UseObservatoryWithGain(CAppCore& core) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core.ReloadObservatory();
}

// The row whose first hit lies on the mover (within 4.5 pixels), or -1.
int ResultsRowOfMover(WndFastTrackerResults* wnd, const testsupport::SearchTestSet& set, const testsupport::MovingSource& m) {
  for (int r = 0; r < wnd->tableTracks()->rowCount(); ++r) {
    const auto cell = [&](const char* column) {
      return wnd->tableTracks()->item(r, WndFastTrackerResults::ColumnOf(column))->text().toStdString();
    };
    double x = 0, y = 0;
    set.MoverPosition(m, std::stoi(cell("FirstHit").substr(3)) - 1, &x, &y);
    if (std::hypot(std::stod(cell("X")) - x, std::stod(cell("Y")) - y) <= 4.5) return r;
  }
  return -1;
}

TEST_F(WndFastTrackerResultsTest, RunOfTypeTwentyTwoListsEachMoverAndShowsTheSelectedTrack) {
  UseObservatoryWithGain(core());
  norvex().InitImageManager();
  const std::vector<testsupport::MovingSource> movers = testsupport::ThreeStreakingMovers();
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions(movers));
  ASSERT_TRUE(RunFastTracker(set)) << alerts_.LastAlert();
  WndFastTrackerResults* wnd = Results();
  CFastTrackerResultsDlg* dlg = wnd->getDlgFastTrackerResults();
  ASSERT_NE(dlg, nullptr) << "the results window, not a placeholder";
  EXPECT_EQ(core().WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fast_tracker_results");

  const FastTrackList& tracks = core().GetFastTracks();
  const int rows = wnd->tableTracks()->rowCount();
  ASSERT_EQ(rows, static_cast<int>(tracks.size()));
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "Track 1/" + std::to_string(rows));

  // Each mover has a row whose first hit lies on it.
  int moverRow = -1;
  for (size_t j = 0; j < movers.size(); ++j) {
    const int found = ResultsRowOfMover(wnd, set, movers[j]);
    EXPECT_GE(found, 0) << "mover " << j;
    if (j == 0) moverRow = found;
  }
  ASSERT_GE(moverRow, 0);
  EXPECT_EQ(Cell(wnd, moverRow, "ObjName"), "---");
  EXPECT_EQ(Cell(wnd, moverRow, "Offset"), "---");

  // Menus and check marks: 500 ms from the defaults, then 2000 ms alone, stored in the file.
  std::vector<std::string> menus;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) menus.push_back(submenu->getTitle());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Find Track", "Animate", "Settings"}));
  EXPECT_EQ(CheckedIntervals(wnd), std::vector<std::string>{"onAnimate500"});
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFollowObject")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->isChecked());
  wnd->viewMenuBar()->getMenuItemWithSelector("onAnimate2000")->invokeIfEnabled();
  EXPECT_EQ(CheckedIntervals(wnd), std::vector<std::string>{"onAnimate2000"});
  SETTINGS_FAST_TRACKER_RESULTS stored;
  ASSERT_TRUE(LoadSettingsFastTrackerResults(stored));
  EXPECT_EQ(stored.animationInterval, 2000);

  // Colours on: the mover's row is coloured until it is selected.
  wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->invokeIfEnabled();
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->isChecked());
  const int confidenceColumn = WndFastTrackerResults::ColumnOf("Confidence");
  EXPECT_NE(wnd->tableTracks()->item(moverRow, confidenceColumn)->background().style(), Qt::NoBrush);

  // The selected row: the viewer opens, the track positions list its hits with their dates.
  wnd->tableTracks()->selectRow(moverRow == 0 ? 1 : 0);
  wnd->tableTracks()->selectRow(moverRow);
  Flush();
  EXPECT_EQ(wnd->tableTracks()->item(moverRow, confidenceColumn)->background().style(), Qt::NoBrush);
  EXPECT_NE(wnd->tableTracks()->item(moverRow == 0 ? 1 : 0, confidenceColumn)->background().style(), Qt::NoBrush)
      << "the row no longer selected shows its colour again";
  const FAST_TRACK* track = dlg->GetSelectedTrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(),
            "Track " + std::to_string(moverRow + 1) + "/" + std::to_string(rows));
  EXPECT_NE(core().GetImgViewerDlg(), nullptr);
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), std::vector<int>({track->hitImage[0]}));
  auto* positions = dynamic_cast<WndFastTrackPos*>(core().FindWindow("WndFastTrackPos"));
  ASSERT_NE(positions, nullptr) << "the positions window, not a placeholder";
  EXPECT_EQ(positions->window()->frameAutosaveName(), "autosave_wnd_fast_track_pos");
  ASSERT_EQ(positions->tableTrackPos()->rowCount(), track->hitCount);
  for (int k = 0; k < track->hitCount; ++k) {
    SCOPED_TRACE("hit " + std::to_string(k));
    EXPECT_EQ(positions->tableTrackPos()->item(k, 0)->text().toStdString(), std::to_string(track->hitImage[k] + 1));
    // Frame k starts at 2023-11-14 22:13:20 UTC plus 60 s per frame; its mid-exposure is 5 s on.
    const double seconds = 22 * 3600 + 13 * 60 + 20 + 60.0 * track->hitImage[k] + 5;
    char date[32];
    std::snprintf(date, sizeof date, "2023 11 %08.5f ", 14 + seconds / 86400);
    EXPECT_EQ(positions->tableTrackPos()->item(k, 3)->text().toStdString(), date);
  }

  // A double click starts the animation timer; a selected position stops it and shows its hit.
  wnd->tableTracks()->cellDoubleClicked(moverRow, 0);
  EXPECT_TRUE(wnd->isAnimationTimerRunning());
  EXPECT_TRUE(dlg->IsAnimating());
  // The list follows a dataset ephemeris far from the track, but a hit shown from here keeps the
  // viewer on the hit: the viewer shows the hit's frame centred on it.
  std::vector<LINE_EPHEMERIS> far;
  for (int i = 0; i < core().GetImageCount(); ++i) {
    LINE_EPHEMERIS line{};
    line.time = core().GetImage(i)->GetObsTime();
    line.pixelX = 10;
    line.pixelY = 10;
    far.push_back(line);
  }
  core().GetImageManagerDlg()->SetDatasetEphemeris(far);
  positions->tableTrackPos()->selectRow(1);
  EXPECT_FALSE(wnd->isAnimationTimerRunning());
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), std::vector<int>({track->hitImage[1]}));
  Flush();
  int shownStart = -1, shownEnd = -1, centreX = 0, centreY = 0;
  core().GetImgViewerDlg()->GetFrameIndexes(&shownStart, &shownEnd);
  EXPECT_EQ(shownStart, track->hitImage[1]);
  core().GetImgViewerDlg()->GetCenter(&centreX, &centreY);
  EXPECT_EQ(centreX, std::lround(track->hitX[1]));
  EXPECT_EQ(centreY, std::lround(track->hitY[1]));

  // The animation's own steps leave it running; the user's choice in the image list stops it.
  wnd->tableTracks()->cellDoubleClicked(moverRow, 0);
  dlg->OnAnimationTick();
  Flush();
  EXPECT_TRUE(wnd->isAnimationTimerRunning());
  auto* imageList = dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
  ASSERT_NE(imageList, nullptr);
  imageList->tableImages()->selectRow(4);
  EXPECT_FALSE(wnd->isAnimationTimerRunning());
  EXPECT_FALSE(dlg->IsAnimating());

  const std::string dir = testing::TempDir();
  EXPECT_FALSE(GrabWindowToPng(*wnd, dir + "/fast_tracker_results.png").isNull());
  EXPECT_FALSE(GrabWindowToPng(*positions, dir + "/fast_track_pos.png").isNull());

  // The viewer's "Track - Satellite ID" with its two markers in frames 1 and 3 adds a hand-made
  // track as the last row, selected.
  AppCoreViewerHost viewerHost;
  viewerHost.IdentifySatellite(core().GetImage(0)->GetObsTime(), 100, 120, core().GetImage(2)->GetObsTime(), 160, 200);
  Flush();
  ASSERT_EQ(wnd->tableTracks()->rowCount(), rows + 1);
  const FAST_TRACK* manual = dlg->GetSelectedTrack();
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual, tracks.back().get());
  EXPECT_EQ(manual->manual, 1);
  EXPECT_EQ(manual->hitImage[1], 2);
  EXPECT_EQ(Cell(wnd, rows, "FirstHit"), "Img1");
  EXPECT_EQ(Cell(wnd, rows, "NumHits"), "2");
  // Each marker is a viewer position: its pixel centre (FITS pixel x + 0.5) on its own frame's solution.
  const struct {
    int frame;
    double x, y;
  } markers[] = {{0, 100, 120}, {2, 160, 200}};
  for (int k = 0; k < 2; ++k) {
    testsupport::WcslibHeader frameWcs(set.FramePath(markers[k].frame));
    ASSERT_TRUE(frameWcs.ok());
    double ra = 0, dec = 0;
    frameWcs.PixelToSky(markers[k].x + 0.5, markers[k].y + 0.5, &ra, &dec);
    EXPECT_NEAR(manual->hitRA[k], ra, 1e-9) << k;
    EXPECT_NEAR(manual->hitDec[k], dec, 1e-9) << k;
  }

  // Find Track > By XY... with the first mover's place in frame 3: its track comes first.
  double x3 = 0, y3 = 0;
  set.MoverPosition(movers[0], 2, &x3, &y3);
  DriveModalWhenShown(QString::fromStdString(WindowNameWords("WndFindTrackXY")), [x3, y3](QWidget* dialog) {
    const auto fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 3);
    fields[0]->setText("3");
    fields[1]->setText(QString::number(std::lround(x3)));
    fields[2]->setText(QString::number(std::lround(y3)));
    FindButtonByText(dialog, "OK")->click();
  });
  wnd->viewMenuBar()->getMenuItemWithSelector("onFindXY")->invokeIfEnabled();
  EXPECT_EQ(dlg->GetRows().front().track, track) << "sorted by the find distance";
  EXPECT_LE(std::stod(Cell(wnd, 0, "Distance")), 4.5);
  EXPECT_NE(Cell(wnd, rows, "Distance"), "---") << "every track got its distance";

  // A click on the "Num" header sorts by it; a second click turns the order.
  const int numColumn = WndFastTrackerResults::ColumnOf("Num");
  wnd->tableTracks()->horizontalHeader()->sectionClicked(numColumn);
  EXPECT_EQ(Cell(wnd, 0, "Num"), "1");
  wnd->tableTracks()->horizontalHeader()->sectionClicked(numColumn);
  EXPECT_EQ(Cell(wnd, 0, "Num"), std::to_string(rows + 1));

  // Closing the results keeps the controller's tracks.
  const size_t count = tracks.size();
  core().ShowCatalogWindow("WndFastTrackerResults", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults"), nullptr);
  EXPECT_EQ(core().GetFastTracks().size(), count);
}

TEST_F(WndFastTrackerResultsTest, AnIntervalOutsideTheMenuChecksNoItem) {
  std::string stored("\x05\x00\x02\x00\x01\x01\x00\x01\x58\x02\x00\x00", 12);  // 600 ms
  stored += std::string(56, '\0');
  testsupport::WriteBinaryFile(appData_.File("settings_fast_tracker_results.dat"), stored);
  core().ShowCatalogWindow("WndFastTrackerResults", true);
  Flush();
  WndFastTrackerResults* wnd = Results();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(CheckedIntervals(wnd).empty());
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "Track 1/0");
  EXPECT_EQ(wnd->tableTracks()->rowCount(), 0);
}

QAction* ResultsContextItem(WndFastTrackerResults* wnd, const char* text) {
  for (QAction* a : wnd->contextMenu()->actions())
    if (a->text() == text) return a;
  return nullptr;
}

TEST_F(WndFastTrackerResultsTest, ExportsFollowUpAndSatelliteItemsAfterARun) {
  UseObservatoryWithGain(core());
  const std::vector<testsupport::MovingSource> movers = testsupport::ThreeStreakingMovers();
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions(movers));
  ASSERT_TRUE(RunFastTracker(set)) << alerts_.LastAlert();
  WndFastTrackerResults* wnd = Results();
  CFastTrackerResultsDlg* dlg = wnd->getDlgFastTrackerResults();
  ASSERT_NE(dlg, nullptr);
  const int rows = wnd->tableTracks()->rowCount();

  // The items of the menus and of the table's context menu.
  for (const char* action : {"onMatchArtSats", "onExportCSV", "onSaveTracks", "onArtSatMatchConfig"})
    EXPECT_NE(wnd->viewMenuBar()->getMenuItemWithSelector(action), nullptr) << action;
  std::vector<std::string> context;
  for (QAction* a : wnd->contextMenu()->actions()) context.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(context, (std::vector<std::string>{"Add to TLE Propagator", "Show Top 5 Matches...", "-", "Fast follow-up"}));

  // Export to CSV and Save Tracks... through their save panels.
  std::vector<std::string> titles;
  std::string chosen;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    titles.push_back(panel.title);
    return std::vector<std::string>{chosen};
  });
  chosen = appData_.File("tracks.csv");
  wnd->viewMenuBar()->getMenuItemWithSelector("onExportCSV")->invokeIfEnabled();
  EXPECT_EQ(alerts_.LastAlert(), "Info: Export OK");
  const std::vector<std::string> lines = testsupport::ReadFileLines(chosen);
  ASSERT_EQ(lines.size(), static_cast<size_t>(rows) + 1);
  EXPECT_EQ(lines[0], "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r");
  chosen = appData_.File("tracks.trk");
  wnd->viewMenuBar()->getMenuItemWithSelector("onSaveTracks")->invokeIfEnabled();
  EXPECT_EQ(alerts_.LastAlert(), "Info: Save OK");
  FileChooser::setPanelRunner(nullptr);
  EXPECT_EQ(titles, (std::vector<std::string>{"CSV files", "Track Files"}));
  TrackFile saved;
  std::string error;
  ASSERT_TRUE(saved.Load(chosen, error, 6)) << error;
  EXPECT_EQ(saved.GetFastTracks().size(), static_cast<size_t>(rows));
  EXPECT_EQ(saved.GetFileNames().front(), set.FramePath(0).filename().string());

  // The match settings window opens from the Settings menu.
  wnd->viewMenuBar()->getMenuItemWithSelector("onArtSatMatchConfig")->invokeIfEnabled();
  Flush();
  EXPECT_NE(core().FindWindow("WndSettingsArtSatMatch"), nullptr);
  core().ShowCatalogWindow("WndSettingsArtSatMatch", false);

  // Fast follow-up of mover 0: its hits into the ADES list on the truth, its ends into the IOD file.
  testsupport::ScopedReportCatalog catalog(103);
  const int row = ResultsRowOfMover(wnd, set, movers[0]);
  ASSERT_GE(row, 0);
  wnd->tableTracks()->selectRow(row);
  Flush();
  const FAST_TRACK* track = dlg->GetSelectedTrack();
  ASSERT_NE(track, nullptr);
  size_t index = 0;
  while (index < core().GetFastTracks().size() && core().GetFastTracks()[index].get() != track) ++index;
  ResultsContextItem(wnd, "Fast follow-up")->trigger();
  Flush();
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr) << alerts_.LastAlert();
  ASSERT_EQ(list->GetEntries().size(), static_cast<size_t>(track->hitCount)) << alerts_.LastAlert();
  char trkSub[16];
  std::snprintf(trkSub, sizeof trkSub, "C%05zu", index);
  for (const ObservationPtr& e : list->GetEntries()) {
    SCOPED_TRACE(e->frameFirst);
    EXPECT_STREQ(e->trkSub, trkSub);
    testsupport::WcslibHeader wcs(set.FramePath(e->frameFirst));
    ASSERT_TRUE(wcs.ok());
    double x = 0, y = 0, ra = 0, dec = 0;
    set.MoverPosition(movers[0], e->frameFirst, &x, &y);
    wcs.PixelToSky(x + 1, y + 1, &ra, &dec);
    const double dra = std::remainder(e->ra - ra, 360.0) * std::cos(dec * M_PI / 180);
    EXPECT_LT(std::hypot(dra, e->dec - dec) * 3600, 0.5);
  }
  // The IOD lines: the first and the last observation (hits in images 0 and 4 here).
  std::vector<std::string> iod;
  bool inLines = false;
  for (const std::string& line : testsupport::ReadFileLines(GetIODReportFilePath())) {
    if (line.rfind("------", 0) == 0) {
      inLines = line.rfind("------ IOD Lines", 0) == 0;
    } else if (inLines) {
      iod.push_back(line);
    }
  }
  ASSERT_EQ(iod.size(), 2u) << testsupport::ReadBinaryFile(GetIODReportFilePath());
  const auto stamp = [&](int frame) {
    // Frame k starts at 2023-11-14 22:13:20 UTC plus 60 s per frame; its mid-exposure is 5 s on.
    const int seconds = 22 * 3600 + 13 * 60 + 25 + 60 * frame;
    char text[32];
    std::snprintf(text, sizeof text, "20231114%02i%02i%02i", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text);
  };
  EXPECT_NE(iod[0].find(stamp(list->GetEntries().front()->frameFirst)), std::string::npos) << iod[0];
  EXPECT_NE(iod[1].find(stamp(list->GetEntries().back()->frameFirst)), std::string::npos) << iod[1];
  EXPECT_NE(core().FindWindow("WndReportIOD"), nullptr);

  // Match ArtSats asks the loopback service, which knows no satellite in this field.
  testsupport::ComputeServiceStandIn service;
  testsupport::ScopedEnv serviceHost(kFindOrbHostVariable, service.Host());
  service.SetResult(testsupport::ComputeResultFile(700, {testsupport::ArtSatMatchBlock({})}));
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;
  wnd->viewMenuBar()->getMenuItemWithSelector("onMatchArtSats")->invokeIfEnabled();
  EXPECT_TRUE(dlg->IsSatelliteMatchBusy());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsSatelliteMatchBusy(); }, 60));
  EXPECT_FALSE(service.UploadedContainer().empty());
  EXPECT_EQ(wnd->tableTracks()->rowCount(), rows);

  // With a candidate on the selected track (a made-up geostationary element set), Add to TLE
  // Propagator stores its TLE and Show Top 5 Matches... lists it.
  FAST_TRACK* selected = dlg->GetSelectedTrack();
  ASSERT_NE(selected, nullptr);
  auto* candidates = new FastSatCandidateList(1);
  ARTSAT_TLE_INFO info{};
  std::snprintf(info.nameLine, sizeof info.nameLine, "%s", "TEST GEO");
  std::snprintf(info.line1, sizeof info.line1, "%s", "1 90003U 20001C   20100.50000000 -.00000100  00000-0  00000+0 0  9994");
  std::snprintf(info.line2, sizeof info.line2, "%s", "2 90003   0.0500  80.0000 0002000 100.0000 250.0000  1.00270000 10008");
  (*candidates)[0].satellite.tleInfo = info;
  std::snprintf((*candidates)[0].satellite.objectNumber, 32, "%s", "90003");
  selected->satCandidates = candidates;
  ResultsContextItem(wnd, "Add to TLE Propagator")->trigger();
  Flush();
  auto* propagator = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(propagator, nullptr);
  ASSERT_FALSE(propagator->Items().empty());
  EXPECT_STREQ(propagator->Items().back().catalogue_number, "90003");
  ResultsContextItem(wnd, "Show Top 5 Matches...")->trigger();
  Flush();
  EXPECT_NE(core().FindWindow("WndPlotSatTopMatches"), nullptr);
  auto* top = core().WindowLogic<CPlotSatTopMatchesDlg>("WndPlotSatTopMatches");
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->Candidates().size(), 1u);
  EXPECT_STREQ(top->Candidates()[0].objectNumber, "90003");
  core().ShowCatalogWindow("WndTLEPropagator", false);
  EXPECT_FALSE(GrabWindowToPng(*wnd, testing::TempDir() + "/fast_tracker_results_follow_up.png").isNull());
  core().ShowCatalogWindow("WndPlotSatTopMatches", false);
  core().ShowCatalogWindow("WndReportIOD", false);
  Flush();
}

// File > Match ArtSats asks the computation service about the middle loaded image's mid-exposure
// time (requested-jd.txt: kind, count, centre, then that time as a Julian date); with tracks but
// no images loaded there is no time to ask about, and nothing is sent.
TEST_F(WndFastTrackerResultsTest, MatchArtSatsAsksAboutTheMiddleImagesMidTime) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  std::string error;
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;
  std::vector<uint16_t> pixels(64 * 64, 100);
  CImgData images[4];
  for (int k = 0; k < 4; ++k) {
    images[k].SetSize(64, 64);
    images[k].SetPixels(pixels.data());
    images[k].SetTimeStamp(1700000000 + 60 * k, 10 + k);
  }
  for (const int count : {4, 0}) {
    SCOPED_TRACE(count);
    testsupport::ComputeServiceStandIn service;
    testsupport::ScopedEnv serviceHost(kFindOrbHostVariable, service.Host());
    service.SetResult(testsupport::ComputeResultFile(700, {testsupport::ArtSatMatchBlock({})}));
    std::vector<CImgData*> loaded;
    for (int k = 0; k < count; ++k) loaded.push_back(&images[k]);
    core().SetImages(loaded);
    auto track = std::make_unique<FAST_TRACK>(FAST_TRACK{});
    track->hitCount = 2;
    track->hitImage[1] = 1;
    core().GetFastTracks().push_back(std::move(track));
    core().ShowCatalogWindow("WndFastTrackerResults", true);
    Flush();
    WndFastTrackerResults* wnd = Results();
    ASSERT_NE(wnd, nullptr);
    CFastTrackerResultsDlg* dlg = wnd->getDlgFastTrackerResults();
    wnd->viewMenuBar()->getMenuItemWithSelector("onMatchArtSats")->invokeIfEnabled();
    ASSERT_TRUE(PumpUntil([&] { return !dlg->IsSatelliteMatchBusy(); }, 60));
    if (count == 0) {
      EXPECT_TRUE(service.Requests().empty());
    } else {
      const testsupport::UnpackedContainer request =
          testsupport::UnpackContainer(service.UploadedContainer(), testing::TempDir());
      ASSERT_GE(request.files.size(), 2u);
      // Image 2 of 4, its time stamp and exposure twice.
      double t = 0, jd = 0;
      MidTimeOfPair(core().GetMidExposureRule(), &t, images[2].GetObsTime(), images[2].GetObsTime(), 12, 12);
      UnixTimeToJD(&jd, t);
      char line[32];
      std::snprintf(line, sizeof line, "%.8f", jd);
      EXPECT_EQ(request.files[1].substr(0, 6), "101\n1\n") << request.files[1];
      EXPECT_NE(request.files[1].find(std::string("\n") + line + "\n"), std::string::npos) << request.files[1];
    }
    core().ShowCatalogWindow("WndFastTrackerResults", false);
    Flush();
    ClearFastTrackList(core().GetFastTracks());
  }
  core().SetImages({});
}

// The animation timer on a clock the test moves: each 500 ms tick shows the other of the first
// two hits, and closing the window stops it.
TEST_F(WndFastTrackerResultsTest, AnimationTimerStepsBetweenTheFirstTwoHits) {
  testsupport::ManualTimers timers(backend_.get());
  std::vector<uint16_t> pixels(64 * 64, 100);
  CImgData images[3];
  for (int k = 0; k < 3; ++k) {
    images[k].SetSize(64, 64);
    images[k].SetPixels(pixels.data());
    images[k].SetTimeStamp(1000 + 60 * k, 10);
  }
  core().SetImages({&images[0], &images[1], &images[2]});
  auto track = std::make_unique<FAST_TRACK>(FAST_TRACK{});
  track->hitCount = 3;
  for (int k = 0; k < 3; ++k) {
    track->hitImage[k] = k;
    track->hitX[k] = 10.0f + 10 * k;
    track->hitY[k] = 20;
  }
  core().GetFastTracks().push_back(std::move(track));
  core().ShowCatalogWindow("WndFastTrackerResults", true);
  Flush();
  WndFastTrackerResults* wnd = Results();
  ASSERT_NE(wnd, nullptr);
  CFastTrackerResultsDlg* dlg = wnd->getDlgFastTrackerResults();
  wnd->tableTracks()->selectRow(0);
  wnd->tableTracks()->cellDoubleClicked(0, 0);
  ASSERT_TRUE(wnd->isAnimationTimerRunning());
  EXPECT_EQ(dlg->GetAnimationIndex(), 1) << "hit 1 shown at once, hit 2 next";
  std::vector<int> next;
  for (int k = 0; k < 3; ++k) {
    timers.Advance(0.5);
    next.push_back(dlg->GetAnimationIndex());
  }
  EXPECT_EQ(next, std::vector<int>({0, 1, 0}));
  core().ShowCatalogWindow("WndFastTrackerResults", false);
  Flush();
  EXPECT_EQ(timers.PendingCount(), 0u);
  core().ShowCatalogWindow("WndFastTrackPos", false);
  Flush();
  ClearFastTrackList(core().GetFastTracks());
  core().SetImages({});
}

}  // namespace
}  // namespace windowtest
