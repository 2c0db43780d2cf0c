// The command-syntax window offscreen: opened through the controller, a text set through its logic
// shows in the view, a new text replaces it and none empties it; OK closes and releases it; the
// window is grabbed to PNG.
#include "automation/windows/wnd_cmd_syntax.h"

#include <QPushButton>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/my_text_view.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class CmdSyntaxWindowTest : public NorvexTest {
 protected:
  // Opens by catalog name through the controller, then lets pending work run before the lookup. A
  // placeholder under that name fails the cast and gives null.
  WndCmdSyntax* Open() {
    core().ShowCatalogWindow("WndCmdSyntax", true);
    Flush();
    return dynamic_cast<WndCmdSyntax*>(norvex().getWindow("WndCmdSyntax"));
  }
};

TEST_F(CmdSyntaxWindowTest, ShowsTheTextItIsGivenAndGrabsToPng) {
  WndCmdSyntax* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_cmd_syntax");
  CCmdSyntaxDlg* dlg = core().WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax");
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(dlg, wnd->getCmdSyntaxDlg());
  Flush();
  EXPECT_EQ(wnd->txtCmd()->text(), "") << "a fresh window shows an empty text";

  const std::string command = "open -W -n /opt/Norvex.app --args 2 5001\nopen -W -n /opt/Norvex.app --args 2 5002";
  dlg->SetText(command.c_str());
  Flush();
  EXPECT_EQ(wnd->txtCmd()->text(), command);
  ASSERT_TRUE(dlg->Text().has_value());
  EXPECT_EQ(*dlg->Text(), command);

  wnd->showWindow();
  Flush();
  testsupport::TempDir dir;
  const QImage png = GrabWindowToPng(*wnd, (dir / "cmd_syntax.png").string());
  ASSERT_FALSE(png.isNull());
  // The image is measured in device pixels and the window in logical ones: a width of 400 at a
  // ratio of 2 gives 800.
  EXPECT_EQ(png.width(), wnd->window()->width() * png.devicePixelRatio());

  dlg->SetText("norvex 2 5003");
  Flush();
  EXPECT_EQ(wnd->txtCmd()->text(), "norvex 2 5003") << "the new text replaces the old";
  dlg->SetText(nullptr);
  Flush();
  EXPECT_EQ(wnd->txtCmd()->text(), "");
  // The view is empty for a null text just as for an empty one; only the logic's optional tells
  // "no text" from "empty text".
  EXPECT_FALSE(dlg->Text().has_value());
}

TEST_F(CmdSyntaxWindowTest, OkAndCancelCloseTheWindowAndReleaseTheLogic) {
  // The second round opens the window again after the first has closed it, so it also shows that a
  // closed window can be reopened.
  for (const bool ok : {true, false}) {
    WndCmdSyntax* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->getCmdSyntaxDlg()->SetText("norvex 15 3 2 in out");
    (ok ? wnd->btnOK() : wnd->btnCancel())->click();
    Flush();
    EXPECT_EQ(norvex().getWindow("WndCmdSyntax"), nullptr) << (ok ? "OK" : "Cancel");
    // The logic goes with the window, so neither wnd nor its dialog may be used after the click
    // and the Flush.
    EXPECT_EQ(core().WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax"), nullptr);
  }
}

}  // namespace
}  // namespace windowtest
