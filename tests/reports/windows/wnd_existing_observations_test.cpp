// The existing-observations window offscreen: opened from Tools > "Existing Observations", text
// loaded and truncated through its menu, the compute-orbit button fitting an orbit with the
// stand-in orbit program whose answer opens an orbit-fit result window (grabbed to PNG), and
// "Add to custom elements..." appending the fitted elements to the custom element files.
#include "reports/windows/wnd_existing_observations.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QTextBrowser>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <filesystem>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "orbits/findorb_client.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "orbits/findorb_exchange.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/findorb_records.h"
#include "orbits/settings_find_orb.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/loopback_http_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "published_observations_fixture.h"

namespace windowtest {
namespace {

// The tests reach the window through the real main menu, as a user would, so a renamed entry or a
// broken menu action fails them as surely as a fault in the window.
class ExistingObservationsWindowTest : public NorvexTest {
 protected:
  // Builds the main menu into the caller's bar, triggers the matching Tools entry and then looks
  // the window up by its key. The bar is handed on to norvex(), so callers keep it alive for the
  // whole test. The result is null when no window has that key or when it is of another class,
  // hence the ASSERT_NE after each call.
  WndExistingObservations* OpenFromToolsMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    for (QAction* top : bar.actions()) {
      // An action without a submenu returns null from menu(), which the inner loop would
      // dereference.
      if (top->text() != "Tools" || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == "Existing Observations") action->trigger();
      }
    }
    Flush();
    return dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
  }
};

// Follows one fit with the local program: load, truncate, compute, result window. FitBlock() holds
// three residual rows to match the three lines of kThreeLines.
TEST_F(ExistingObservationsWindowTest, ComputeOrbitOpensTheResultWindow) {
  testsupport::FindOrbStandIn program;
  program.SetBlock(FitBlock());
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  ASSERT_TRUE(PrepareWorkFolder());
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndExistingObservations* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  // The core and the window must share one dialog object; otherwise text loaded through one would
  // not be seen through the other.
  ASSERT_EQ(core().GetDlgExistingObservations(), wnd->getDlgExistingObservations());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_existing_obs");
  EXPECT_TRUE(wnd->chkAutoTruncate()->isChecked()) << "on by default";
  std::vector<std::string> menus;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) menus.push_back(submenu->getTitle());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Convert", "Designation", "Truncate", "Orbital Elements"}));

  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "k16.obs", kThreeLines);
  wnd->getDlgExistingObservations()->LoadFile((dir / "k16.obs").string());
  // The three observations run from day 25.38496508 to 25.40040208, about 22 minutes, so a cut by
  // age within the arc drops none. The designation stands once in each line, so counting it counts
  // the lines left.
  wnd->performMenuAction("onTruncate1");
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(wnd->txtObservations()->toPlainText().count("K16S99K"), 3) << "all within a year";

  wnd->btnComputeOrbit()->click();
  // The awaited title carries the name that FitBlock() writes into the orbit record; change one
  // and the other must follow.
  ASSERT_TRUE(PumpUntil([] { return VisibleTopLevel("Orbit: K16S99K") != nullptr; }, 60))
      << "the fit's answer opens a result window";
  // The comparison is byte for byte. QPlainTextEdit hands out its text with bare LF line ends, so
  // a submission that copied it unchanged would fail here.
  EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/submit_findorb.txt"), kThreeLines)
      << "the three lines sent with CR LF line ends";
  EXPECT_EQ(alerts.Count(), 0u);

  // The box was checked above, so one click turns it off, and the dialog's settings must follow at
  // once.
  wnd->chkAutoTruncate()->click();
  EXPECT_FALSE(wnd->getDlgExistingObservations()->Settings().autoTruncate);
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "existing_observations.png").string());
  EXPECT_GT(grabbed.width(), 300);
}

// Neither the local mode nor an account is stored here, so the click takes the online route and
// must stop at the missing user name.
TEST_F(ExistingObservationsWindowTest, ComputeOrbitWithoutTheServiceAccountSaysWhyInABox) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  ASSERT_TRUE(PrepareWorkFolder());
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndExistingObservations* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr);
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "k16.obs", kThreeLines);
  wnd->getDlgExistingObservations()->LoadFile((dir / "k16.obs").string());
  wnd->btnComputeOrbit()->click();
  ASSERT_TRUE(PumpUntil([&] { return alerts.Count() > 0; }, 30)) << "the online fit without an account said nothing";
  EXPECT_EQ(alerts.LastAlert(),
            "Error: The computation service's user name is not set.\r\nEnter it in Settings->Find_Orb.");
  EXPECT_EQ(VisibleTopLevel("Orbit: K16S99K"), nullptr);
}

// With the account set but no service at the host, Compute Orbit ends in one box that names the
// service, the host tried and what to use instead; the next click is not refused as busy.
TEST_F(ExistingObservationsWindowTest, ComputeOrbitWithNoServiceAtTheHostNamesItAndWhatToDo) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  ASSERT_TRUE(PrepareWorkFolder());
  std::string error;
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;
  // Nothing listens on this port, so the upload fails without leaving the machine. The same string
  // is reused below to check that the message names the host really tried.
  const std::string host = "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  testsupport::ScopedEnv serviceHost(kFindOrbHostVariable, host);
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndExistingObservations* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr);
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "k16.obs", kThreeLines);
  wnd->getDlgExistingObservations()->LoadFile((dir / "k16.obs").string());
  // Counting from 1 makes click equal to the number of boxes due, so the box left by the first
  // click cannot satisfy the second wait.
  for (size_t click = 1; click <= 2; ++click) {
    wnd->btnComputeOrbit()->click();
    ASSERT_TRUE(PumpUntil([&] { return alerts.Count() >= click; }, 30)) << click;
    const std::string text = alerts.Alerts().back().request.text;
    // A result of 0 from rfind with position 0 means the text starts with this prefix. The match
    // stops at the bracket, leaving the reason after it open.
    EXPECT_EQ(text.rfind("The orbit computation service at " + host + " did not answer the upload (", 0), 0u) << text;
    EXPECT_NE(text.find("NORVEX_FINDORB_HOST"), std::string::npos) << text;
    EXPECT_NE(text.find("or choose the local Find_Orb program in Settings->Find_Orb."), std::string::npos) << text;
    // The box alone does not prove that the client is idle again, and a click made too early could
    // be refused as busy.
    ASSERT_TRUE(PumpUntil([] { return !AppFindOrbClient().IsBusy(); }, 30)) << click;
  }
  EXPECT_EQ(VisibleTopLevel("Orbit: K16S99K"), nullptr);
}

// An element text without an MPC-format line: its summary goes to "COMET.CUSTOM".
constexpr const char* kCometElements =
    "Orbital elements: C/2023 A3\n"
    "Epoch 2024 Oct 17.0 TT = JDT 2460600.55\n"
    "Peri.  308.49 \n"
    "e   0.9999  Node 21.56  Incl.  139.11\n"
    "q 0.3914\n";

// Runs the same menu command twice: first the answer has no MPC-format line and goes to the comet
// file, then it has one and goes to the asteroid file.
TEST_F(ExistingObservationsWindowTest, AddToCustomElementsAppendsTheFittedElements) {
  testsupport::FindOrbStandIn program;
  program.SetBlock(FitBlock());
  program.SetElements(kCometElements);
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  ASSERT_TRUE(PrepareWorkFolder());
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndExistingObservations* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr);
  QTextBrowser opened;
  // File URLs now go to the browser's setSource slot instead of a desktop editor, so the test can
  // read back which file was opened.
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  // A failed ASSERT returns early, so the handler is removed by a destructor. Declared after the
  // browser, this object is destroyed first, and no handler is left pointing at a dead receiver.
  struct HandlerReset {
    ~HandlerReset() { QDesktopServices::unsetUrlHandler("file"); }
  } handlerReset;
  const std::string comets = GetAppDataDir() + "/COMET.CUSTOM";
  const std::string asteroids = GetAppDataDir() + "/MPCORB.CUSTOM";
  // The earlier line shows that the command appends rather than overwrites.
  testsupport::WriteBinaryFile(comets, "earlier\r\n");
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "k16.obs", kThreeLines);
  wnd->getDlgExistingObservations()->LoadFile((dir / "k16.obs").string());
  // A missing menu item yields false, so the assertion fails instead of a null pointer being
  // followed.
  const auto addToCustomElements = [&] {
    MyMenuItem* item = wnd->viewMenuBar()->getMenuItemWithSelector("onAddToCustomElements");
    return item != nullptr && item->invokeIfEnabled();
  };
  const auto openedFile = [&] { return opened.source().toLocalFile().toStdString(); };

  ASSERT_TRUE(addToCustomElements());
  ASSERT_TRUE(PumpUntil([&] { return !openedFile().empty(); }, 60)) << "the file opens in the text editor";
  EXPECT_EQ(openedFile(), comets);
  // The expected epoch 2460600.5 is the Julian date of 2024 Oct 17.0, not the 2460600.55 printed
  // beside it. The element text gives no perihelion time, H or G, so the record shows 0, 0 and
  // 0.15 for them.
  EXPECT_EQ(testsupport::ReadBinaryFile(comets),
            "earlier\r\n"
            "cmt: num=[] name=[C/2023 A3] epoch_jd=[2460600.500000] peri_jd=[0.000000] Peri=[308.490000] "
            "Node=[21.560000] e=[0.999900] Incl=[139.110000] H=[0.000000] G=[0.150000] q=[0.391400]\r\n");
  EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/submit_findorb.txt"), kThreeLines)
      << "the window's text is what was fitted";
  EXPECT_FALSE(std::filesystem::exists(asteroids));

  // With an MPC-format line in the answer, that line goes to the asteroid file (created).
  program.SetWritesMpcFmt(true);
  ASSERT_TRUE(addToCustomElements());
  // The browser still holds the comet path from the first round, so waiting for a non-empty path
  // would pass at once; the wait names the new file.
  ASSERT_TRUE(PumpUntil([&] { return openedFile() == asteroids; }, 60)) << "the asteroid file opens";
  EXPECT_EQ(testsupport::ReadBinaryFile(asteroids), "mpc lines\r\n");
  EXPECT_EQ(testsupport::ReadBinaryFile(comets).find("mpc lines"), std::string::npos);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(VisibleTopLevel("Orbit: K16S99K"), nullptr) << "no result window for the custom elements";
}

}  // namespace
}  // namespace windowtest
