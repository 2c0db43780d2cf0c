// The observation list window offscreen: opened through the controller, filled from the list, its
// menus and check marks, the quality colours, the context menu and the selection reaching the list,
// the Save / Discard / Cancel question before unsaved observations are reset, and the Tools menu's
// report windows opening with the list's report.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTableWidgetItem>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "core/message_codes.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_persons_involved.h"
#include "reports/observations_file.h"
#include "reports/windows/label_ades_answer.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "satellites/settings_report_iod.h"
#include "support/own_report_parameters.h"
#include "support/active_observatory.h"
#include "support/iod_report_lines.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Builds an entry with fixed coordinate texts, while the numeric ra and dec stay 0 from the value
// initialisation. A test that compares positions has to set them itself, as the IOD report test
// does.
OBSERVATION_ENTRY ListWindowEntry(const char* trkSub, double t, double mag, int16_t flags) {
  OBSERVATION_ENTRY e{};
  std::strcpy(e.trkSub, trkSub);
  std::strcpy(e.raText, "10 00 00.00");
  std::strcpy(e.decText, "+10 00 00.0");
  e.timeFirst = e.timeLast = t;
  e.exposureFirst = e.exposureLast = 60;
  e.mag = mag;
  // With two decimals these show as "12.35" and " 6.50". The leading space of the second comes
  // from padding to five characters and is part of the expected cell text.
  e.x = 12.345;
  e.y = 6.5;
  e.flags = flags;
  e.motionX0 = e.motionY0 = kNoMotion;
  return e;
}

class ObsListWindowTest : public NorvexTest {
 protected:
  // Shows the list window and returns it, or null when the window registered under that name has
  // another type. The list logic exists only along with this window, so tests call this before
  // they add entries.
  WndObsListADES* Open() {
    core().ShowObsListADES();
    return dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  }
  std::string Cell(WndObsListADES& wnd, int row, const char* column) {
    QTableWidgetItem* item = wnd.tableObsADES()->item(row, WndObsListADES::ColumnOf(column));
    return item ? item->text().toStdString() : "<none>";
  }
  // The entry travels as an address inside the message, and callers pass temporaries. The list
  // therefore may not hold on to the pointer after SendMessage returns. The table is not expected
  // to follow until a refresh is asked for.
  void Add(CObsListADESDlg& list, const OBSERVATION_ENTRY& e) {
    list.SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)), 0);
  }
  // Runs a menu command by its selector, as the menu would. False means that the item is missing
  // or disabled, so the callers' ASSERT_TRUE also checks that the command was available.
  bool Invoke(WndObsListADES& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item && item->invokeIfEnabled();
  }
  // The report parameters a user has entered, in place of the placeholders.
  void StoreOwnReportParameters() {
    // A failed ASSERT leaves just this helper, not the test that called it. The reload has to
    // follow the store, as the running program would otherwise go on with the parameters it read
    // earlier.
    ASSERT_TRUE(testsupport::StoreOwnReportParameters());
    core().ReloadReportParameters();
  }
  testsupport::RecordingMessageBox boxes_;
};

TEST_F(ObsListWindowTest, ShowsTheListAndFollowsItsChanges) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the list's own window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_obs_list_ades");
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_EQ(list, wnd->getDlgObsListADES());
  const double t = 1.7e9;
  // The entries are added out of time order on purpose: TB, 600 s after the first TA, comes first.
  // The refresh is expected to bring the two TA entries to the top.
  Add(*list, ListWindowEntry("TB", t + 600, 18.25, 0));
  Add(*list, ListWindowEntry("TA", t, 17.5, 0));
  Add(*list, ListWindowEntry("TA", t + 60, 17.75, 0));
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  ASSERT_EQ(wnd->tableObsADES()->rowCount(), 3);
  // The observation number runs through the whole list, while the target number is shared within a
  // track: both TA rows have target 1 and TB has target 2.
  const std::vector<std::vector<std::string>> expected = {
      {"1", "1", "TA", "17.50", "12.35", " 6.50"}, {"2", "1", "TA", "17.75", "12.35", " 6.50"},
      {"3", "2", "TB", "18.25", "12.35", " 6.50"}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ((std::vector<std::string>{Cell(*wnd, r, "Obs"), Cell(*wnd, r, "Tgt"), Cell(*wnd, r, "TrkID"),
                                        Cell(*wnd, r, "Mag"), Cell(*wnd, r, "X"), Cell(*wnd, r, "Y")}),
              expected[r])
        << "row " << r;
    EXPECT_EQ(Cell(*wnd, r, "RA"), "10 00 00.00");
    EXPECT_FALSE(Cell(*wnd, r, "MPCDate").empty());
  }

  // selecting a row tells the list, after the short selection timer
  wnd->tableObsADES()->selectRow(2);
  // Rows count from 0, so row 2 is TB. The list learns of the selection through a timer;
  // triggering Delete before this wait has succeeded would act on an outdated selection.
  ASSERT_TRUE(PumpUntil([&] { return list->GetSelectedRows() == std::vector<int>{2}; }, 5));
  // Delete from the context menu removes it
  const QList<QAction*> actions = wnd->contextMenu()->actions();
  for (QAction* a : actions) {
    if (a->text() == "Delete") a->trigger();
  }
  // TB was the selected row, so the two TA entries remain.
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 2);

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "obs_list.png").string()).width(), 100);

  // Reset All of a saved list asks first; "No" keeps the rows
  ASSERT_TRUE(list->SaveToObsFile((dir / "saved.obs").string()));
  // Queued answers are button indices: 1 is "No" here and 0 is "Yes". The save just before
  // matters, because unsaved entries would bring up the three-button question instead.
  boxes_.QueueAnswers({1});
  ASSERT_TRUE(Invoke(*wnd, "onResetAll"));
  EXPECT_EQ(boxes_.LastAlert(), "Warning: Reset the current list of observations?");
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 2);
  boxes_.QueueAnswers({0});
  ASSERT_TRUE(Invoke(*wnd, "onResetAll"));
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 0);

  // Closing the window also ends the list logic, so the pointers wnd and list are invalid from
  // here on. The check asks the program again instead of using them.
  core().ShowCatalogWindow("WndObsListADES", false);
  Flush();
  EXPECT_EQ(core().GetDlgObsListADES(), nullptr) << "the logic goes with its window";
}

// Observations not saved to an .obs file (a written report is no save): Reset All asks Save /
// Discard / Cancel. Cancel keeps them; Save writes them through the save panel, then empties the
// list; Discard empties it without a file.
TEST_F(ObsListWindowTest, ResetOfUnsavedObservationsOffersSaveDiscardCancel) {
  // The catalogue and the active observatory have to be in place before the report is generated;
  // the report test below shows that the writer refuses without them.
  testsupport::ScopedReportCatalog catalog(103);
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core().ReloadObservatory();
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  Add(*list, ListWindowEntry("TA", 1.7e9, 17.5, 0));
  Add(*list, ListWindowEntry("TA", 1.7e9 + 60, 17.6, 0));
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  ASSERT_TRUE(list->GenerateMPC1992Report());
  EXPECT_TRUE(list->HasUnsavedObservations()) << "a report is not a save";

  // The count is taken after the report, so a message shown while it was written cannot be
  // mistaken for the question.
  const size_t before = boxes_.Count();
  // The indices follow the button order: 0 is Save, 1 is Discard and 2 is Cancel.
  boxes_.QueueAnswers({2});
  ASSERT_TRUE(Invoke(*wnd, "onResetAll"));
  ASSERT_EQ(boxes_.Count(), before + 1);
  const MessageBoxRequest asked = boxes_.Alerts().back().request;
  EXPECT_EQ(asked.caption, "Observations not saved");
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 2) << "Cancel keeps them";

  testsupport::TempDir dir;
  // The name has no extension. The file is read back as "kept.obs", so saving must add ".obs"
  // itself.
  const std::string path = (dir / "kept").string();
  // The runner refers to the local path by reference, so it has to be removed before this test
  // ends. That is done right after the command has used it.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{path});
  });
  boxes_.QueueAnswers({0});
  ASSERT_TRUE(Invoke(*wnd, "onResetAll"));
  FileChooser::setPanelRunner({});
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 0);
  ObservationList read;
  // Reading the file back proves that both entries were written before the list was emptied; an
  // empty table alone would look the same as a Discard.
  ASSERT_TRUE(ReadObservationsObs(path + ".obs", read, true));
  EXPECT_EQ(read.size(), 2u);

  // The list is empty after the save, so a new entry is needed to make it unsaved again and bring
  // the question back.
  Add(*list, ListWindowEntry("TB", 1.7e9, 18.0, 0));
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  boxes_.QueueAnswers({1});
  ASSERT_TRUE(Invoke(*wnd, "onResetAll"));
  EXPECT_EQ(wnd->tableObsADES()->rowCount(), 0) << "Discard empties the list";
  // An emptied list counts as having nothing unsaved, even though TB was never written.
  EXPECT_FALSE(list->HasUnsavedObservations());
}

// Tools > Report (MPC 1992) and (ADES): the empty window while the list is empty; with
// observations in the list, the list's report; a writer that cannot write it says why.
TEST_F(ObsListWindowTest, ToolsReportsOpenWithTheListsReport) {
  // Own parameters are stored first because the placeholder people would raise a question of their
  // own before each report and stop the report windows from opening directly.
  StoreOwnReportParameters();
  QMenuBar bar;
  norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
  QAction* mpc = FindMenuItem(bar, "Tools", "Report (MPC 1992)");
  QAction* ades = FindMenuItem(bar, "Tools", "Report (ADES)");
  ASSERT_NE(mpc, nullptr);
  ASSERT_NE(ades, nullptr);
  // At this point the observation list has not been opened, which is the case that gives a report
  // window without text.
  mpc->trigger();
  Flush();
  auto* report = dynamic_cast<WndReport*>(norvex().getWindow("WndReport"));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->txtReportMPC()->toPlainText().toStdString(), "") << "no list: the empty window";

  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  Add(*list, ListWindowEntry("TRA0001", 1.7e9, 17.5, 0));
  Add(*list, ListWindowEntry("TRA0001", 1.7e9 + 60, 17.6, 0));
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);

  // Without an observatory the writer refuses, and says so.
  const size_t before = boxes_.Count();
  // The list now has entries but no observatory is set up, so the menu item leads to a message.
  // The count is compared with its earlier value because the exact number of messages does not
  // matter.
  mpc->trigger();
  Flush();
  ASSERT_GT(boxes_.Count(), before) << "the reason the report cannot be written";

  // The catalogue and observatory are set up here and not at the top of the test, since the
  // refusal just checked needs them to be absent.
  testsupport::ScopedReportCatalog catalog(103);
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core().ReloadObservatory();
  mpc->trigger();
  Flush();
  // The window is looked up again after the trigger, because the pointer from the first opening
  // may belong to a window that has been replaced.
  report = dynamic_cast<WndReport*>(norvex().getWindow("WndReport"));
  ASSERT_NE(report, nullptr);
  // Each of the two entries carries TRA0001, so the designation has to appear twice; one missing
  // or repeated line would change the count.
  EXPECT_EQ(report->txtReportMPC()->toPlainText().count("TRA0001"), 2) << report->txtReportMPC()->toPlainText().toStdString();
  ades->trigger();
  Flush();
  auto* adesReport = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
  ASSERT_NE(adesReport, nullptr);
  EXPECT_EQ(adesReport->txtReport()->toPlainText().count("TRA0001"), 2) << adesReport->txtReport()->toPlainText().toStdString();
}

// While the report parameters hold the placeholder people, a report the user asks for first offers
// Settings > Report Parameters: Yes opens them and writes nothing, No writes the report. Once the
// user's own names are stored nothing is asked.
TEST_F(ObsListWindowTest, ReportsWithPlaceholderPeopleOfferTheReportParametersFirst) {
  QMenuBar bar;
  norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
  QAction* mpc = FindMenuItem(bar, "Tools", "Report (MPC 1992)");
  ASSERT_NE(mpc, nullptr);
  // Looks for the placeholder question among the alerts from index "from" onwards. Other messages
  // in between are passed over, so callers note the count before a command and learn whether that
  // command asked. It matches the caption, the Yes/No style and the placeholder name in the text.
  const auto asked = [&](size_t from) {
    const std::vector<testsupport::RecordingMessageBox::Alert> alerts = boxes_.Alerts();
    for (size_t i = from; i < alerts.size(); ++i) {
      const MessageBoxRequest& r = alerts[i].request;
      if (r.caption == "Report Parameters" && r.style == MessageBoxStyle::kYesNo &&
          r.text.find("A. N. Observer") != std::string::npos) {
        return true;
      }
    }
    return false;
  };

  size_t before = boxes_.Count();
  boxes_.QueueAnswers({0});  // Yes
  mpc->trigger();
  Flush();
  EXPECT_TRUE(asked(before));
  // The two checks belong together: the settings window has opened and the report window has not,
  // so "Yes" ended the command.
  EXPECT_NE(norvex().getWindow("WndReportParameters"), nullptr) << "Yes opens the report parameters";
  EXPECT_EQ(norvex().getWindow("WndReport"), nullptr) << "and stops there";

  before = boxes_.Count();
  boxes_.QueueAnswers({1});  // No
  mpc->trigger();
  Flush();
  EXPECT_TRUE(asked(before));
  EXPECT_NE(norvex().getWindow("WndReport"), nullptr) << "No goes on";

  // The observation list's own Generate command asks the same.
  testsupport::ScopedReportCatalog catalog(103);
  // Without an observatory the writer would refuse anyway, and the missing file would not prove
  // that "Yes" stopped the report.
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core().ReloadObservatory();
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  Add(*list, ListWindowEntry("TRA0001", 1.7e9, 17.5, 0));
  Add(*list, ListWindowEntry("TRA0001", 1.7e9 + 60, 17.6, 0));
  std::string path;
  GetAppDataFilePath("observations_mpc1992.txt", path);
  // A report left from earlier would make the check for a missing file fail, so it is deleted
  // first. Having no such file is fine, and the result is ignored.
  std::remove(path.c_str());
  before = boxes_.Count();
  // The first button, "Yes", is queued before the command because the question is answered while
  // the command runs.
  boxes_.QueueAnswers({0});
  ASSERT_TRUE(Invoke(*wnd, "onGenerateMPC1992"));
  Flush();
  EXPECT_TRUE(asked(before));
  EXPECT_FALSE(std::filesystem::exists(path)) << "Yes writes nothing";

  StoreOwnReportParameters();
  before = boxes_.Count();
  // No answer is queued, as no question is expected. The same command with the same entries now
  // writes the file, so the stored names are what made the difference.
  ASSERT_TRUE(Invoke(*wnd, "onGenerateMPC1992"));
  Flush();
  EXPECT_FALSE(asked(before)) << "the user's own names: no question";
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ObsListWindowTest, MenusAndContextMenuInTheirOrder) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  std::vector<std::string> titles;
  // The titles are collected in menu order and compared as one list, so a menu that is added,
  // missing or moved fails the test.
  for (const auto& menu : wnd->viewMenuBar()->submenus()) titles.push_back(menu->getTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Select", "Observations", "Settings", "Report"}));
  std::vector<std::string> items;
  // Separators have no text to compare. Writing them as "-" lets the comparison check the grouping
  // of the commands too.
  for (QAction* a : wnd->contextMenu()->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"View", "View with Published Observations",
                                             "View with Published Observations (NEOCP)", "-", "Check Residuals",
                                             "Check Residuals with Published Observations",
                                             "Check Residuals with Published Observations (NEOCP)",
                                             "Check for Possible Link", "Perform Link", "-", "Edit Designation",
                                             "Modify Observation", "Find in Track Navigator", "-",
                                             "Copy to Photometry (create new set)",
                                             "Copy to Photometry (add to existing)", "-", "Delete"}));
  // an action that lacks what it needs ends on its message: no images are loaded here
  for (QAction* a : wnd->contextMenu()->actions()) {
    if (a->text() == "Find in Track Navigator") a->trigger();
  }
  // Exactly one message is expected, which also shows that opening the window and reading its
  // menus raised none.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "Images must be loaded.");
}

// Report > "Generate IOD report": every entry as an IOD line in the report file, shown in the IOD
// report window.
TEST_F(ObsListWindowTest, IODReportHoldsEveryEntryAndOpensItsWindow) {
  testsupport::ScopedReportCatalog catalog(103);
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core().ReloadObservatory();
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  // 10h 00m 00s +10 00 00 and 10h 00m 36s +10 03 00 (150.15 and 10.05 degrees).
  OBSERVATION_ENTRY first = ListWindowEntry("TA", 1.7e9, 17.5, 0);
  // The numeric position has to agree with the coordinate texts, since the helper leaves it at 0.
  first.ra = 150.0;
  first.dec = 10.0;
  OBSERVATION_ENTRY second = ListWindowEntry("TA", 1.7e9 + 60, 17.75, 0);
  std::strcpy(second.raText, "10 00 36.00");
  std::strcpy(second.decText, "+10 03 00.0");
  // 36 s of right ascension are 36 x 15 / 3600 = 0.15 degrees, and 3 arcmin are 3 / 60 = 0.05
  // degrees, which gives 150.15 and 10.05.
  second.ra = 150.15;
  second.dec = 10.05;
  Add(*list, first);
  Add(*list, second);
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  // An old report is deleted first, so the lines read below can only come from this command.
  std::remove(GetIODReportFilePath().c_str());
  ASSERT_TRUE(Invoke(*wnd, "onGenerateIOD"));
  Flush();
  // The message text is read only if there is a message, because back() on an empty vector is
  // undefined.
  EXPECT_EQ(boxes_.Count(), 0u) << (boxes_.Count() ? boxes_.Alerts().back().request.text : "");
  const double expected[][2] = {{150.0, 10.0}, {150.15, 10.05}};
  const std::vector<testsupport::IODReportLine> lines = testsupport::ReadIODReportLines(GetIODReportFilePath());
  ASSERT_EQ(lines.size(), 2u) << "an IOD line for each entry";
  for (size_t k = 0; k < lines.size(); ++k) {
    // The report holds rounded positions, so the comparison allows about 0.94 arcsec in right
    // ascension and 0.61 arcsec in declination. The entries lie 0.15 and 0.05 degrees apart, so
    // swapped lines would still be noticed.
    EXPECT_NEAR(lines[k].ra, expected[k][0], 0.00026) << lines[k].text;
    EXPECT_NEAR(lines[k].dec, expected[k][1], 0.00017) << lines[k].text;
  }
  EXPECT_NE(core().FindWindow("WndReportIOD"), nullptr);
  // The report window was opened by the command and not by the test, so it is closed here before
  // the fixture ends.
  core().ShowCatalogWindow("WndReportIOD", false);
  Flush();
}

TEST_F(ObsListWindowTest, SettingsTogglesWriteTheFileAndMoveTheCheckMarks) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::string file = appData_.File("settings_obs_list_ades.dat");
  // The contents may be empty when no settings file has been written yet; the comparison at the
  // end is skipped in that case.
  const std::string before = testsupport::ReadBinaryFile(file);
  MyMenuBarView& bar = *wnd->viewMenuBar();
  EXPECT_FALSE(bar.getMenuItemWithSelector("onKeepOpen")->isChecked());
  ASSERT_TRUE(Invoke(*wnd, "onKeepOpen"));
  EXPECT_TRUE(bar.getMenuItemWithSelector("onKeepOpen")->isChecked());
  const std::string on = testsupport::ReadBinaryFile(file);
  // The file has 4 leading bytes followed by 56 bytes of settings. Keep Open is the first settings
  // byte, at index 4; the next byte must stay 0, which shows that the toggle touched no neighbour.
  ASSERT_EQ(on.size(), 4u + 56u);
  EXPECT_EQ(on[4], 1);
  EXPECT_EQ(on[5], 0);
  // Each command flips its setting, so calling both a second time brings the file back to where it
  // started. Auto Reset is switched while Keep Open is on, to show that they do not exclude each
  // other.
  ASSERT_TRUE(Invoke(*wnd, "onAutoReset"));
  EXPECT_TRUE(bar.getMenuItemWithSelector("onAutoReset")->isChecked());
  ASSERT_TRUE(Invoke(*wnd, "onAutoReset"));
  ASSERT_TRUE(Invoke(*wnd, "onKeepOpen"));
  EXPECT_FALSE(bar.getMenuItemWithSelector("onKeepOpen")->isChecked());
  EXPECT_FALSE(bar.getMenuItemWithSelector("onAutoReset")->isChecked());
  const std::string off = testsupport::ReadBinaryFile(file);
  // With both toggles off the whole settings block must be zero. The explicit length is needed for
  // a string made of 56 zero characters, and it checks the size again as well.
  EXPECT_EQ(off.substr(4), std::string(56, '\0'));
  if (!before.empty()) {
    EXPECT_EQ(off, before);
  }
}

TEST_F(ObsListWindowTest, QualityColoursOnlyAfterTheAnalysis) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = wnd->getDlgObsListADES();
  // The flag combinations test which quality wins when several are set: good beats bad and gives
  // green, bad beats medium and gives red, medium alone is yellow and no flag is gray.
  const int16_t flags[] = {OBS_FLAG_QUALITY_GOOD | OBS_FLAG_QUALITY_BAD, OBS_FLAG_QUALITY_BAD | OBS_FLAG_QUALITY_MEDIUM,
                           OBS_FLAG_QUALITY_MEDIUM, 0};
  for (int i = 0; i < 4; ++i) Add(*list, ListWindowEntry("TA", 1.7e9 + 60 * i, 17, flags[i]));
  list->RefreshTable();
  for (int r = 0; r < 4; ++r) {
    // The flags are already set at this point, but no row may have a brush of its own until the
    // analysis is marked as done.
    EXPECT_EQ(wnd->tableObsADES()->item(r, 0)->background().style(), Qt::NoBrush) << "ordinary rows before";
  }
  // Marking the analysis as done is followed by a refresh, which gives the rows their new
  // backgrounds.
  list->SetQualityDone(true);
  list->RefreshTable();
  const QColor window = wnd->tableObsADES()->palette().color(QPalette::Window);
  const QColor pure[] = {Qt::green, Qt::red, Qt::yellow, Qt::gray};
  for (int r = 0; r < 4; ++r) {
    const QColor shown = wnd->tableObsADES()->item(r, 0)->background().color();
    EXPECT_EQ(shown, wnd->backgroundColorForObs(r));
    // The pure colour is moved 80 percent of the way towards the window colour, and adding 0.5
    // before the cast rounds to the nearest integer. For green on a window of 240, 240, 240 the
    // red channel is 0 + 240 x 0.8 + 0.5 = 192.5, cut to 192, and the green channel is 255 - 15 x
    // 0.8 + 0.5 = 243.5, cut to 243.
    const QColor expected(static_cast<int>(pure[r].red() + (window.red() - pure[r].red()) * 0.8 + 0.5),
                          static_cast<int>(pure[r].green() + (window.green() - pure[r].green()) * 0.8 + 0.5),
                          static_cast<int>(pure[r].blue() + (window.blue() - pure[r].blue()) * 0.8 + 0.5));
    EXPECT_EQ(shown, expected) << "row " << r;
  }
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "obs_list_quality.png").string()).width(), 100);
}

// Edit Designation on part of a track asks first: the whole track, the selection alone (which then
// becomes a track of its own, a new target) or nothing.
TEST_F(ObsListWindowTest, EditDesignationOfPartOfATrackAsksWhetherToRenameTheWholeTrack) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  // Selects one row, waits until the list knows of it and triggers the command. The selection is
  // cleared first because selecting an already selected row reports no change. A failed ASSERT
  // leaves just this lambda, not the test.
  const auto edit = [&](int row) {
    wnd->tableObsADES()->clearSelection();
    wnd->tableObsADES()->selectRow(row);
    ASSERT_TRUE(PumpUntil([&] { return list->GetSelectedRows() == std::vector<int>{row}; }, 5));
    // The answer to the label dialog is arranged before the command is triggered, so that it is
    // ready when the dialog comes up.
    ConfirmLabelWhenShown("TN");
    for (QAction* a : wnd->contextMenu()->actions()) {
      if (a->text() == "Edit Designation") a->trigger();
    }
  };
  const auto trkSubs = [&] {
    std::vector<std::string> out;
    for (int r = 0; r < wnd->tableObsADES()->rowCount(); ++r) out.push_back(Cell(*wnd, r, "TrkID"));
    return out;
  };
  const double t = 1.7e9;
  // Three entries 60 s apart with the same designation form one track, so a single selected row is
  // a part of it.
  for (int i = 0; i < 3; ++i) Add(*list, ListWindowEntry("TA", t + 60 * i, 17.5, 0));
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);

  // The cases run on the same list and build on each other. Cancel comes first because it must
  // leave the track whole, so that the second case again starts from three TA entries.
  const struct {
    int answer;  // Rename Whole Track, Selected Only, Cancel
    std::vector<std::string> after;
    std::string lastTarget;
  } cases[] = {
      {2, {"TA", "TA", "TA"}, "1"},
      {1, {"TA", "TA", "TN"}, "2"},
  };
  for (const auto& c : cases) {
    const size_t before = boxes_.Count();
    boxes_.QueueAnswers({c.answer});
    edit(2);
    ASSERT_EQ(boxes_.Count(), before + 1) << "asked before splitting the track";
    EXPECT_EQ(boxes_.Alerts().back().request.buttons,
              (std::vector<std::string>{"Rename Whole Track", "Selected Only", "Cancel"}));
    // The question has to state how much of the track is selected: row 2 alone is 1 of 3 in both
    // cases, which also confirms that Cancel changed nothing.
    EXPECT_NE(boxes_.LastAlert().find("1 of the 3 observations"), std::string::npos) << boxes_.LastAlert();
    EXPECT_EQ(trkSubs(), c.after) << "answer " << c.answer;
    // Renaming the selection alone gives row 2 a target number of its own, 2, while a cancelled
    // rename leaves it at 1.
    EXPECT_EQ(Cell(*wnd, 2, "Tgt"), c.lastTarget);
  }
  // The first track now holds two; renaming one of them as a whole track renames both.
  boxes_.QueueAnswers({0});
  // Row 0 is one of the two remaining TA entries. Both become TN and join the entry renamed
  // before, so the three rows end up under target 1 again.
  edit(0);
  EXPECT_EQ(trkSubs(), (std::vector<std::string>{"TN", "TN", "TN"}));
  EXPECT_EQ(Cell(*wnd, 2, "Tgt"), "1") << "one track again";
  // A whole track selected is renamed without a question.
  const size_t before = boxes_.Count();
  wnd->tableObsADES()->selectAll();
  // The list has to know of all three rows before the command runs; with fewer it would take this
  // for a part of the track and ask.
  ASSERT_TRUE(PumpUntil([&] { return list->GetSelectedRows().size() == 3; }, 5));
  ConfirmLabelWhenShown("TQ");
  for (QAction* a : wnd->contextMenu()->actions()) {
    if (a->text() == "Edit Designation") a->trigger();
  }
  EXPECT_EQ(boxes_.Count(), before);
  EXPECT_EQ(trkSubs(), (std::vector<std::string>{"TQ", "TQ", "TQ"}));
}

}  // namespace
}  // namespace windowtest
