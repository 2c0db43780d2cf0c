// The line fixer window offscreen: opened through the controller, its controls from the stored
// settings, OK with a changed value saving it, and a PNG grab of the window.
#include "processing/windows/wnd_line_fixer.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class LineFixerWindowTest : public NorvexTest {
 protected:
  WndLineFixer* Wnd() { return dynamic_cast<WndLineFixer*>(norvex().getWindow("WndLineFixer")); }
  static SETTINGS_LINE_FIXER Stored() {
    SETTINGS_LINE_FIXER s;
    ReadLineFixerSettings(&s);
    return s;
  }
};

TEST_F(LineFixerWindowTest, OpensFromTheControllerAndOkSavesTheChangedValues) {
  core().ShowWndLineFixer(true);
  WndLineFixer* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(core().WindowLogic<CLineFixerDlg>("WndLineFixer"), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_line_fixer");
  EXPECT_FALSE(wnd->chkHorz()->isChecked());
  EXPECT_TRUE(wnd->chkVert()->isChecked());
  EXPECT_TRUE(wnd->chkFirstOrder()->isChecked());
  EXPECT_EQ(wnd->txtNumPasses()->text().toStdString(), "1");
  EXPECT_EQ(wnd->txtWindowSize()->text().toStdString(), "50");
  EXPECT_EQ(wnd->txtADUOffset()->text().toStdString(), "10");
  EXPECT_FALSE(wnd->btnRefresh()->isEnabled());
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());

  testsupport::TempDir dir;
  const QString png = QString::fromStdString((dir / "line_fixer.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  const QImage grabbed(png);
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  wnd->chkHorz()->click();
  wnd->chkCompareMin()->click();
  wnd->txtWindowSize()->setText("35");
  wnd->txtADUOffset()->setText("20");
  wnd->btnOK()->click();
  Flush();
  const SETTINGS_LINE_FIXER s = Stored();
  EXPECT_EQ(s.horizontal, 1);
  EXPECT_EQ(s.vertical, 1);
  EXPECT_EQ(s.compareMin, 0);
  EXPECT_EQ(s.windowSize, 35);
  EXPECT_EQ(s.aduOffset, 20);
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";

  // Opened again, it shows what was saved; Cancel keeps the file.
  core().ShowWndLineFixer(true);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_TRUE(Wnd()->chkHorz()->isChecked());
  EXPECT_EQ(Wnd()->txtWindowSize()->text().toStdString(), "35");
  Wnd()->txtWindowSize()->setText("99");
  Wnd()->btnCancel()->click();
  Flush();
  EXPECT_EQ(Stored().windowSize, 35);
}

}  // namespace
}  // namespace windowtest
