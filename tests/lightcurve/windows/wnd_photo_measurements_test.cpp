// The measurements window in the program, offscreen: opened by selecting a set of the photometry
// window, its rows in JD order, the CSV export (header, "na" fields, quoting, the computed HJD
// against astropy), delete and its deferred selection, Move to New Set, a grab to PNG; and the
// selection shared with the light curve over a recording host.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTableWidget>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "core/windows/file_chooser.h"
#include "controller/app_core.h"
#include "lightcurve/photometry_dlg.h"
#include "photometry/comp_stars_active_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "lightcurve/windows/wnd_photo_measurements.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

constexpr double kFirstJD = 2458499.295138889;  // 2019-01-15 19:05:00 UTC
// In days, the unit of JD: about 0.001389, so successive points show as .295139, .296528 and
// .297917.
constexpr double kTwoMinutes = 2.0 / 1440;

// Sets the measured basics and leaves the validity flags and hjd as NewPhotometryEntry() made
// them, so the optional columns read "---" in the table and "na" in the file. The date text is the
// same for every point whatever its jd, so order and time differences can be told only from the JD
// columns.
PhotometryEntryPtr MakePoint(double jd, double mag) {
  PhotometryEntryPtr point = NewPhotometryEntry();
  point->jd = jd;
  point->magMeasured = mag;
  point->magUncertainty = 0.02;
  point->expTotal = 30;
  point->raDeg = 150.0;
  point->decDeg = 20.0;
  std::strcpy(point->dateText, "2019-01-15 19:05:00.0Z");
  std::strcpy(point->band, "V");
  std::strcpy(point->raText, "10 00 00.00");
  std::strcpy(point->decText, "+20 00 00.0");
  return point;
}

class WndPhotoMeasurementsTest : public OpenPhotometryWindowTest {
 protected:
  // One set of points at these JDs (in the order given); its row selected in the photometry
  // window, which opens the measurements window.
  WndPhotoMeasurements* ShowSet(const std::vector<double>& jds) {
    dlg_->AddNewSet();
    // The points go straight into the current set, which relies on AddNewSet() having made the new
    // set current. The sets table is rebuilt afterwards so that the row selected below exists and
    // counts the points.
    PHOTOMETRY_SET* set = dlg_->GetCurrentSet();
    for (double jd : jds) set->entries.push_back(MakePoint(jd, 14.5));
    dlg_->RebuildSetsTable();
    photometry_->tableSets()->clearSelection();
    // The new set is taken to be the last row. Selecting it is what opens the measurements window,
    // so nothing here asks for that window by name.
    SelectRows(photometry_->tableSets(), {dlg_->GetSetCount() - 1});
    return Measurements();
  }
  // Looked up afresh on each call. The result is null both when the window is closed and when
  // another class stands under that name.
  WndPhotoMeasurements* Measurements() {
    return dynamic_cast<WndPhotoMeasurements*>(norvex().getWindow("WndPhotoMeasurements"));
  }
  static std::vector<std::string> Column(WndPhotoMeasurements& wnd, const char* id) {
    std::vector<std::string> texts;
    QTableWidget* table = wnd.tablePhotometry();
    for (int r = 0; r < table->rowCount(); ++r) {
      // The column is found by its id, so the checks do not depend on the column order. Each cell
      // must hold an item, as the pointer is not tested.
      texts.push_back(table->item(r, WndPhotoMeasurements::ColumnOf(id))->text().toStdString());
    }
    return texts;
  }
  static std::vector<int> Selected(WndPhotoMeasurements& wnd) {
    std::vector<int> rows;
    // selectedRows() returns rows that are selected across all columns, in no promised order,
    // hence the sort.
    for (const QModelIndex& index : wnd.tablePhotometry()->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // A label that matches no item triggers nothing and reports nothing; the caller's next check has
  // to notice it.
  void Context(WndPhotoMeasurements& wnd, const char* label) {
    for (QAction* action : wnd.contextMenu()->actions()) {
      if (action->text() == label) action->trigger();
    }
    Flush();
  }

};

TEST_F(WndPhotoMeasurementsTest, SelectingASetShowsItsPointsInJDOrder) {
  EXPECT_EQ(Measurements(), nullptr);
  // Given as third, first, second, so the expected columns hold only if showing the set sorts it.
  WndPhotoMeasurements* wnd = ShowSet({kFirstJD + 2 * kTwoMinutes, kFirstJD, kFirstJD + kTwoMinutes});
  ASSERT_NE(wnd, nullptr) << "the measurements window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_photo_measurements");
  ASSERT_EQ(wnd->tablePhotometry()->columnCount(), 24);
  EXPECT_EQ(Column(*wnd, "Num"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(*wnd, "JD"), (std::vector<std::string>{"2458499.295139", "2458499.296528", "2458499.297917"}));
  // dT counts minutes from the row before and Elapsed from the first row, so they part at the
  // third point: 2 against 4.
  EXPECT_EQ(Column(*wnd, "dT"), (std::vector<std::string>{"0.000000", "2.000000", "2.000000"}));
  EXPECT_EQ(Column(*wnd, "Elapsed"), (std::vector<std::string>{"0.000000", "2.000000", "4.000000"}));
  // These columns have a "no value" state. HJD has none, so an hjd not yet computed reads 0.000000
  // below.
  for (const char* id : {"JD_LTC", "MagAbsolute", "SNR", "DistTgtEarth", "DistTgtSun", "Phase", "Alt", "Airmass",
                         "PABL", "PABB", "Speed", "PA"}) {
    EXPECT_EQ(Column(*wnd, id)[0], "---") << id;
  }
  EXPECT_EQ(Column(*wnd, "HJD")[0], "0.000000");
  EXPECT_EQ(Column(*wnd, "RA")[0], "10 00 00.00");
  // tableRow counts from 1, and the point at index 2 of the set has 3: the set's own list is now
  // in JD order, not just the table.
  EXPECT_EQ(dlg_->GetCurrentSet()->entries[2]->tableRow, 3);
  ASSERT_NE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuFileSaveCSV"), nullptr);
  const testsupport::TempDir grabs;
  const std::string image = (grabs / "wnd_photo_measurements.png").string();
  EXPECT_FALSE(GrabWindowToPng(*wnd, image).isNull());
}

TEST_F(WndPhotoMeasurementsTest, CsvFromTheFileMenuWithComputedHJD) {
  WndPhotoMeasurements* wnd = ShowSet({kFirstJD, kFirstJD + kTwoMinutes});
  ASSERT_NE(wnd, nullptr);
  // The second point has every value and an outside text holding a comma.
  PHOTOMETRY_ENTRY& full = *dlg_->GetCurrentSet()->entries[1];
  // The first point keeps its flags unset and gives the "na" fields. No flag is set here for hjd,
  // speed or posAngle, yet the expected row shows all three.
  full.ltcValid = full.distValid = full.phaseValid = full.pablValid = full.pabbValid = full.altitudeValid = 1;
  full.airmassValid = 1;
  full.magAbsoluteValid = 1;
  full.jdLtc = 2458499.29;
  // An hjd that is already there is written as it stands; the first point's zero is the one the
  // export replaces with a computed value.
  full.hjd = 2458499.3;
  full.magAbsolute = 12.25;
  full.distEarth = 1.5;
  full.distSun = 2.25;
  full.phaseAngle = 12.34;
  full.altitude = 45.67;
  full.airmass = 1.4142;
  // 100.25 and -3.25 are exact in binary, so rounding to one decimal is a true tie and goes to the
  // even digit: 100.2 and -3.2, not 100.3 and -3.3.
  full.pabl = 100.25;
  full.pabb = -3.25;
  full.speed = 1.234;
  full.posAngle = 270.06;
  // The commas force quotes around this field in the file; the RA text of the first point stays
  // bare.
  std::strcpy(full.raText, "10,00,00");
  const std::string path = (appData_.dir() / "points.csv").string();
  std::vector<std::string> panels;
  // Stands in for the save panel: it records the title and first extension asked for and returns
  // the path as the user's choice.
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel.title + "|" + (panel.allowedExtensions.empty() ? "" : panel.allowedExtensions[0]));
    return std::vector<std::string>{path};
  });
  // Queued beforehand because the question comes up inside the menu call; this answer declines to
  // open the file.
  alerts_.QueueAnswers({1});
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuFileSaveCSV")->invokeIfEnabled());
  EXPECT_EQ(panels, (std::vector<std::string>{"CSV files|csv"}));
  EXPECT_EQ(alerts_.LastAlert(), "Info: CSV file saved OK.\r\nWould you like to open it?");

  const std::string header =
      "DateObs,JD_Unc,JD_LTC,HJD,ExpTime(sec),DeltaTime(min),Elapsed(min),MagMeasured,MagNormalized,MagUnc,"
      "ObjSNR,MagBand,DistEarthAU,DistSunAU,Phase,Alt,Airmass,PABL,PABB,Speed,PA,RA,Dec\r\n";
  // The expected file starts with this literal, so its length is checked before it is used: 23
  // names, their commas and the CR LF.
  ASSERT_EQ(header.size(), 182u);
  // astropy: Time(jd, utc).light_travel_time(SkyCoord(150, 20), 'heliocentric') at the geocentre.
  const double expectedHjd = 2458499.300016652;
  // The export stores the computed value in the point itself, so it can be read back here.
  const double hjd = dlg_->GetCurrentSet()->entries[0]->hjd;
  // Half a second in days. The correction for this point is about 0.004878 days, or 421 seconds,
  // so an uncorrected JD would fail clearly.
  EXPECT_NEAR(hjd, expectedHjd, 0.5 / 86400);
  char hjdText[32];
  // The file is compared with the program's own value, since the astropy figure may differ in the
  // sixth decimal and still be within the tolerance.
  std::snprintf(hjdText, sizeof hjdText, "%f", hjd);
  const std::string expected =
      header + "2019-01-15 19:05:00.0Z,2458499.295139,na," + hjdText +
      ",30.000000,0.000000,0.000000,14.500000,na,0.020000,na,V,na,na,na,na,na,na,na,na,na,10 00 00.00,+20 00 00.0\r\n"
      "2019-01-15 19:05:00.0Z,2458499.296528,2458499.290000,2458499.300000,30.000000,2.000000,2.000000,14.500000,"
      "12.250000,0.020000,na,V,1.500000,2.250000,12.3,45.7,1.414,100.2,-3.2,1.23,270.1,\"10,00,00\",+20 00 00.0\r\n";
  // Read as raw bytes so that the CR LF line ends are compared too.
  EXPECT_EQ(testsupport::ReadBinaryFile(path), expected);

  // The table shows the computed HJD from the next showing of the set on.
  EXPECT_EQ(Column(*wnd, "HJD")[0], "0.000000");
  dlg_->RefreshSets();
  EXPECT_EQ(Column(*wnd, "HJD")[0], hjdText);

  // A file that does not open.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    // The directory "missing" is not created here, so the file cannot be opened for writing.
    return std::vector<std::string>{(appData_.dir() / "missing" / "x.csv").string()};
  });
  wnd->viewMenuBar()->getMenuItemWithSelector("onMenuFileSaveCSV")->invokeIfEnabled();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Could not open file for writing\r\nMake sure it is not already open.");
}

TEST_F(WndPhotoMeasurementsTest, DeleteSelectsTheRowBeforeAndMoveMakesANewSet) {
  std::vector<double> jds;
  for (int k = 0; k < 8; ++k) jds.push_back(kFirstJD + k * kTwoMinutes);
  WndPhotoMeasurements* wnd = ShowSet(jds);
  ASSERT_NE(wnd, nullptr);
  // Rows 4 to 6 of eight go, leaving the old rows 0 to 3 and 7. The row before the first deleted
  // one is 3, and the last JD, .304861, is the old row 7 at 14 minutes.
  SelectRows(wnd->tablePhotometry(), {4, 5, 6});
  Context(*wnd, "Delete");
  // The new selection is made later from the event loop, so the test waits for it instead of
  // reading it at once.
  ASSERT_TRUE(PumpUntil([&] { return !Selected(*wnd).empty(); }, 2));
  EXPECT_EQ(Selected(*wnd), std::vector<int>{3});
  EXPECT_EQ(dlg_->GetCurrentSet()->entries.size(), 5u);
  EXPECT_EQ(Column(*wnd, "JD"), (std::vector<std::string>{"2458499.295139", "2458499.296528", "2458499.297917",
                                                         "2458499.299306", "2458499.304861"}));
  // There is no row before row 0, so the selection falls on the new first row and not on -1.
  SelectRows(wnd->tablePhotometry(), {0});
  Context(*wnd, "Delete");
  ASSERT_TRUE(PumpUntil([&] { return !Selected(*wnd).empty(); }, 2));
  EXPECT_EQ(Selected(*wnd), std::vector<int>{0});
  EXPECT_EQ(Column(*wnd, "JD")[0], "2458499.296528");

  // A deferred row that no longer exists selects nothing.
  wnd->getDlgPhotoMeasurements()->SelectRowDeferred(true, false, 4);
  // The predicate stays false, so events run for the whole 0.1 seconds. Four rows are left, so row
  // 4 is one past the end, and the earlier selection of row 0 must be gone as well.
  PumpUntil([] { return false; }, 0.1);
  EXPECT_TRUE(Selected(*wnd).empty());

  // Two rows into a new set with the current set's offset and metadata.
  PHOTOMETRY_SET* current = dlg_->GetCurrentSet();
  current->magOffset = 0.75;
  std::strcpy(current->metadata->objectName, "Eros");
  // After the two deletes the rows hold points 1, 2, 3 and 7 of the original eight, so rows 1 and
  // 3 are points 2 and 7, as the JD checks below expect.
  SelectRows(wnd->tablePhotometry(), {1, 3});
  Context(*wnd, "Move to New Set");
  ASSERT_EQ(dlg_->GetSetCount(), 2);
  // The source set stays current although a new one was appended, so the open table goes on
  // showing what is left of it.
  EXPECT_EQ(dlg_->GetCurrentSet(), current);
  EXPECT_EQ(current->entries.size(), 2u);
  const PHOTOMETRY_SET& moved = *dlg_->Sets().Sets()[1];
  ASSERT_EQ(moved.entries.size(), 2u);
  EXPECT_EQ(moved.magOffset, 0.75);
  EXPECT_STREQ(moved.metadata->objectName, "Eros");
  EXPECT_NEAR(moved.entries[0]->jd, kFirstJD + 2 * kTwoMinutes, 1e-9);
  EXPECT_NEAR(moved.entries[1]->jd, kFirstJD + 7 * kTwoMinutes, 1e-9);
  EXPECT_EQ(wnd->tablePhotometry()->rowCount(), 2);
}

TEST_F(WndPhotoMeasurementsTest, ViewCompStarsTakesTheFirstSelectedPointsReferenceStars) {
  WndPhotoMeasurements* wnd = ShowSet({kFirstJD, kFirstJD + kTwoMinutes, kFirstJD + 2 * kTwoMinutes});
  ASSERT_NE(wnd, nullptr);
  OBSERVATION_ENTRY observation{};
  observation.snr = 12.34;
  // Two stars at RA 150.1 and 150.2, told apart below by their RA.
  CatalogStarList stars(2);
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i] = CATALOG_STAR{};
    stars[i].ra = 150.1 + 0.1 * static_cast<double>(i);
    stars[i].dec = 20.05;
    stars[i].magnitude = 13.0 + static_cast<double>(i);
  }
  observation.refStars = &stars;
  dlg_->GetCurrentSet()->entries[1]->observation = NewObservationCopy(observation);
  dlg_->GetCurrentSet()->entries[2]->observation = NewObservationCopy(observation);
  observation.refStars = nullptr;
  // The observations were attached behind the table's back, so the set has to be shown again
  // before the SNR column can follow.
  dlg_->RefreshSets();
  EXPECT_EQ(Column(*wnd, "SNR"), (std::vector<std::string>{"---", "12.3", "12.3"}));

  SelectRows(wnd->tablePhotometry(), {1, 2});
  Context(*wnd, "View Comp Stars");
  CCompStarsActiveDlg* compStars = core().GetDlgCompStarsActive();
  ASSERT_NE(compStars, nullptr) << "the active comparison-stars window opened";
  // Both selected points carry two stars, so two rows and not four show that just one point's list
  // is taken.
  ASSERT_EQ(compStars->GetRows().size(), 2u);
  EXPECT_NEAR(compStars->GetRows()[0].ra, 150.1, 1e-9);
  EXPECT_NEAR(compStars->GetRows()[1].ra, 150.2, 1e-9);

  // A point without an observation empties the list.
  SelectRows(wnd->tablePhotometry(), {0});
  Context(*wnd, "View Comp Stars");
  EXPECT_TRUE(core().GetDlgCompStarsActive()->GetRows().empty());
}

// The light curve's side over a recording host.
class MeasurementsLightcurveHost : public PhotoMeasurementsHost {
 public:
  explicit MeasurementsLightcurveHost(CPhotometryDlg* photometry) : photometry_(photometry) {}
  CPhotometryDlg* GetDlgPhotometry() override { return photometry_; }
  // Reports an open light curve although no such window exists; the points it would be given end
  // up in `picks`.
  bool IsLightcurveOpen() override { return true; }
  void SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& points) override { picks.push_back(points); }
  void RebuildLightcurve() override {}
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  CCompStarsActiveDlg* ShowCompStarsActive() override { return nullptr; }

  // One element per call, so a test can count the calls as well as see the points. The pointers
  // are borrowed from the photometry set.
  std::vector<std::vector<PHOTOMETRY_ENTRY*>> picks;

 private:
  CPhotometryDlg* photometry_;
};

TEST_F(WndPhotoMeasurementsTest, ALightcurvePickIsNotEchoedBack) {
  lctest::PhoDlgTestHost photometryHost;
  CPhotometryDlg photometry(photometryHost, (appData_.dir() / "auto.pho").string());
  photometry.AddNewSet();
  for (int k = 0; k < 3; ++k) photometry.GetCurrentSet()->entries.push_back(MakePoint(kFirstJD + k * kTwoMinutes, 14));
  auto hostOwner = std::make_unique<MeasurementsLightcurveHost>(&photometry);
  // The window takes over the host, so this plain pointer is good only while `wnd` lives. `wnd` is
  // declared after `photometry` and is therefore destroyed before the object its host points to.
  MeasurementsLightcurveHost* host = hostOwner.get();
  WndPhotoMeasurements wnd("WndPhotoMeasurements", std::move(hostOwner));
  CPhotoMeasurementsDlg* table = wnd.getDlgPhotoMeasurements() ? wnd.getDlgPhotoMeasurements() : nullptr;
  // Called for its effect of bringing up the window; the logic pointer is fetched again afterwards
  // and only then checked.
  wnd.window();
  table = wnd.getDlgPhotoMeasurements();
  ASSERT_NE(table, nullptr);
  // No set is selected in a photometry window here, so the rows are added by hand and
  // ReloadTable() then shows them.
  for (const PhotometryEntryPtr& point : photometry.GetCurrentSet()->entries) table->AddRow(point.get());
  table->ReloadTable();
  PHOTOMETRY_ENTRY* second = photometry.GetCurrentSet()->entries[1].get();
  // Rows count from 0, and -1 stands for a point that is not in the table.
  EXPECT_EQ(table->FindRow(second), 1);
  EXPECT_EQ(table->FindRow(nullptr), -1);

  // With true as the second argument the later selection is not passed on to the host; without
  // that, a pick in the light curve would come back to it as a new one.
  table->SelectRowDeferred(true, true, table->FindRow(second));
  ASSERT_TRUE(PumpUntil([&] { return !Selected(wnd).empty(); }, 2));
  EXPECT_EQ(Selected(wnd), std::vector<int>{1});
  EXPECT_TRUE(host->picks.empty()) << "the pick came from the light curve";
  EXPECT_EQ(table->GetRowBeforeSelection(), 0);

  // The user's next click goes to the light curve.
  SelectRows(wnd.tablePhotometry(), {2});
  // Exactly one call: the silence covered the deferred selection alone and has ended by the time
  // of the next click.
  ASSERT_EQ(host->picks.size(), 1u);
  EXPECT_EQ(host->picks[0], std::vector<PHOTOMETRY_ENTRY*>{photometry.GetCurrentSet()->entries[2].get()});
  EXPECT_EQ(table->GetRowBeforeSelection(), 1);
  // The test built this window directly, so it closes it itself, while the photometry object is
  // still alive.
  wnd.doClose();
}

}  // namespace
}  // namespace windowtest
