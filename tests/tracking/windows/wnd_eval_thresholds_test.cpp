// The threshold-evaluation settings window as the program makes it: the fields and slot boxes on
// opening, a slot selected and saved with its label, a refused field, and Load of a missing slot.
#include "tracking/windows/wnd_eval_thresholds.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/windows/norvex_fixture.h"
#include "registered_window.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// Works on the sweep settings window, from the values in its fields to the slot files behind its
// boxes. The tests address fields and slots by index from 0, while the captions and file names
// count slots from 1. Save and Load act on the slot whose box is checked, so a test clicks the box
// before the button.
class EvalThresholdsWindowTest : public NorvexTest {
 protected:
  std::unique_ptr<WndEvalThresholds> MakeWindow() {
    return MakeRegisteredWindow<WndEvalThresholds>(norvex(), "WndEvalThresholds");
  }
};

TEST_F(EvalThresholdsWindowTest, OpensWithTheDefaultsAndSavesTheSelectedSlot) {
  std::unique_ptr<WndEvalThresholds> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  // The sampled fields cover the different formats: six decimals, whole numbers and two decimals.
  EXPECT_EQ(wnd->field(0)->text().toStdString(), "3.000000");
  EXPECT_EQ(wnd->field(3)->text().toStdString(), "0.800000");
  EXPECT_EQ(wnd->field(7)->text().toStdString(), "20");
  EXPECT_EQ(wnd->field(13)->text().toStdString(), "50.00");
  EXPECT_EQ(wnd->txtNumTargetsPerLoop()->text().toStdString(), "100");
  EXPECT_TRUE(wnd->chkFWHM_Pixels()->isChecked());
  EXPECT_FALSE(wnd->chkFWHM_Arcseconds()->isChecked());
  EXPECT_EQ(wnd->chkSlot(0)->text().toStdString(), "Slot 1 [unlabeled]");
  EXPECT_TRUE(wnd->chkSlot(0)->isChecked());

  // Index 2 is the box captioned "Slot 3"; checking it must release slot 1.
  wnd->chkSlot(2)->click();
  EXPECT_FALSE(wnd->chkSlot(0)->isChecked());
  EXPECT_TRUE(wnd->chkSlot(2)->isChecked());
  wnd->chkFWHM_Arcseconds()->click();
  EXPECT_FALSE(wnd->chkFWHM_Pixels()->isChecked());
  wnd->field(5)->setText("0.25");
  wnd->txtSlotLabel()->setText("wide sweep");
  wnd->btnSave()->click();
  EXPECT_EQ(wnd->chkSlot(2)->text().toStdString(), "Slot 3 [wide sweep]");
  SETTINGS_EVAL_THRESHOLDS saved;
  // The record is filled before loading, so that the values read below are defined from the start.
  SetEvalThresholdsDefaults(saved, 0, 0);
  ASSERT_TRUE(LoadEvalThresholdsSlot(2, saved));
  EXPECT_EQ(saved.snrStep, 0.25);
  // Choosing arcseconds cleared the pixels box, and the slot stores that choice as 0.
  EXPECT_EQ(saved.fwhmPixels, 0);

  const std::string png = (appData_.dir() / "eval_thresholds.png").string();
  EXPECT_FALSE(GrabWindowToPng(*wnd, png).isNull());
  wnd->doClose();
}

TEST_F(EvalThresholdsWindowTest, RefusedFieldAndMissingSlotShowTheirMessages) {
  std::unique_ptr<WndEvalThresholds> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  testsupport::RecordingMessageBox alerts;
  // 0 lies just below the smallest step accepted, which is 1.
  wnd->field(8)->setText("0");
  wnd->btnStart()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Error: Field 'Sensitivity_Step' must be at least 1");
  // Slot 1 is selected on opening, and a refused Start must not create its file.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("eval_thresholds_slot1.dat")));

  wnd->chkSlot(4)->click();
  // This differs from the default 3.000000, so a failed Load that put the defaults back would be
  // noticed.
  wnd->field(0)->setText("2.000000");
  wnd->btnLoad()->click();
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text,
            "Unable to load slot; it is either missing or is an unsupported file version");
  EXPECT_EQ(wnd->field(0)->text().toStdString(), "2.000000") << "the fields stay";
  wnd->doClose();
}

}  // namespace
}  // namespace windowtest
