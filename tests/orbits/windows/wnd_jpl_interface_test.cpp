// The JPL Horizons windows offscreen: the query window opened from Tools > "JPL Horizons
// Interface", the major-body lookup against a loopback stand-in of the service with the name and
// alias filters and the choice of a body, and the record choice of an ambiguous reply; each
// grabbed to PNG.
#include "orbits/windows/wnd_jpl_interface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>

#include "orbit_settings_window_fixture.h"
#include "orbits/windows/wnd_jpl_major_body.h"
#include "orbits/windows/wnd_jpl_select_record.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Builds one row of the service's major-body table: the id right-aligned in 9 columns, two spaces,
// the name in 34, a blank field of 14 and the alias in 21, which makes 80 characters and a
// newline. The widths are minimums, so a longer name would push the alias out of its column.
std::string StandInMajorBodyLine(const char* id, const char* name, const char* alias) {
  char line[200];
  std::snprintf(line, sizeof line, "%9s  %-34s%-14s%-21s\n", id, name, "", alias);
  return line;
}

class JplWindowTest : public OrbitSettingsWindowTest {
 protected:
  // Builds the real main menu on the caller's bar and triggers the entry by its visible text, so a
  // renamed entry makes this return null. A window of another class gives null as well, through
  // the dynamic_cast.
  WndJPLInterface* OpenFromToolsMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    for (QAction* top : bar.actions()) {
      if (top->text() != "Tools" || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == "JPL Horizons Interface") action->trigger();
      }
    }
    Flush();
    return dynamic_cast<WndJPLInterface*>(norvex().getWindow("WndJPLInterface"));
  }

  // The handler below reads this when a request arrives, so a test assigns it before it starts a
  // lookup. It stands before server_ so that it is built first and destroyed last.
  std::string reply_;
  testsupport::HttpsTestServer server_{[this](const testsupport::HttpRequest& request) {
    return request.target == "/api/horizons_file.api" ? testsupport::TextReply(200, reply_)
                                                      : testsupport::TextReply(404, "not here");
  }};
  // Declared after server_ because its initialiser asks the running server for its host.
  testsupport::ScopedEnv host_{"NORVEX_HORIZONS_HOST", server_.Host()};
};

TEST_F(JplWindowTest, MajorBodyLookupFiltersAndAppliesABody) {
  // Two names contain "spacecraft" but only one alias contains "ahead", so each filter has a
  // different row count to show; Mars covers an empty alias.
  reply_ = " Multiple major-bodies match string \"*\"\n\n" + StandInMajorBodyLine("10", "Sun", "Sol") +
           StandInMajorBodyLine("499", "Mars", "") + StandInMajorBodyLine("-82", "Cassini (spacecraft)", "CASSINI") +
           StandInMajorBodyLine("-234", "STEREO-A (spacecraft)", "STEREO-A AHEAD");
  QMenuBar bar;
  WndJPLInterface* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_jpl_interface");
  EXPECT_EQ(wnd->comboTargetType()->count(), 5);
  EXPECT_EQ(wnd->comboTargetType()->currentText(), "Asteroid or comet designation");
  EXPECT_TRUE(wnd->txtOutput()->toPlainText().contains("Ready."));

  wnd->performMenuAction("onMajorBodyLookup");
  // The reply arrives through the event loop, so the test waits for the window; on a timeout the
  // output pane's text explains the failure.
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndJPLMajorBody") != nullptr; }))
      << wnd->txtOutput()->toPlainText().toStdString();
  auto* bodies = dynamic_cast<WndJPLMajorBody*>(norvex().getWindow("WndJPLMajorBody"));
  ASSERT_NE(bodies, nullptr);
  EXPECT_TRUE(wnd->txtOutput()->toPlainText().contains("Response received:"));
  ASSERT_EQ(bodies->tableMB()->rowCount(), 4);
  EXPECT_EQ(bodies->tableMB()->item(2, 1)->text(), "-82");
  bodies->txtName()->setText("spacecraft");
  EXPECT_EQ(bodies->tableMB()->rowCount(), 2);
  // Both filters apply together and ignore case: "spacecraft" leaves -82 and -234, then "ahead"
  // matches "STEREO-A AHEAD" alone.
  bodies->txtAlias()->setText("ahead");
  ASSERT_EQ(bodies->tableMB()->rowCount(), 1);
  // Column 0 numbers the rows shown, not the rows received: the fourth body becomes 1 once it
  // stands alone.
  EXPECT_EQ(bodies->tableMB()->item(0, 0)->text(), "1");
  EXPECT_EQ(bodies->tableMB()->item(0, 1)->text(), "-234");
  bodies->txtName()->setText("");
  bodies->txtAlias()->setText("");
  EXPECT_EQ(bodies->tableMB()->rowCount(), 4);
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*bodies, (dir / "jpl_major_body.png").string()).width(), 100);

  // The argument is a row of the table as it now stands. With the filters cleared above, row 2 is
  // Cassini again.
  bodies->onMenuApplyTargetID(2);
  EXPECT_EQ(wnd->comboTargetID()->currentText(), "-82");
  EXPECT_EQ(wnd->comboTargetType()->currentIndex(), 0);
  EXPECT_EQ(GrabWindowToPng(*wnd, (dir / "jpl_interface.png").string()).isNull(), false);
}

TEST_F(JplWindowTest, RecordChoiceTakesTheChosenRecord) {
  reply_ =
      "    RECORD #  EPOCH-YR  >MATCH DESIG<  PRIMARY DESIG  (NAME, code)\n"
      "    --------  --------  -------------  -------------  -------------------------\n"
      "    90000700    1995    73P            73P             Schwassmann-Wachmann 3\n"
      "    90000701    2006    73P            73P-B           Schwassmann-Wachmann 3\n"
      "\n";
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndJPLInterface* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr);
  wnd->performMenuAction("onMajorBodyLookup");
  // The menu action is the same as for the major bodies; the content of the reply decides which
  // window opens.
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndJPLSelectRecord") != nullptr; }));
  auto* records = dynamic_cast<WndJPLSelectRecord*>(norvex().getWindow("WndJPLSelectRecord"));
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(records->window()->frameAutosaveName(), "autosave_wnd_jpl_select_record");
  ASSERT_EQ(records->tableRecords()->rowCount(), 2);
  EXPECT_EQ(records->tableRecords()->item(1, 1)->text(), "90000701");
  // The cell keeps the padding of its column: 5 characters and 8 spaces fill the 13 dashes of the
  // heading.
  EXPECT_EQ(records->tableRecords()->item(1, 3)->text(), "73P-B        ");
  EXPECT_EQ(norvex().getWindow("WndJPLMajorBody"), nullptr) << "a record table opens only the choice";

  // Nothing is selected yet, so the click only raises the alert and the window stays open for the
  // next steps.
  records->btnSelect()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please select an item to continue");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*records, (dir / "jpl_select_record.png").string()).width(), 100);

  records->tableRecords()->selectRow(1);
  records->btnSelect()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndJPLSelectRecord"), nullptr) << "the choice closes the window";
  // The record number gets a trailing semicolon, which Horizons reads as a small-body lookup.
  EXPECT_EQ(wnd->comboTargetID()->currentText(), "90000701;");
  EXPECT_EQ(wnd->comboTargetType()->currentIndex(), 1);
  // The test program has no observatory profile: the repeated query stops there.
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Please specify Observatory information\r\nSettings->Observatory");
}

}  // namespace
}  // namespace windowtest
