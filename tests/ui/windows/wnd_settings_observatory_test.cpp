// The observatory settings window offscreen: opened from Settings > Observatory, an add pass through
// the real site sheet and a scripted details sheet, activation, moves, removal, and PNG grabs.
#include "ui/windows/wnd_settings_observatory.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/observatory_profiles.h"
#include "orbits/obs_codes.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/wnd_observatory_info.h"

namespace windowtest {
namespace {

// A details sheet that changes the camera gain and ends as scripted once its modal run starts.
class ScriptedTimeInfoSheet : public MyWindowController, public ObservatoryInfoSheet {
 public:
  using MyWindowController::MyWindowController;
  // Changes the gain to 0.5 so that a test can tell the record this sheet returns from the one it
  // was given. The zero timer puts endModal off until an event loop runs, so the caller can first
  // get its modal run going. s_code is read when the timer fires, not here.
  void applyObsInfo(const OBSERVATORY_INFO& info) override {
    m_info = info;
    m_info.camera_gain = 0.5;
    QTimer::singleShot(0, this, [this] { endModal(s_code); });
  }
  const OBSERVATORY_INFO& getObsInfo() const override { return m_info; }
  // The result passed to endModal: 1 accepts the sheet, 0 cancels it. It is static because the
  // sheet is built by a factory, so a test has no instance to set up beforehand.
  static inline int s_code = 1;
  // Counts loaded sheets, which proves that an add pass got beyond the site sheet. SetUp puts it
  // back to 0, since statics outlive a single test.
  static inline int s_shown = 0;

 protected:
  void windowDidLoad() override {
    MyWindowController::windowDidLoad();
    window()->setWindowTitle("Time Info");
    setModal(true);
    ++s_shown;
  }

 private:
  // The changed copy. getObsInfo hands out a reference to it, so that reference is good only while
  // the sheet lives.
  OBSERVATORY_INFO m_info{};
};

// Runs `step` on the site sheet once it is shown (polling the event loop).
void WhenSiteSheetShown(std::function<void(WndObservatoryInfo&)> step, int attemptsLeft = 400) {
  // Call this before the action that opens the sheet: a modal run holds up the caller, but timers
  // still fire inside its event loop. With 400 attempts left there are at most 401 looks, 5 ms
  // apart, so about two seconds. If the sheet does not appear by then, `step` is not run, and the
  // test has to notice that from values the step would have set.
  QTimer::singleShot(5, [step = std::move(step), attemptsLeft]() mutable {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = dynamic_cast<MyWindow*>(top);
      auto* sheet = w ? dynamic_cast<WndObservatoryInfo*>(w->controller()) : nullptr;
      // A sheet may exist before it is on screen, so a hidden one counts as not found and the
      // polling goes on.
      if (sheet && w->isVisible()) {
        // The return after this call ends the polling, so `step` runs at most once even when it
        // leaves the sheet open.
        step(*sheet);
        return;
      }
    }
    // The lambda is mutable so that `step` can be moved on into the next look; this closure does
    // not use it again.
    if (attemptsLeft > 0) WhenSiteSheetShown(std::move(step), attemptsLeft - 1);
  });
}

// Fixture that drives the real settings window and the real site sheet through the main menu, with
// only the details sheet replaced. Tests act through the controls and then compare the table with
// the list read back from storage.
class SettingsObservatoryWindowTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    ScriptedTimeInfoSheet::s_code = 1;
    ScriptedTimeInfoSheet::s_shown = 0;
    // Sheets are created by class name, so registering the scripted class under this name makes
    // the add and edit passes use it in place of the real details sheet.
    norvex().windowClasses().Register("WndTimeInfo", Factory<ScriptedTimeInfoSheet>());
  }
  // Returns null when the menu item is missing or when the window under that name has another
  // class, so callers must assert the result before they use it.
  WndSettingsObservatory* Open() {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "Observatory");
    if (!item) return nullptr;
    item->trigger();
    return dynamic_cast<WndSettingsObservatory*>(norvex().getWindow("WndSettingsObservatory"));
  }
  // Runs the menu item by its action name and fails if it is missing or disabled. ASSERT_NE leaves
  // only this helper, so the calling test still goes on after a failure.
  static void Choose(WndSettingsObservatory& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    EXPECT_TRUE(item->invokeIfEnabled()) << action;
  }
  // Row and column count from 0. The marker text keeps a missing cell apart from a cell that is
  // there but empty.
  static std::string Cell(WndSettingsObservatory& wnd, int row, int column) {
    const QTableWidgetItem* item = wnd.tableObservatories()->item(row, column);
    return item ? item->text().toStdString() : std::string("<no cell>");
  }
  // Fills in a complete site, so that the code passed in decides whether Next is accepted. The
  // coordinates stay positive, and West and South carry the sign: both are stored as 1, in
  // state_lon_east and state_lat_north.
  static void FillSite(WndObservatoryInfo& sheet, const char* code, const char* label) {
    sheet.txtObsCode()->setText(code);
    sheet.txtObsName()->setText("Hill Top");
    sheet.txtLon()->setText("70.75");
    // click() emits the clicked signal as a user's press would; setChecked() would not, and a
    // handler on that signal would be left out.
    sheet.chkWest()->click();
    sheet.txtLat()->setText("30.5");
    sheet.chkSouth()->click();
    sheet.txtHeight()->setText("2400");
    sheet.txtDesign()->setText("refractor");
    sheet.txtAperture()->setText("0.2");
    sheet.txtFocalRatio()->setText("f/5");
    sheet.txtObsLabel()->setText(label);
  }
  // Loads the list afresh instead of asking the window, so a change that was shown but not saved
  // makes the test fail.
  static SETTINGS_OBSERVATORY Stored() {
    SETTINGS_OBSERVATORY list;
    LoadObservatoryList(list);
    return list;
  }

  testsupport::TempDir pictures_;
};

TEST_F(SettingsObservatoryWindowTest, MenuOpensTheWindowWhichAddsAProfileThroughBothSheets) {
  // Records alerts while it is in scope instead of waiting for a user, so it has to exist before
  // the first action that can raise one.
  testsupport::RecordingMessageBox alerts;
  WndSettingsObservatory* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_observatory");
  EXPECT_EQ(wnd->tableObservatories()->rowCount(), 0);
  EXPECT_EQ(wnd->txtActive()->text().toStdString(), "none");
  std::vector<std::string> titles;
  // Separators become "-", so one comparison covers the labels, their order and their grouping.
  for (const auto& item : wnd->viewMenuBar()->submenus()[1]->getMenuItems()) {
    titles.push_back(item->isSeparator() ? "-" : item->getLabel());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Add Observatory...", "-", "Make Selected Active", "Edit Selected",
                                              "-", "Remove Selected"}));

  bool grabbed = false;
  std::string codeShown;
  // The captured locals outlive the step, because the add action below returns only after both
  // sheets have ended. `grabbed` becomes true only in here, so it also proves that the step ran.
  WhenSiteSheetShown([&](WndObservatoryInfo& sheet) {
    codeShown = sheet.txtObsCode()->text().toStdString();
    // Six characters, one more than the limit of five.
    FillSite(sheet, "ABCDEF", "Remote");
    sheet.btnNext()->click();  // refused: the code is too long; the sheet stays open
    grabbed = !GrabWindowToPng(sheet, (pictures_ / "site_sheet.png").string()).isNull();
    // Three characters fit, so this second click leads on to the details sheet. The alert count of
    // 1 below belongs to the first click alone.
    sheet.txtObsCode()->setText("W12");
    sheet.btnNext()->click();
  });
  Choose(*wnd, "onActionAddObservatory");
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(codeShown, "") << "the first add starts from the defaults";
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Field 'MPC (Observatory) Code' must be no more than 5 character(s) in length");
  EXPECT_EQ(ScriptedTimeInfoSheet::s_shown, 1);

  ASSERT_EQ(wnd->tableObservatories()->rowCount(), 1);
  // Column 0 shows the position counted from 1, and column 1 the profile's id, which starts at
  // 1000.
  EXPECT_EQ(Cell(*wnd, 0, 0), "1");
  EXPECT_EQ(Cell(*wnd, 0, 1), "1000");
  EXPECT_EQ(Cell(*wnd, 0, 2), "W12");
  EXPECT_EQ(Cell(*wnd, 0, 3), "Remote");
  // Built from three fields of the site sheet: the aperture 0.2 with two decimals, the focal ratio
  // and the design.
  EXPECT_EQ(Cell(*wnd, 0, 4), "0.20-m f/5 refractor");
  const SETTINGS_OBSERVATORY stored = Stored();
  ASSERT_EQ(stored.profiles.size(), 1u);
  EXPECT_STREQ(stored.profiles[0]->mpc_code, "W12");
  // 1 stands for West here and for South in the next check, while the longitude below keeps its
  // positive value of 70.75.
  EXPECT_EQ(stored.profiles[0]->state_lon_east, 1);
  EXPECT_EQ(stored.profiles[0]->state_lat_north, 1);
  EXPECT_DOUBLE_EQ(stored.profiles[0]->longitude, 70.75);
  EXPECT_EQ(stored.profiles[0]->camera_gain, 0.5) << "the details sheet's record is stored";
  // The only profile is the active one, without Make Selected Active.
  EXPECT_EQ(stored.active_observatory, 1000);
  EXPECT_EQ(wnd->txtActive()->text().toStdString(), "Remote");
  bool defined = false;
  // The first answer is dropped; the one that counts is asked for after Flush.
  g_pAppCore->GetObservatory(&defined);
  Flush();
  const OBSERVATORY_INFO* active = g_pAppCore->GetObservatory(&defined);
  EXPECT_TRUE(defined);
  ASSERT_NE(active, nullptr);
  EXPECT_STREQ(active->mpc_code, "W12") << "the controller's copy follows";

  // Double-click behaviour: the selected row becomes active and turns green.
  wnd->tableObservatories()->selectRow(0);
  // This profile is active already, so the name and the stored id must not change, and the green
  // cell is what shows the row being marked.
  wnd->performMakeActive();
  EXPECT_EQ(wnd->txtActive()->text().toStdString(), "Remote");
  EXPECT_EQ(wnd->tableObservatories()->item(0, 3)->background().color(), QColor(0, 128, 0));
  EXPECT_EQ(Stored().active_observatory, 1000);
  EXPECT_FALSE(GrabWindowToPng(*wnd, (pictures_ / "settings_observatory.png").string()).isNull());
}

TEST_F(SettingsObservatoryWindowTest, ACancelledDetailsSheetAddsNothing) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsObservatory* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Must be set before the add action, because the sheet reads it during its modal run. SetUp left
  // it at 1.
  ScriptedTimeInfoSheet::s_code = 0;
  WhenSiteSheetShown([](WndObservatoryInfo& sheet) {
    FillSite(sheet, "W12", "Remote");
    sheet.btnNext()->click();
  });
  Choose(*wnd, "onActionAddObservatory");
  // One shown sheet proves that the site sheet was accepted, so the empty list below comes from
  // the cancelled details sheet and not from a refused site.
  EXPECT_EQ(ScriptedTimeInfoSheet::s_shown, 1);
  EXPECT_EQ(wnd->tableObservatories()->rowCount(), 0);
  EXPECT_TRUE(Stored().profiles.empty());
}

TEST_F(SettingsObservatoryWindowTest, MovesKeepTheSelectionAndRemovingAllLeavesNone) {
  testsupport::RecordingMessageBox alerts;
  SETTINGS_OBSERVATORY list;
  for (const char* label : {"A", "B", "C"}) {
    OBSERVATORY_INFO info;
    // The record is declared without an initialiser, so the defaults have to be filled in before
    // single fields are set.
    InitObservatoryInfo(info);
    std::snprintf(info.label, sizeof info.label, "%s", label);
    // Ids are given out in the order of adding: A gets 1000 and B gets 1001.
    AddObservatoryToList(list, info);
  }
  // Holds a profile's id, not its row. 1001 is B, in row 1, which is the name the window must
  // show. The list has to be saved before Open for the window to find it.
  list.active_observatory = 1001;
  ASSERT_TRUE(SaveObservatoryList(list));
  WndSettingsObservatory* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtActive()->text().toStdString(), "B");

  wnd->tableObservatories()->selectRow(0);
  // Moves wrap round at the ends: A goes from row 0 to row 2 and, with Move Down, from row 2 back
  // to row 0. The second move works on the selection the first one left, so a lost selection would
  // show there.
  wnd->btnMoveUp()->click();
  EXPECT_EQ(Cell(*wnd, 2, 3), "A") << "the top row moved up lands last";
  EXPECT_EQ(wnd->selectedRows(), std::vector<int>{2}) << "and stays selected";
  wnd->btnMoveDown()->click();
  EXPECT_EQ(Cell(*wnd, 0, 3), "A");
  EXPECT_EQ(wnd->selectedRows(), std::vector<int>{0});

  wnd->tableObservatories()->selectAll();
  Choose(*wnd, "onActionRemoveSelected");
  EXPECT_EQ(wnd->tableObservatories()->rowCount(), 0);
  EXPECT_EQ(wnd->txtActive()->text().toStdString(), "none");
  // -1 is the stored mark for no active profile, which the window shows as "none".
  EXPECT_EQ(Stored().active_observatory, -1);

  // The item stays enabled with an empty table and answers with an alert. As that is the only
  // alert of the test, removing the three rows raised none.
  Choose(*wnd, "onActionEditSelected");
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "No items selected.");
}

TEST_F(SettingsObservatoryWindowTest, EditFromTheContextMenuReplacesTheClickedProfile) {
  testsupport::RecordingMessageBox alerts;
  SETTINGS_OBSERVATORY list;
  for (const char* label : {"A", "B"}) {
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    std::snprintf(info.label, sizeof info.label, "%s", label);
    // The codes become ZA and ZB. The other fields keep their defaults, with which the site sheet
    // must still accept Next.
    std::snprintf(info.mpc_code, sizeof info.mpc_code, "Z%s", label);
    AddObservatoryToList(list, info);
  }
  ASSERT_TRUE(SaveObservatoryList(list));
  WndSettingsObservatory* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Selects the other row first, so the edit has to move the selection to the clicked row by
  // itself.
  wnd->tableObservatories()->selectRow(0);
  std::string labelShown;
  WhenSiteSheetShown([&](WndObservatoryInfo& sheet) {
    labelShown = sheet.txtObsLabel()->text().toStdString();
    sheet.txtObsLabel()->setText("B edited");
    sheet.btnNext()->click();
  });
  // Takes a row counted from 0, so 1 is profile B.
  wnd->onContextMenuEdit(1);
  EXPECT_EQ(wnd->selectedRows(), std::vector<int>{1}) << "only the clicked row is selected";
  // `labelShown` also serves as the sign that the step has run. The limit of 200 rounds keeps a
  // sheet that does not appear from hanging the test.
  for (int i = 0; i < 200 && labelShown.empty(); ++i) Flush();
  EXPECT_EQ(labelShown, "B");
  const SETTINGS_OBSERVATORY stored = Stored();
  ASSERT_EQ(stored.profiles.size(), 2u);
  // The edited profile keeps its place and its id 1001; removing and adding it again could change
  // either.
  EXPECT_EQ(stored.profiles[1]->unique_id, 1001);
  EXPECT_STREQ(stored.profiles[1]->label, "B edited");
  EXPECT_STREQ(stored.profiles[0]->label, "A");
  EXPECT_EQ(Cell(*wnd, 1, 3), "B edited");
}

TEST_F(SettingsObservatoryWindowTest, SiteSheetShowsTheCodeByStatus) {
  testsupport::RecordingMessageBox alerts;
  // `sheet` owns the window controller and `site` only points into it, so `site` must not be used
  // after `sheet` is gone.
  auto sheet = norvex().windowClasses().Create("WndObservatoryInfo");
  auto* site = dynamic_cast<WndObservatoryInfo*>(sheet.get());
  ASSERT_NE(site, nullptr) << "the real site sheet";
  // Called for its effect, so that the window is loaded before its fields are filled and read.
  site->window();
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  std::snprintf(info.mpc_code, sizeof info.mpc_code, "Z99");
  site->applyObsInfo(info);
  EXPECT_EQ(site->txtObsCode()->text().toStdString(), "Z99");
  EXPECT_TRUE(site->txtObsCode()->isEnabled());
  // Each status brings its own code text: "XXX" with status 1 here, "247" with status 3 below.
  // getObsInfo gives the current state at once, without Next being pressed.
  site->chkCodeApplying()->click();
  EXPECT_EQ(site->txtObsCode()->text().toStdString(), "XXX");
  EXPECT_FALSE(site->txtObsCode()->isEnabled());
  EXPECT_FALSE(site->btnObsCode()->isEnabled());
  EXPECT_EQ(site->getObsInfo().observatory_status, 1);
  site->chkCodeTemporary()->click();
  EXPECT_EQ(site->txtObsCode()->text().toStdString(), "247");
  EXPECT_EQ(site->getObsInfo().observatory_status, 3);
  EXPECT_TRUE(site->txtLon()->isEnabled()) << "the site stays editable for every status";

  site->chkCodeAlreadyHave()->click();
  site->txtObsCode()->setText("");
  // An empty code gets its own message before any lookup, not the "Unable to find" text of an
  // unknown code.
  site->onApplyFromMPCCode();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify an MPC code.");
  site->doClose();
}

TEST_F(SettingsObservatoryWindowTest, ApplyFromCodeFillsTheSiteFromTheCodeList) {
  testsupport::RecordingMessageBox alerts;
  auto sheet = norvex().windowClasses().Create("WndObservatoryInfo");
  auto* site = dynamic_cast<WndObservatoryInfo*>(sheet.get());
  ASSERT_NE(site, nullptr);
  site->window();

  // Before any download the list shipped with the program answers, without a network.
  site->txtObsCode()->setText("X05");
  site->onApplyFromMPCCode();
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();
  EXPECT_EQ(site->txtObsName()->text().toStdString(), "Simonyi Survey Telescope, Rubin Observatory");

  // An empty downloaded list offers an update; "No" leaves everything as it was.
  testsupport::WriteBinaryFile(GetObsCodesFilePath(), "");
  // The answer is the index of a button, here 1 for "No". It must be queued first, because the
  // question is asked and answered inside the call below.
  alerts.QueueAnswers({1});
  site->txtObsCode()->setText("G96");
  site->onApplyFromMPCCode();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Update");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Observatory codes need to be updated\r\nWould you like to update them now?");
  EXPECT_EQ(site->txtObsName()->text().toStdString(), "Simonyi Survey Telescope, Rubin Observatory");
  site->txtObsCode()->setText("X05");

  // 289.2 east is 70.8 west; a negative rho sin phi is a southern site.
  testsupport::WriteBinaryFile(GetObsCodesFilePath(), "X05 289.2000 0.62000 -0.78000 Southwest Hill\n");
  site->onApplyFromMPCCode();
  // Still the alert from before, so a code that is found raises none. The new name below shows
  // that the rewritten file is read on this call and goes before the shipped list.
  EXPECT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(site->txtObsName()->text().toStdString(), "Southwest Hill");
  EXPECT_EQ(site->txtLon()->text().toStdString(), "70.800000");
  // atan(0.78 / 0.62) is about 51.52 degrees, measured from the Earth's centre. Allowing for the
  // flattening gives about 51.71, so the prefix 51.7 tells the geodetic latitude from the
  // geocentric one.
  EXPECT_TRUE(site->txtLat()->text().startsWith("51.7")) << site->txtLat()->text().toStdString();
  EXPECT_TRUE(site->chkWest()->isChecked());
  EXPECT_TRUE(site->chkSouth()->isChecked());
  EXPECT_EQ(site->getObsInfo().state_lon_east, 1);
  EXPECT_EQ(site->getObsInfo().state_lat_north, 1);
  EXPECT_STREQ(site->getObsInfo().mpc_code, "X05");

  // An unknown code, even an over-long one, is reported and fits the record's field.
  alerts.QueueAnswers({1});
  site->txtObsCode()->setText(QString(300, 'Q'));
  site->onApplyFromMPCCode();
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.caption, "Error");
  EXPECT_TRUE(alerts.Alerts()[1].request.text.starts_with("Unable to find observatory with code 'QQQ"));
  // Of the 300 characters just as many are kept as the field can hold with its closing null.
  EXPECT_EQ(std::strlen(site->getObsInfo().mpc_code), sizeof(OBSERVATORY_INFO::mpc_code) - 1);
  EXPECT_EQ(site->txtObsName()->text().toStdString(), "Southwest Hill") << "the fields stay";
  site->doClose();
}

}  // namespace
}  // namespace windowtest
