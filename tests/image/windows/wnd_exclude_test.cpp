// The frame-exclusion window offscreen: its fields from the saved rule, the radio pair, a refused
// stride and a saved rule.
#include "image/windows/wnd_exclude.h"

#include <string>

#include "controller/windows/norvex_fixture.h"
#include "image/settings_exclude.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Saves a stride rule, opens the exclusion window over it, and drives that one window through a
// refused OK and then an accepted one. Each step builds on the last: the radio pair is switched to
// interval before either OK, so the mode read back changes from stride to interval only once an OK
// has succeeded.
class ExcludeWindowTest : public NorvexTest {};

TEST_F(ExcludeWindowTest, FieldsFollowTheModeAndOkSavesOnlyAValidStride) {
  WriteExcludeSettings(SETTINGS_EXCLUDE{kExcludeModeStride, 4, 30.0});
  MyWindowController* made = norvex().createWindow("WndExclude", nullptr);
  auto* wnd = dynamic_cast<WndExclude*>(made);
  ASSERT_NE(wnd, nullptr) << "the exclusion window, not a placeholder";
  wnd->window();
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_exclude");
  EXPECT_TRUE(wnd->isModal());
  EXPECT_EQ(wnd->txtStride()->text().toStdString(), "4");
  EXPECT_EQ(wnd->txtInterval()->text().toStdString(), "30.000");
  EXPECT_TRUE(wnd->chkStride()->isChecked());
  EXPECT_FALSE(wnd->chkInterval()->isChecked());
  EXPECT_TRUE(wnd->txtStride()->isEnabled());
  EXPECT_FALSE(wnd->txtInterval()->isEnabled());

  wnd->chkInterval()->click();
  EXPECT_FALSE(wnd->chkStride()->isChecked());
  EXPECT_TRUE(wnd->chkInterval()->isChecked());
  EXPECT_FALSE(wnd->txtStride()->isEnabled());
  EXPECT_TRUE(wnd->txtInterval()->isEnabled());

  testsupport::RecordingMessageBox box;
  // Interval is the chosen mode by now, yet a stride of 0 still refuses the OK, so the stride is
  // checked even while its field is disabled.
  wnd->txtStride()->setText("0");
  wnd->txtInterval()->setText("60");
  wnd->btnOK()->click();
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.text, "Stride must be between 1 and 10000");
  EXPECT_EQ(wnd->getReturnCode(), 0);
  SETTINGS_EXCLUDE stored;
  ReadExcludeSettings(stored);
  EXPECT_EQ(stored.mode, kExcludeModeStride) << "nothing saved";
  EXPECT_EQ(stored.interval, 30.0);
  EXPECT_EQ(wnd->txtStride()->text().toStdString(), "0") << "the typed value stays";

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "exclude.png").string());
  EXPECT_GT(grabbed.width(), 100);

  wnd->txtStride()->setText("3");
  wnd->btnOK()->click();
  // The recorder keeps the alert from the refused OK, so a count still at 1 means that this OK
  // raised none.
  EXPECT_EQ(box.Count(), 1u);
  EXPECT_EQ(wnd->getReturnCode(), 1);
  ReadExcludeSettings(stored);
  EXPECT_EQ(stored.mode, kExcludeModeInterval);
  // The stride is stored along with the interval although interval mode is active.
  EXPECT_EQ(stored.stride, 3);
  EXPECT_EQ(stored.interval, 60.0);
}

}  // namespace
}  // namespace windowtest
