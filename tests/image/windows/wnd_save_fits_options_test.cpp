// The FITS save options window offscreen: its controls from the stored record, the check boxes as
// one choice, Save storing a clamped custom value and Cancel storing nothing.
#include "image/windows/wnd_save_fits_options.h"

#include <string>

#include "controller/windows/norvex_fixture.h"
#include "image/settings_save_fits_options.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Stores a known record, then opens the save options window twice: the first is cancelled and the
// second saved. Both make the same edits, so the difference in what is read back comes from the
// button alone. The record is written before the first window is made because the controls are
// filled from it.
class SaveFITSOptionsWindowTest : public NorvexTest {};

TEST_F(SaveFITSOptionsWindowTest, ChoiceAndCustomValueAreStoredOnSaveOnly) {
  SETTINGS_SAVE_FITS_OPTIONS stored;
  ResetSaveFITSOptions(stored);
  stored.mode = kSaveFITSExposureSame;
  stored.customExposure = 60.0;
  WriteSaveFITSOptions(stored);

  auto* wnd = dynamic_cast<WndSaveFITSOptions*>(norvex().createWindow("WndSaveFITSOptions", nullptr));
  ASSERT_NE(wnd, nullptr) << "the save options window, not a placeholder";
  wnd->window();
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_save_fits_options");
  EXPECT_TRUE(wnd->isModal());
  EXPECT_EQ(wnd->txtCustom()->text().toStdString(), "60.00");
  EXPECT_TRUE(wnd->chkSame()->isChecked());
  EXPECT_FALSE(wnd->txtCustom()->isEnabled());

  // One click has to clear the other boxes and enable the custom field, which is disabled in every
  // other choice checked here.
  wnd->chkCustom()->click();
  EXPECT_FALSE(wnd->chkSame()->isChecked());
  EXPECT_FALSE(wnd->chkSum()->isChecked());
  EXPECT_TRUE(wnd->chkCustom()->isChecked());
  EXPECT_TRUE(wnd->txtCustom()->isEnabled());
  wnd->txtCustom()->setText("-5");

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "save_fits_options.png").string());
  EXPECT_GT(grabbed.width(), 100);

  wnd->btnCancel()->click();
  EXPECT_EQ(wnd->getReturnCode(), 0);
  SETTINGS_SAVE_FITS_OPTIONS read;
  ASSERT_TRUE(ReadSaveFITSOptions(read));
  EXPECT_EQ(read.mode, kSaveFITSExposureSame) << "Cancel stores nothing";

  auto* again = dynamic_cast<WndSaveFITSOptions*>(norvex().createWindow("WndSaveFITSOptions", nullptr));
  ASSERT_NE(again, nullptr);
  again->window();
  // The cancelled edits were dropped, so the custom choice and its value are entered again in the
  // new window.
  again->chkCustom()->click();
  again->txtCustom()->setText("-5");
  again->btnSave()->click();
  EXPECT_EQ(again->getReturnCode(), 1);
  ASSERT_TRUE(ReadSaveFITSOptions(read));
  EXPECT_EQ(read.mode, kSaveFITSExposureCustom);
  // The negative exposure is accepted and stored as 0 instead of being refused: -5 becomes 0.0.
  EXPECT_EQ(read.customExposure, 0.0);
}

}  // namespace
}  // namespace windowtest
