// The observation linker window offscreen through the program: opened from Tools > Identify
// Linkages, both sets filled through Add Custom, a run with the orbit program's stand-in to its
// end opening the link results window with the links, Move, and closing the window during a run.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/windows/file_chooser.h"
#include "orbits/settings_find_orb.h"
#include "reports/obs_linker_dlg.h"
#include "reports/windows/wnd_obs_linker.h"
#include "review/link_results_dlg.h"
#include "review/windows/wnd_link_results.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/linker_answers.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class ObsLinkerWindowTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    testsupport::InstallLinkerAnswers(standIn_);
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, standIn_.ProgramPath()));
    // The subfolder stays empty. Set A is still expected to count 2 objects, those of a1 and a2.
    std::filesystem::create_directories(setA_.path() / "objs");
    a1_ = testsupport::WriteLinkerObsFile(setA_ / "a1.txt", "     K24A01A", 4, 2);
    a2_ = testsupport::WriteLinkerObsFile(setA_ / "a2.txt", "     K24A02A", 4, 6);
    b1_ = testsupport::WriteLinkerObsFile(setB_ / "b1.txt", "     K24B01B", 4, 10);
    // The pair a1 and b1 gets the smaller first value, 0.8 against 2.5, so it is the one expected
    // at rank 1. Its extra line supplies the q of 1.5 checked there.
    testsupport::AddLinkerAnswer(standIn_, a1_, b1_, 0.8, 0.6, "q 1.5\n");
    testsupport::AddLinkerAnswer(standIn_, a2_, b1_, 2.5, 1.0);
  }
  // The panel runner is static and would outlive this test, so it is taken out first. The windows
  // are closed while the program still exists, before the base class takes it down.
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    core().ShowCatalogWindow("WndObsLinker", false);
    core().ShowCatalogWindow("WndLinkResults", false);
    Flush();
    MainMenuTest::TearDown();
  }
  // Gives null when the menu item is missing or the window has another type. It is also used
  // during a run, where it must return the window already open.
  WndObsLinker* OpenFromMenu() {
    QAction* item = FindMenuItem(*menuBar_, "Tools", "Identify Linkages");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndObsLinker*>(norvex().getWindow("WndObsLinker"));
  }
  // Add Custom with the chooser answering `folder`.
  void AddCustom(QPushButton* button, const std::string& folder) {
    // The folder is captured by value because the runner stays installed after this function has
    // returned, until the next AddCustom or TearDown replaces it.
    FileChooser::setPanelRunner([folder](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
      return std::vector<std::string>{folder};
    });
    button->click();
  }
  static std::string Cell(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : "<none>";
  }

  testsupport::RecordingMessageBox boxes_;
  testsupport::FindOrbStandIn standIn_;
  testsupport::TempDir setA_, setB_;
  std::string a1_, a2_, b1_;
};

TEST_F(ObsLinkerWindowTest, MenuOpensTheLinkerWhoseRunEndsInTheLinkResults) {
  WndObsLinker* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "the linker's own window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_obs_linker");
  ASSERT_EQ(wnd->getDlgObsLinker(), core().GetDlgObsLinker());
  EXPECT_EQ(wnd->txtLinkTimeout()->text().toStdString(), "30");
  EXPECT_EQ(wnd->txtProgressInfo()->text().toStdString(), "Ready.");
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
  ASSERT_EQ(wnd->tableSetA()->columnCount(), 3);
  EXPECT_EQ(wnd->tableSetA()->horizontalHeaderItem(2)->text().toStdString(), "NumObjects");

  AddCustom(wnd->btnAddCustomA(), setA_.str());
  AddCustom(wnd->btnAddCustomB(), setB_.str());
  ASSERT_EQ(wnd->tableSetA()->rowCount(), 1);
  EXPECT_EQ(Cell(wnd->tableSetA(), 0, 0), "1");
  EXPECT_EQ(Cell(wnd->tableSetA(), 0, 1), setA_.str());
  EXPECT_EQ(Cell(wnd->tableSetA(), 0, 2), "2");
  EXPECT_EQ(Cell(wnd->tableSetB(), 0, 2), "1");
  EXPECT_FALSE(wnd->btnRemoveA()->isEnabled()) << "nothing selected";
  wnd->tableSetA()->selectRow(0);
  // The buttons follow the selection through the event loop rather than at once, so the test pumps
  // events for up to 5 seconds.
  ASSERT_TRUE(PumpUntil([&] { return wnd->btnRemoveA()->isEnabled(); }, 5));
  EXPECT_TRUE(wnd->btnMoveA()->isEnabled());
  EXPECT_FALSE(wnd->btnMoveB()->isEnabled());

  // A value other than the default 30 is typed so that the configuration file can prove, after the
  // run, that the typed one was stored.
  wnd->txtLinkTimeout()->setText("20");
  // The click returns while the run is still going. The same button then serves as Abort, and the
  // set buttons stay disabled until the end.
  wnd->btnStart()->click();
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Abort");
  EXPECT_FALSE(wnd->btnAddCustomA()->isEnabled());
  EXPECT_FALSE(wnd->btnRemoveA()->isEnabled());
  // The menu item brings the running window to the front instead of making it anew.
  ASSERT_EQ(OpenFromMenu(), wnd);
  // The button's text going back to "Start" is the sign that the run has ended; the checks below
  // depend on it.
  ASSERT_TRUE(PumpUntil([&] { return wnd->btnStart()->text() == "Start"; }, 120));
  EXPECT_EQ(boxes_.Count(), 0u) << boxes_.LastAlert();
  // A result of 0 from rfind with start position 0 means the text begins with this prefix. The
  // rest of the elapsed time differs from run to run and is left out.
  EXPECT_EQ(wnd->txtProgressInfo()->text().toStdString().rfind("Linking completed [00:", 0), 0u);
  EXPECT_TRUE(wnd->btnAddCustomA()->isEnabled());
  EXPECT_FALSE(wnd->btnRemoveA()->isEnabled()) << "until the next selection change";
  // The timeout follows the first 8 bytes as a 4-byte little-endian integer: 20 is hex 14, stored
  // as 14 00 00 00. The explicit length 4 is needed because a plain C string would end at the
  // first zero byte.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("obs_linker_conf.dat")).substr(8),
            std::string("\x14\x00\x00\x00", 4));

  auto* results = dynamic_cast<WndLinkResults*>(norvex().getWindow("WndLinkResults"));
  ASSERT_NE(results, nullptr) << "the run's end opened the link results";
  CLinkResultsDlg* links = core().WindowLogic<CLinkResultsDlg>("WndLinkResults");
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->Results().size(), 2u);
  const LINK_RESULT* best = nullptr;
  // The best link is searched for by its rank, so the test does not depend on the order in which
  // the results are stored.
  for (const auto& r : links->Results()) {
    if (r->rank == 1) best = r.get();
  }
  ASSERT_NE(best, nullptr);
  EXPECT_STREQ(best->pathA, a1_.c_str());
  EXPECT_STREQ(best->pathB, b1_.c_str());
  EXPECT_STREQ(best->nameB, "     K24B01B");
  EXPECT_DOUBLE_EQ(best->median, 0.8);
  EXPECT_DOUBLE_EQ(best->q, 1.5);
  EXPECT_GE(results->tableResults()->rowCount(), 1);

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "obs_linker.png").string()).width(), 100);
  EXPECT_GT(GrabWindowToPng(*results, (dir / "link_results.png").string()).width(), 100);

  // Move A's folder to set B: a start is then refused for set A. The row is still selected from
  // before the run, so the buttons wait for a new selection.
  wnd->tableSetA()->clearSelection();
  // Qt reports no selection change when a selected row is selected again. Without the clearing
  // before this line the Move button would stay disabled and the wait below would time out.
  wnd->tableSetA()->selectRow(0);
  ASSERT_TRUE(PumpUntil([&] { return wnd->btnMoveA()->isEnabled(); }, 5));
  wnd->btnMoveA()->click();
  EXPECT_EQ(wnd->tableSetA()->rowCount(), 0);
  // Set B now holds its own folder and the one moved over, while set A is empty.
  EXPECT_EQ(wnd->tableSetB()->rowCount(), 2);
  wnd->btnStart()->click();
  EXPECT_EQ(boxes_.Alerts().back().request.text, "Please specify at least one search directory for Set A");
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
}

TEST_F(ObsLinkerWindowTest, ClosingTheWindowDuringARunAbortsAndWaits) {
  standIn_.SetSleepSeconds(1);
  WndObsLinker* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  AddCustom(wnd->btnAddCustomA(), setA_.str());
  AddCustom(wnd->btnAddCustomB(), setB_.str());
  wnd->btnStart()->click();
  // Waiting for this text makes sure that the close falls into the linking itself and not into the
  // preparation before it.
  ASSERT_TRUE(PumpUntil([&] { return wnd->txtProgressInfo()->text().startsWith("Linking objects..."); }, 60));
  // After this the window is gone and wnd must not be used; the checks below ask for windows by
  // name instead.
  core().ShowCatalogWindow("WndObsLinker", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndObsLinker"), nullptr);
  // The condition is never true, so this just runs the event loop for 0.3 seconds, and its result
  // is ignored on purpose. A late end-of-run event would get its chance here to open the results
  // window.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(norvex().getWindow("WndLinkResults"), nullptr) << "an aborted window collects nothing";
}

}  // namespace
}  // namespace windowtest
