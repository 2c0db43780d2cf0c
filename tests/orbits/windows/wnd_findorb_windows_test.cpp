// The orbit-fit result window and the orbital-elements view offscreen: a finished fit handed to the
// controller opens a result window with its rows and summary, the selection shows its details, and
// "View elements" fills the elements view opened from Tools > "Heliocentric Elements"; both grabbed
// to PNG. The view's orbit attached to the open session planner comes back as the planner's rows;
// its Help > "View Documentation..." opens the document on heliocentric elements.
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QTextBrowser>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cstring>
#include <filesystem>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "core/message_codes.h"
#include "core/windows/my_window.h"
#include "orbit_settings_window_fixture.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/settings_view_elements.h"
#include "orbits/windows/wnd_findorb_online_result.h"
#include "orbits/settings_find_orb.h"
#include "orbits/windows/wnd_findorb_view_elements.h"
#include "orbits/windows/wnd_session_planner.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/my_submenu.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

template <class T>
std::string FitBytesOf(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}
// Fixes the width at four bytes, whatever type the caller's number has.
std::string FitU32(uint32_t v) { return FitBytesOf(v); }

// A result file of one orbit fit of Eros with three rows.
std::string ErosResultFile() {
  // The braces set all fields to zero, so only the values that the tests look at need filling in.
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "Eros");
  orbit.M = 120;
  orbit.a = 1.458;
  orbit.e = 0.2227;
  orbit.n = 0.5596;
  FINDORB_ORBIT_STATS stats{};
  stats.obs_count = 3;
  stats.used_count = 3;
  // The two dates lie two days apart and fit the three daily rows below. The count of 3 comes back
  // in the summary text.
  stats.first_obs_jd = 2457460.5;
  stats.last_obs_jd = 2457462.5;
  std::string block = FitU32(0x1FFFF) + FitU32(400) + FitBytesOf(orbit) + FitBytesOf(stats);
  // Chosen for sign and rounding: the table shows -0.4 as "0.40-" and 1.26 as "1.3+", and -2.04 is
  // the largest by size.
  const double residuals[3] = {-0.4, 1.26, -2.04};
  for (int k = 0; k < 3; ++k) {
    FINDORB_ONLINE_RESIDUAL row{};
    row.jd = 2457460.5 + k;
    row.residual_ra = residuals[k];
    std::snprintf(row.obs_code, sizeof(row.obs_code), "K95");
    row.used = 1;
    row.elongation = row.phase = row.altitude = row.azimuth = row.sun_altitude = row.sun_azimuth = -1;
    row.time_value = row.shift_value = -1;
    // The rows follow the orbit and its statistics without gaps, each copied as the struct lies in
    // memory.
    block += FitBytesOf(row);
  }
  // The block has to be finished first, because the header in front states its size, twice.
  return FitU32(0x1FFFF) + FitU32(400) + FitU32(1) + FitU32(static_cast<uint32_t>(block.size())) +
         FitU32(static_cast<uint32_t>(block.size())) + block;
}

QWidget* TopLevelTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Takes only visible windows, since Qt also lists top-level widgets that are hidden. The title
    // must match in full; null means there is none.
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

using FindOrbWindowsTest = OrbitSettingsWindowTest;

// Triggers Tools > `item`.
void TriggerToolsItem(QMenuBar& bar, const QString& item) {
  // Works on a menu bar that BuildMainMenu() has already filled. An unknown item triggers nothing,
  // which the caller notices when the window it asks for is missing.
  for (QAction* top : bar.actions()) {
    if (top->text() != "Tools" || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == item) action->trigger();
    }
  }
}

// A planner answer block: two positions an hour apart from JD 2460370.5.
std::string PlannerBlock() {
  // The 2 has to agree with the number of records that the loop appends.
  std::string block = FitU32(0x1FFFF) + FitU32(2);
  for (int k = 0; k < 2; ++k) {
    // Each record is 376 zero bytes with three doubles copied in at fixed offsets. The last one
    // ends at byte 320, inside the record. memcpy is used because a string's buffer is not a
    // struct.
    std::string record(376, '\0');
    // For k = 1 this gives 151.5, -21.25 and a time one hour (1/24 day) later, the values checked
    // in the planner's second row.
    const double ra = 150.5 + k, dec = -20.25 - k, jd = 2460370.5 + k / 24.0;
    std::memcpy(&record[168], &ra, sizeof ra);
    std::memcpy(&record[176], &dec, sizeof dec);
    std::memcpy(&record[312], &jd, sizeof jd);
    block += record;
  }
  return block;
}

TEST_F(FindOrbWindowsTest, ElementsAttachedToTheOpenPlannerBecomeItsRows) {
  testsupport::FindOrbStandIn program;
  // The program, its settings and the observatory are set up before the menu is used, so the
  // windows find them when they open.
  program.SetBlock(PlannerBlock());
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  QAction* cluster = BuildMainMenu(&bar, norvex());
  norvex().setMainMenu(&bar, cluster);
  // The planner has to be open before the elements are attached, as its table receives the rows.
  TriggerToolsItem(bar, "Session Planner");
  TriggerToolsItem(bar, "Heliocentric Elements");
  Flush();
  auto* planner = dynamic_cast<WndSessionPlanner*>(norvex().getWindow("WndSessionPlanner"));
  auto* view = dynamic_cast<WndFindOrbViewElements*>(norvex().getWindow("WndFindOrbViewElements"));
  ASSERT_TRUE(planner && view);
  planner->field(PlannerField::kStart)->setText("2024-03-01 00:00:00");
  planner->field(PlannerField::kStop)->setText("2024-03-01 06:00:00");

  view->performMenuAction("Attach to Session Planner");
  // The rows come from a separate program run, so the test pumps events until both are there. If
  // they never arrive, the last alert is printed as the likely reason.
  ASSERT_TRUE(PumpUntil([&] { return planner->tableEphemeris()->rowCount() == 2; }, 60))
      << (alerts.Count() ? alerts.Alerts().back().request.text : "no rows");
  EXPECT_EQ(alerts.Count(), 0u);
  const std::vector<std::string> call = program.Call(0);
  ASSERT_GE(call.size(), 2u);
  EXPECT_EQ(call[1], "101") << "an ephemeris for the planner";
  const auto& rows = planner->getDlgSessionPlanner()->Rows();
  ASSERT_EQ(rows.size(), 2u);
  // Both numbers are exact in binary, so plain equality is enough here.
  EXPECT_EQ(rows[1].ra, 151.5);
  EXPECT_EQ(rows[1].dec, -21.25);
  // JD 2460370.5 is 19783 days after 1970-01-01, and 19783 * 86400 = 1709251200. The tolerance
  // leaves room for the conversion from days to seconds.
  EXPECT_NEAR(rows[0].time, 1709251200.0, 1e-3);  // 2024-03-01 00:00 UTC
  // 1/24 of a day is not exact in binary, and the text must still read 01:00.
  EXPECT_EQ(planner->tableEphemeris()->item(1, 1)->text(), "2024-03-01 01:00");
}

TEST_F(FindOrbWindowsTest, FitOpensResultWindowAndViewElementsFillsTheView) {
  // Creates the folder into which the next line writes. The result file has to be there before the
  // message is handled.
  ASSERT_TRUE(PrepareWorkFolder());
  testsupport::WriteBinaryFile(GetWorkFolderPath() + "/online_findorb_result.dat", ErosResultFile());
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  job->observationsPath = "eros.obs";
  job->fileNumber = 0;
  // The unique_ptr lets go of the job here, and its address travels as a plain integer, so the
  // receiver takes over the ownership.
  core().HandleMessage(MSG_FINDORB_RESULT, 400, static_cast<int64_t>(reinterpret_cast<intptr_t>(job.release())));
  Flush();
  // The title takes its name from the orbit in the result file.
  QWidget* result = TopLevelTitled("Orbit: Eros");
  ASSERT_NE(result, nullptr);
  auto* table = result->findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(0, 5)->text(), "0.40-");
  EXPECT_EQ(table->item(1, 5)->text(), "1.3+");
  EXPECT_EQ(table->item(2, 2)->text(), "K95");
  auto* orbitText = result->findChild<QPlainTextEdit*>("txtOrbitResult");
  auto* details = result->findChild<QPlainTextEdit*>("txtObservation");
  ASSERT_TRUE(orbitText && details);
  EXPECT_TRUE(orbitText->toPlainText().startsWith("[Eros]\nFrom 3 observations (used=3)"));
  table->selectAll();
  // The maximum goes by size without the sign, so the row with -2.04 gives 2.040. The text is
  // awaited because the selection need not update it at once.
  EXPECT_TRUE(WaitFor([&] { return details->toPlainText().contains("max residual = [2.040]"); }))
      << details->toPlainText().toStdString();
  testsupport::TempDir dir;
  EXPECT_FALSE(result->grab().isNull());
  EXPECT_TRUE(result->grab().save(QString::fromStdString((dir / "findorb_result.png").string()), "PNG"));

  // The elements view from the Tools menu, then filled by the result window.
  QMenuBar bar;
  QAction* cluster = BuildMainMenu(&bar, norvex());
  norvex().setMainMenu(&bar, cluster);
  for (QAction* top : bar.actions()) {
    if (top->text() != "Tools" || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == "Heliocentric Elements") action->trigger();
    }
  }
  // The triggered item opens its window through queued work, so the window is looked up only after
  // this.
  Flush();
  auto* view = dynamic_cast<WndFindOrbViewElements*>(norvex().getWindow("WndFindOrbViewElements"));
  ASSERT_NE(view, nullptr) << "a real window, not a placeholder";
  EXPECT_TRUE(view->chkAsteroid()->isChecked());
  // "View elements" of the result window: a minor-planet orbit into the view, shown and saved.
  auto* resultWnd = dynamic_cast<WndFindOrbOnlineResult*>(static_cast<MyWindow*>(result)->controller());
  ASSERT_NE(resultWnd, nullptr);
  resultWnd->performMenuAction("view");
  Flush();
  // Showing the view again may re-create it.
  view = dynamic_cast<WndFindOrbViewElements*>(norvex().getWindow("WndFindOrbViewElements"));
  ASSERT_NE(view, nullptr);
  // Field 11 holds a and field 12 holds M, each written with eight decimals.
  EXPECT_EQ(view->field(11)->text(), "1.45800000");
  EXPECT_EQ(view->field(12)->text(), "120.00000000");
  SETTINGS_FINDORB_VIEW_ELEMENTS saved;
  // Read back from the stored settings, so filling the view must have saved the orbit as well as
  // shown it.
  ASSERT_TRUE(ReadViewElementsSettings(&saved));
  EXPECT_DOUBLE_EQ(saved.a, 1.458);

  // Attaching to the dataset without images is refused; the fields are not taken.
  testsupport::RecordingMessageBox alerts;
  view->field(11)->setText("2.5");
  view->performMenuAction("Attach to Dataset");
  // The recorder was created just above, so this is the first alert it can hold.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "No images in the dataset.");
  ASSERT_TRUE(ReadViewElementsSettings(&saved));
  // The 2.5 typed into the field must not reach the settings when the action is refused; 1.458 is
  // still stored.
  EXPECT_DOUBLE_EQ(saved.a, 1.458);
  EXPECT_TRUE(GrabWindowToPng(*view, (dir / "findorb_view_elements.png").string()).width() > 0);
}

TEST_F(FindOrbWindowsTest, HelpViewDocumentationOpensTheHeliocentricElementsDocument) {
  QMenuBar bar;
  norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
  TriggerToolsItem(bar, "Heliocentric Elements");
  Flush();
  auto* view = dynamic_cast<WndFindOrbViewElements*>(norvex().getWindow("WndFindOrbViewElements"));
  ASSERT_NE(view, nullptr);
  // Stands in for the desktop's viewer: Qt calls its setSource slot with the file's address, and
  // no outside program starts.
  QTextBrowser opened;
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  // Takes the handler away even when an ASSERT leaves the test early. Declared after the browser,
  // it is destroyed first, so Qt never keeps a handler whose object is gone.
  struct HandlerReset {
    ~HandlerReset() { QDesktopServices::unsetUrlHandler("file"); }
  } handlerReset;
  // Stops here if there are no submenus, since back() on an empty list is undefined.
  ASSERT_FALSE(view->viewMenuBar()->submenus().empty());
  EXPECT_EQ(view->viewMenuBar()->submenus().back()->getTitle(), "Help");
  MyMenuItem* item = view->viewMenuBar()->getMenuItemWithSelector("onHelpViewDocumentation");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getLabel(), "View Documentation...");
  ASSERT_TRUE(item->invokeIfEnabled());
  const std::string path = opened.source().toLocalFile().toStdString();
  EXPECT_TRUE(path.ends_with("/000_misc/heliocentric_elements.pdf")) << path;
  // Checks the file on disk too, because a well-formed path alone would not show that the document
  // is there.
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
}  // namespace windowtest
