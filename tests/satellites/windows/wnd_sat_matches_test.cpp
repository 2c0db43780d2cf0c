// The satellite matching settings, top satellite matches and satellite comparison windows in the
// program, offscreen: each opened as the program opens it, its main actions driven through its
// controls, and grabbed to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/little_endian.h"
#include "satellites/plot_sat_compare_dlg.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/plot_sat_top_matches_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/view_plot_sat.h"
#include "satellites/windows/wnd_plot_sat.h"
#include "satellites/windows/wnd_plot_sat_compare.h"
#include "satellites/windows/wnd_plot_sat_top_matches.h"
#include "satellites/windows/wnd_settings_artsat_match.h"
#include "support/file_bytes.h"
#include "support/iss_pass_iod_lines.h"
#include "support/recording_message_box.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

// Runs the matching settings, top matches and comparison windows against hand-made data and checks
// their cells, their files and their effect on other windows. The settings test compares the saved
// file byte for byte with a record built by MatchFile. The top matches test feeds ranked
// candidates to the window's logic and follows them into the TLE propagator. The comparison test
// adds synthetic satellites to the viewer's plot, calls CompareSatellites and checks the window
// that this opens, updates or closes. Open shows a catalogue window, flushes events and gives null
// if the window is absent or of another class.
class WndSatMatchesTest : public NorvexTest {
 protected:
  template <class W>
  W* Open(const char* name) {
    core().ShowCatalogWindow(name, true);
    Flush();
    return dynamic_cast<W*>(norvex().getWindow(name));
  }
  testsupport::RecordingMessageBox alerts_;
};

// The record as laid out by hand: version word, ten doubles, three switches, reserved zeros.
std::vector<uint8_t> MatchFile(const std::vector<double>& values, uint8_t known, uint8_t custom, uint8_t classified) {
  // The record has 148 bytes: a 4-byte version word, the doubles from offset 4, the switches at
  // offsets 84, 85 and 86, and zeros up to the end. At most ten values may be passed, since an
  // eleventh would start at 84, where the switches go.
  std::vector<uint8_t> bytes(4 + 144, 0);
  WriteLE<uint32_t>(bytes.data(), 0x20009);
  for (size_t i = 0; i < values.size(); ++i) WriteLE<double>(bytes.data() + 4 + 8 * i, values[i]);
  bytes[4 + 80] = known;
  bytes[4 + 81] = custom;
  bytes[4 + 82] = classified;
  return bytes;
}

TEST_F(WndSatMatchesTest, SettingsWindowEditsAndSavesTheRecord) {
  const std::string path = appData_.File("settings_artsat_match.dat");
  auto* wnd = Open<WndSettingsArtSatMatch>("WndSettingsArtSatMatch");
  ASSERT_NE(wnd, nullptr) << "the settings window, not a placeholder";
  ASSERT_NE(wnd->getDlgSettingsArtSatMatch(), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_artsat_match");
  // Listed in the order of ArtSatMatchField: four values for ST, four for Other, two for User. The
  // file orders them differently, with 1.20 before 15.0 in a group and 2.00 before 45.0 at the
  // end.
  const char* defaults[] = {"80.00", "120.0", "15.0", "1.20", "80.00", "300.0", "30.0", "1.30", "45.0", "2.00"};
  for (int f = 0; f < kArtSatMatchFieldCount; ++f)
    EXPECT_EQ(wnd->field(static_cast<ArtSatMatchField>(f))->text().toStdString(), defaults[f]) << f;
  EXPECT_TRUE(wnd->chkMatchKnown()->isChecked());
  EXPECT_FALSE(wnd->chkMatchCustom()->isChecked());
  EXPECT_TRUE(wnd->chkMatchVantry()->isChecked());

  // Custom TLEs on, the ST distance typed, copied into the Other group, a text that is no number.
  wnd->chkMatchCustom()->click();
  EXPECT_TRUE(wnd->chkMatchCustom()->isChecked());
  wnd->field(kMatchDistST)->setText("12.5");
  // Copies the four ST texts as they stand, so Other shows "12.5" and not "12.50", and its second
  // field goes from 300.0 to 120.0.
  wnd->btnMakeSameOther()->click();
  EXPECT_EQ(wnd->field(kMatchDistOther)->text(), "12.5");
  EXPECT_EQ(wnd->field(kMatchAlongOther)->text(), "120.0");
  EXPECT_EQ(wnd->field(kMatchPAUser)->text(), "45.0") << "the User fields are not copied";
  wnd->field(kMatchPAUser)->setText("wide");
  wnd->btnOK()->click();
  Flush();
  // Text that is no number is stored as 0, which is the last double here. The 2 before it is the
  // untouched default, and all three switches are on because only the custom one had started off.
  EXPECT_EQ(testsupport::ReadBytes(path), MatchFile({12.5, 120, 1.2, 15, 12.5, 120, 1.2, 15, 2, 0}, 1, 1, 1));
  EXPECT_EQ(norvex().getWindow("WndSettingsArtSatMatch"), nullptr) << "OK closes the window";

  // Defaults then Cancel leaves the file as it was; the reopened window shows the saved record.
  wnd = Open<WndSettingsArtSatMatch>("WndSettingsArtSatMatch");
  ASSERT_NE(wnd, nullptr);
  // On reopening, the values are formatted from the record, so the typed 12.5 now appears with two
  // decimals.
  EXPECT_EQ(wnd->field(kMatchDistOther)->text(), "12.50");
  EXPECT_EQ(wnd->field(kMatchPAUser)->text(), "0.0");
  // Defaults changes only the controls. The file is compared again after Cancel to show that it
  // was not written.
  wnd->btnDefaults()->click();
  EXPECT_EQ(wnd->field(kMatchDistOther)->text(), "80.00");
  EXPECT_FALSE(wnd->chkMatchCustom()->isChecked());
  wnd->field(kMatchDistOther)->setText("33");
  wnd->btnMakeSameST()->click();
  EXPECT_EQ(wnd->field(kMatchDistST)->text(), "33");
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_settings_artsat_match.png")).width(), 100);
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(testsupport::ReadBytes(path), MatchFile({12.5, 120, 1.2, 15, 12.5, 120, 1.2, 15, 2, 0}, 1, 1, 1));
}

ARTSAT_POS RankedCandidate(const char* name, double dist, double offset) {
  ARTSAT_POS c;
  // All candidates share one object number and the same TLE lines, so only the names tell them
  // apart, and the propagator must accept both additions all the same.
  std::snprintf(c.objectNumber, sizeof c.objectNumber, "25544");
  // The name ends in a line feed, which must not show up in the table: the cell is later compared
  // with plain "THIRD".
  std::snprintf(c.name, sizeof c.name, "%s\n", name);
  c.distClosest = dist;
  c.timingOffset = offset;
  ARTSAT_TLE_INFO info{};
  std::snprintf(info.nameLine, sizeof info.nameLine, "0 %s", name);
  std::snprintf(info.line1, sizeof info.line1, "%s", testsupport::kIssLine1);
  std::snprintf(info.line2, sizeof info.line2, "%s", testsupport::kIssLine2);
  c.tleInfo = info;
  return c;
}

TEST_F(WndSatMatchesTest, TopMatchesAddToTheStoreInRankOrder) {
  auto* wnd = Open<WndPlotSatTopMatches>("WndPlotSatTopMatches");
  ASSERT_NE(wnd, nullptr) << "the top matches window, not a placeholder";
  CPlotSatTopMatchesDlg* dlg = wnd->getDlgPlotSatTopMatches();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CPlotSatTopMatchesDlg>("WndPlotSatTopMatches"), dlg);
  const ArtSatPosList ranked = {RankedCandidate("FIRST", 0.5, -12.34), RankedCandidate("SECOND", 2.0, 0),
                                RankedCandidate("THIRD", 9.0, 5.06)};
  dlg->SetTrack(&ranked, 42.0f, 270.0f);
  dlg->RefreshTable();
  MyTableView* table = wnd->tblMatches();
  ASSERT_EQ(table->rowCount(), 3);
  // The sign of the timing offset becomes a letter and the size is rounded to one decimal: -12.34
  // gives "L 12.3", 5.06 gives "E 5.1", and zero counts as E.
  EXPECT_EQ(table->item(0, 8)->text(), "L 12.3");
  EXPECT_EQ(table->item(1, 8)->text(), "E 0.0");
  EXPECT_EQ(table->item(2, 8)->text(), "E 5.1");
  EXPECT_EQ(table->item(2, 1)->text(), "42.00");
  EXPECT_EQ(table->item(2, 2)->text(), "270.0");

  // Adding with nothing selected opens the TLE propagator and adds nothing.
  ASSERT_EQ(wnd->contextMenu()->actions().size(), 1);
  EXPECT_EQ(wnd->contextMenu()->actions()[0]->text(), "Add to TLE Propagator");
  wnd->contextMenu()->actions()[0]->trigger();
  Flush();
  CTLEPropagatorDlg* propagator = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(propagator, nullptr);
  // The store is empty at this point, so the two rows found later can only come from the second
  // use of the menu.
  EXPECT_TRUE(propagator->Items().empty());

  // Sorted by distance, largest first: the rows as shown are THIRD, SECOND, FIRST.
  table->horizontalHeader()->setSortIndicator(7, Qt::DescendingOrder);
  EXPECT_EQ(table->item(0, 6)->text(), "THIRD");
  // Rows 0 and 2 as shown are THIRD and FIRST. The propagator must receive FIRST before THIRD, so
  // the additions follow the rank in the list given to SetTrack and not the sorted view. Mapping
  // shown rows straight to list indexes would also mix up the candidates.
  table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 8), true);
  table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 8), true);
  wnd->contextMenu()->actions()[0]->trigger();
  Flush();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  ASSERT_EQ(propagator->Rows().size(), 2u);
  EXPECT_EQ(propagator->Rows()[0].name, "FIRST");
  EXPECT_EQ(propagator->Rows()[1].name, "THIRD");
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_top_matches.png")).width(), 100);
}

// A satellite of the plot: count points a minute apart, moving along the right ascension.
void AddPlotted(CViewPlotSat& plot, const char* name, int count, double shift) {
  const double start = 1604800130.0;
  for (int k = 0; k < count; ++k) {
    const double t = start + 60.0 * k;
    // With a shift of 60, point k lies where an unshifted satellite was at point k - 1, so the
    // second one trails by a minute. For k = 1, along is 60 without the shift and 0 with it.
    const double along = t - shift - start;
    // The first argument is true for the first point alone, which begins a new satellite; the
    // later points join it.
    plot.AddSatellitePoint(k == 0, false, false, name, 7000 + along, 0, 0, 0, 0, 15 + 0.01 * along, 10.5, 36, 90, 0,
                           0, t);
  }
}

TEST_F(WndSatMatchesTest, ComparisonFollowsThePlotAndMovesTheViewer) {
  core().ShowCatalogWindow("WndPlotSat", true);
  Flush();
  auto* viewer = dynamic_cast<WndPlotSat*>(norvex().getWindow("WndPlotSat"));
  ASSERT_NE(viewer, nullptr);
  CViewPlotSat* plot = viewer->GetViewPlotSat();
  ASSERT_NE(plot, nullptr);
  // The comparison is for two satellites, so the plot is emptied before the test adds its own
  // pair.
  plot->ClearSatellites();
  AddPlotted(*plot, "ONE", 120, 0);
  AddPlotted(*plot, "TWO", 120, 60);
  plot->CompareSatellites();
  Flush();
  auto* wnd = dynamic_cast<WndPlotSatCompare*>(norvex().getWindow("WndPlotSatCompare"));
  ASSERT_NE(wnd, nullptr) << "the comparison window, not a placeholder";
  ASSERT_NE(wnd->getDlgPlotSatCompare(), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat_compare");
  ASSERT_EQ(wnd->tblCompare()->rowCount(), 120);
  // The start time is 01:48:50 UTC, and row 1 is 60 s later.
  EXPECT_EQ(wnd->tblCompare()->item(1, 1)->text(), "2020-11-08T01:49:50");
  EXPECT_EQ(wnd->tblCompare()->item(1, 2)->text(), "1.0");
  // 60 s of motion at 0.01 degree a second at declination 10.5 (Python's great-circle formula).
  EXPECT_EQ(wnd->tblCompare()->item(1, 5)->text(), "2123.8");
  EXPECT_EQ(wnd->tblCompare()->item(1, 6)->text(), "60.0");
  // The second satellite reaches the reference point's position a minute later.
  EXPECT_EQ(wnd->txt24HourMatch()->text().toStdString(),
            "@24-hour: Coord2 is 1.0 min late; dist=[0.00] arcmin (M1=[36.0@90.0] M2=[36.0@90.0]); "
            "dist@sametime=[-0.02] arcmin");

  // Selecting a row moves the viewer to that row's time.
  wnd->tblCompare()->selectRow(5);
  Flush();
  // Row 5 is five steps of 60 s after the start, hence the 300.
  EXPECT_EQ(plot->Satellites()[0]->referenceTime, 1604800130.0 + 300);
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_compare.png")).width(), 100);

  // A third satellite: the comparison closes.
  AddPlotted(*plot, "THREE", 10, 0);
  plot->CompareSatellites();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPlotSatCompare"), nullptr);
}

}  // namespace
}  // namespace windowtest
