// The IOD report and observing-sites windows in the program, offscreen: opened from the Satellites
// menu, the override controls and their flags, Update, the menus' conversions, noise and TLE
// tools, the sites text saved on OK, and grabs to PNG.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/windows/my_text_view.h"
#include "reports/report_sources.h"
#include "satellites/plot_sat_sites_dlg.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"
#include "satellites/sites_list.h"
#include "satellites/windows/wnd_plot_sat_sites.h"
#include "satellites/windows/report_iod_window_test.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// Checks the IOD report window and the sites window from the widgets down to the files they write.
// Most tests put text into the report view, choose a menu action or press Update, and compare the
// last alert, the view's text and the report file. IOD lines have fixed columns, so expected
// results are made by replacing characters at known offsets in the sample lines. Report text is
// built with CR LF, while the view holds line feeds alone, so ViewText converts it before a
// comparison.
constexpr const char* kStationLine4171 = "4171 CB   52.834400    6.378500   10  An observer with a name long enough";
// Offsets from 0 that the tests rely on: the station number at 16 to 19, the status code at 21,
// and the 17 digits of the time at 23 to 39. The line is 66 characters long.
constexpr const char* kIODLineA = "12345 98 067A   4171 G 20240101120000000 17 25 1230000+450000 37 S";
// One minute after the first line, and different in time and position, so a search for either line
// finds only that line.
constexpr const char* kIODLineB = "12345 98 067A   4171 G 20240101120100000 17 25 1231000+451000 37 S";

// A complete report with one station and two observations, whose station number 4171 matches the
// one in the IOD lines.
std::string ReportText() {
  return std::string("------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n") + kStationLine4171 +
         "\r\n------ IOD Lines ------\r\n" + kIODLineA + "\r\n" + kIODLineB + "\r\n------ end ------\r\n";
}

// The report text as the view holds it (line feeds).
std::string ViewText(const std::string& text) {
  // Drops each carriage return wherever it stands, so "a\r\nb" becomes "a\nb".
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

using WndReportIODTest = ReportIODWindowTest;

TEST_F(WndReportIODTest, ControlsFlagsAndMenus) {
  WndReportIOD* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "the IOD report window, not a placeholder";
  ASSERT_NE(wnd->getDlgReportIOD(), nullptr);
  // The core must hand out the same logic object that the window uses, not a second one.
  EXPECT_EQ(core().WindowLogic<CReportIODDlg>("WndReportIOD"), wnd->getDlgReportIOD());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_report_iod");

  std::vector<std::string> titles;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) titles.push_back(submenu->getTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Convert", "GNSS Analysis", "TLE Analysis", "Simulation"}));
  std::vector<std::string> tle;
  // Separators are recorded as "-", so the comparison covers the grouping of the menu as well as
  // the order of its items.
  for (const auto& item : wnd->viewMenuBar()->submenus()[3]->getMenuItems())
    tle.push_back(item->isSeparator() ? "-" : item->getLabel());
  EXPECT_EQ(tle, (std::vector<std::string>{"Initial TLE - Single Range", "Initial TLE - Multi Range", "-",
                                           "Refine TLE - Automatic", "Refine TLE - Custom", "-",
                                           "Evaluate Observations", "Find Matching ArtSat"}));
  EXPECT_EQ(wnd->viewMenuBar()->submenus()[4]->getNumMenuItems(), 10);

  // The pop-ups list their code tables at the default indexes; every field is off.
  EXPECT_EQ(wnd->comboStatusCode()->count(), 8);
  EXPECT_EQ(wnd->comboOpticalCode()->count(), 14);
  EXPECT_EQ(wnd->comboTimeUnc()->count(), 10);
  EXPECT_EQ(wnd->comboPosUnc()->count(), 10);
  EXPECT_EQ(wnd->comboStatusCode()->currentText(), "G = Good");
  EXPECT_EQ(wnd->comboOpticalCode()->currentText(), "S = Steady");
  EXPECT_EQ(wnd->txtObsNum()->text(), "0001");
  // The seven fields that an override check box can enable. With no settings file they all start
  // disabled, while still showing their default contents.
  QWidget* fields[] = {wnd->txtObjNum(),        wnd->txtIntl(),      wnd->txtObsNum(),  wnd->comboStatusCode(),
                       wnd->comboOpticalCode(), wnd->comboTimeUnc(), wnd->comboPosUnc()};
  for (QWidget* field : fields) EXPECT_FALSE(field->isEnabled());

  // A toggle enables its field; closing without Update leaves no settings file.
  wnd->chkStatusCode()->click();
  EXPECT_TRUE(wnd->chkStatusCode()->isChecked());
  // Only the field belonging to the clicked box becomes enabled; the position uncertainty stands
  // for the others.
  EXPECT_TRUE(wnd->comboStatusCode()->isEnabled());
  EXPECT_FALSE(wnd->comboPosUnc()->isEnabled());

  // Initial TLE - Single Range over an empty text.
  ASSERT_TRUE(Choose(*wnd, "onGenerateInitialTLE"));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Two observations are required.");

  // The TLE tools open through their catalogue entries.
  for (const char* name : {"WndInitialTLE", "WndFitTLERefine", "WndFitTLECustom", "WndFitTLEEvaluate"})
    EXPECT_EQ(norvex().getWindow(name), nullptr) << name;
  for (const char* action : {"onInitialTLE_RangeLimits", "onRefineExistingTLE", "onFitTLECustom",
                             "onEvaluateObservations"})
    ASSERT_TRUE(Choose(*wnd, action)) << action;
  Flush();
  for (const char* name : {"WndInitialTLE", "WndFitTLERefine", "WndFitTLECustom", "WndFitTLEEvaluate"})
    EXPECT_NE(norvex().getWindow(name), nullptr) << name;

  wnd->txtContents()->setPlainText(QString::fromStdString(ReportText()));
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_report_iod.png"));
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 50);

  ASSERT_TRUE(Choose(*wnd, "onFileExit"));
  Flush();
  // The window and its logic are gone after File > Exit, so wnd is no longer valid. The check box
  // was toggled but Update was not pressed, hence the missing settings file.
  EXPECT_EQ(core().WindowLogic<CReportIODDlg>("WndReportIOD"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_report_iod.dat")));
}

TEST_F(WndReportIODTest, GnssAnalysisAndMatchingMenuItemsReachTheirRuns) {
  WndReportIOD* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  // The GNSS check reads the window's text: with no IOD line it refuses before any query.
  ASSERT_TRUE(Choose(*wnd, "onEvaluateGNSSObservations"));
  // The refusal comes straight from the menu action, without a Flush, and no query may be left
  // running behind it.
  EXPECT_EQ(alerts_.LastAlert(), "Error: At least one observation is required.");
  EXPECT_FALSE(wnd->getDlgReportIOD()->IsQueryBusy());
  // Matching a report's track opens the fast-mover results first.
  EXPECT_EQ(norvex().getWindow("WndFastTrackerResults"), nullptr);
  ASSERT_TRUE(Choose(*wnd, "onFindMatchingArtSat"));
  Flush();
  EXPECT_NE(norvex().getWindow("WndFastTrackerResults"), nullptr);
  // The results window was opened as a side effect of the action and is closed here by the test
  // itself.
  core().ShowCatalogWindow("WndFastTrackerResults", false);
}

TEST_F(WndReportIODTest, UpdateWithTheStatusOverrideChangesColumn22Alone) {
  WndReportIOD* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->txtContents()->setPlainText(QString::fromStdString(ReportText()));
  wnd->chkStatusCode()->click();
  // setCurrentIndex and setText work on fields whether or not they are enabled, which lets the
  // test fill the object number while its override is off.
  wnd->comboStatusCode()->setCurrentIndex(3);  // P = Poor
  wnd->txtObjNum()->setText("77777");          // typed, but its override is off
  wnd->btnUpdate()->click();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();

  std::string expected = ViewText(ReportText());
  // Index 21 counted from 0 is column 22. The replacement has the same length as the line, so
  // nothing after it moves, and the rest of the report must come back unchanged, including object
  // number 12345.
  for (const char* line : {kIODLineA, kIODLineB}) {
    std::string changed = line;
    changed[21] = 'P';
    expected.replace(expected.find(line), changed.size(), changed);
  }
  EXPECT_EQ(wnd->txtContents()->text(), expected);
  // Update also writes the report file, with the line feeds of the view and not the CR LF of the
  // original text.
  EXPECT_EQ(testsupport::ReadBinaryFile(GetIODReportFilePath()), expected);
  SETTINGS_REPORT_IOD saved;
  LoadReportIODSettings(&saved);
  // The settings keep the typed object number although its override is off, so the value is
  // remembered without being applied.
  EXPECT_EQ(saved.overrideStatus, 1);
  EXPECT_EQ(saved.statusIndex, 3);
  EXPECT_STREQ(saved.objectNumber, "77777");
}

TEST_F(WndReportIODTest, TimeNoiseFromTheSimulationMenu) {
  WndReportIOD* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  // The same line is given twice, but only the first 67 characters of the result are compared: 66
  // for the line and one for the line feed.
  wnd->txtContents()->setPlainText(QString(kIODLineA) + "\n" + kIODLineA + "\n");
  ASSERT_TRUE(Choose(*wnd, "onSimulationNoiseTime50"));
  const std::string text = wnd->txtContents()->text();
  // The 17 digits from offset 23 go from 12:00:00.000 to 12:00:05.000, a shift of 5 seconds. All
  // other characters of the line must stay as they were.
  EXPECT_EQ(text.substr(0, 67), std::string(kIODLineA).replace(23, 17, "20240101120005000") + "\n");
  EXPECT_FALSE(std::filesystem::exists(GetIODReportFilePath())) << "noise does not write the file";
}

TEST_F(WndReportIODTest, ConversionErrorsAndTheReportFileOfTheObservationList) {
  WndReportIOD* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->txtContents()->setPlainText("no observations here\n");
  ASSERT_TRUE(Choose(*wnd, "onConvertMPC1992"));
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Unable to load observations.\r\nPlease check that they are in MPC1992 format.");
  // The view's text reaches the report file even though the conversion failed. The noise action
  // differs here, as it leaves the file alone.
  EXPECT_EQ(testsupport::ReadBinaryFile(GetIODReportFilePath()), "no observations here\n");
  ASSERT_TRUE(Choose(*wnd, "onConvertUK"));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Unable to load observations.\r\nPlease check that they are in U.K. format.");
  // This converts the other way, from the IOD lines in the view, so it complains of missing
  // observations and not of their format.
  ASSERT_TRUE(Choose(*wnd, "onConvertToMPC1992"));
  EXPECT_EQ(alerts_.LastAlert(), "Error: At least one observation is required.");
  EXPECT_EQ(wnd->txtContents()->text(), "no observations here\n");

  // The observation list's IOD report opens this window on its file.
  const std::string path = appData_.File("iod.txt");
  testsupport::WriteBinaryFile(path, ReportText());
  ASSERT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_IOD, path));
  Flush();
  // The window is looked up again after the open request instead of relying on the earlier
  // pointer.
  wnd = dynamic_cast<WndReportIOD*>(norvex().getWindow("WndReportIOD"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtContents()->text(), ViewText(ReportText()));
}

TEST_F(WndReportIODTest, SitesWindowSavesOnOKAndKeepsTheFileOnCancel) {
  // The file has to be there before the window opens, because its text is what the view is
  // expected to show.
  testsupport::WriteBinaryFile(GetSitesFilePath(), "# sites\n1111 RL   38.9478 -104.5614   2073    R. L.\n");
  QAction* item = FindMenuItem(*menuBar_, "Satellites", "Sites");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* wnd = dynamic_cast<WndPlotSatSites*>(norvex().getWindow("WndPlotSatSites"));
  ASSERT_NE(wnd, nullptr) << "the sites window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat_sites");
  EXPECT_EQ(wnd->txtSites()->text(), "# sites\n1111 RL   38.9478 -104.5614   2073    R. L.\n");

  wnd->txtSites()->setPlainText("2701 AB 40.1000 -105.2000 1650 Test Station Observer\n");
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPlotSatSites"), nullptr);
  EXPECT_EQ(testsupport::ReadBinaryFile(GetSitesFilePath()), "# sites\n1111 RL   38.9478 -104.5614   2073    R. L.\n");

  // The same menu action opens the window a second time; wnd is fetched anew because Cancel closed
  // the first one.
  item->trigger();
  Flush();
  wnd = dynamic_cast<WndPlotSatSites*>(norvex().getWindow("WndPlotSatSites"));
  ASSERT_NE(wnd, nullptr);
  wnd->txtSites()->setPlainText("2701 AB 40.1000 -105.2000 1650 Test Station Observer\n");
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_sites.png"));
  EXPECT_GT(image.width(), 50);
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPlotSatSites"), nullptr);
  SiteList sites;
  ASSERT_TRUE(LoadSites(sites));
  // The text is read back through the site parser. The observer is the rest of the line with its
  // blanks, and the one entry is the typed site, not the one in the file before.
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].observer, "Test Station Observer");
  EXPECT_DOUBLE_EQ(sites[0].longitude, -105.2);
}

TEST_F(WndReportIODTest, SitesWindowStaysOpenWhenTheFileCannotBeWritten) {
  // A directory under the file's name makes opening it for writing fail. It also leaves nothing to
  // read, so the view starts empty.
  std::filesystem::create_directory(GetSitesFilePath());  // a folder in the file's place
  core().ShowCatalogWindow("WndPlotSatSites", true);
  Flush();
  auto* wnd = dynamic_cast<WndPlotSatSites*>(norvex().getWindow("WndPlotSatSites"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtSites()->text(), "");
  wnd->txtSites()->setPlainText("2701 AB 40.1000 -105.2000 1650 X\n");
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Could not open file for writing");
  // The very same window must still be registered, and it must still hold the typed text, so a
  // failed save loses no input.
  ASSERT_EQ(norvex().getWindow("WndPlotSatSites"), wnd);
  EXPECT_EQ(wnd->txtSites()->text(), "2701 AB 40.1000 -105.2000 1650 X\n");
}

}  // namespace
}  // namespace windowtest
